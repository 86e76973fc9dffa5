/*
 * Loads and saves the route kept in the shared globals RouteNames, RoutePoints and RouteCount as
 * text, one waypoint line per entry, with entries numbered from 1. ReadRouteFile opens the file
 * under the size limit of kRouteFile and passes it to ReadRouteText. ReadRouteText empties the
 * route first, then fills it in the layout that the file's extension selects. A caller turns the
 * outcome into a message with RouteReadNotice and shows it with ShowRouteNotice.
 */
#include "nav/RouteFile.h"

#include "nav/NavState.h"
#include "nav/WaypointFile.h"
#include "rtl/Paths.h"
#include "rtl/TextFile.h"

#include <algorithm>

namespace
{

// 40 lines are read; a file that could not hold 40 lines is not a route.
constexpr rtl::FileKind kRouteFile { "route", kMaxRoutePoints * rtl::kLongestTextLine };

// RouteCount is shared state, so the write uses this clamped copy: the loop stays within
// 1..kMaxRoutePoints, and a negative count writes nothing.
int StoredRouteCount()
{
    return std::clamp<int>(RouteCount, 0, kMaxRoutePoints);
}

// Every read starts from an empty route with no active waypoint; the
// window's list is rebuilt whatever the read brings.
void StartEmptyRoute()
{
    RouteCount = 0;
    ActiveWaypoint = 0;
    RouteChanged = true;
}

} // namespace

RouteFileKind RouteFileKindOf(const std::string& path)
{
    // Uppercasing lets ".rte", ".Rte" and ".RTE" all match.
    const std::string ext = rtl::UpperCase(rtl::ExtractFileExt(path));
    if (ext == ".RTE")
        return RouteFileKind::Rte;
    if (ext == ".PRN")
        return RouteFileKind::Prn;
    return RouteFileKind::Unknown;
}

std::string RouteBaseName(const std::string& path)
{
    return rtl::ChangeFileExt(rtl::ExtractFileName(path), "");
}

void ShowRouteNotice(const RouteNotice& notice)
{
    // Read gives a notice with no text, so a successful read shows no message box.
    if (!notice.text.empty())
        platform::ui().message(notice.kind, notice.text, {});
}

RouteNotice RouteReadNotice(RouteReadOutcome outcome, const std::string& path)
{
    switch (outcome) {
    case RouteReadOutcome::Read:
        break;
    case RouteReadOutcome::Missing:
        return { platform::MessageKind::Warning, "Route File does not exist !" };
    case RouteReadOutcome::TooLarge:
        return { platform::MessageKind::Warning, rtl::TooLargeText(path, kRouteFile) };
    case RouteReadOutcome::FormatError:
    case RouteReadOutcome::UnknownKind:
        return { platform::MessageKind::Warning, "Route file format error !" };
    }
    return {};
}

RouteReadOutcome ReadRouteText(rtl::TextReader& file, RouteFileKind kind)
{
    // The route is emptied before the kind check, so a file of unknown kind also leaves an empty
    // route.
    StartEmptyRoute();
    if (kind == RouteFileKind::Unknown)
        return RouteReadOutcome::UnknownKind;

    const WaypointLineLayout layout
        = kind == RouteFileKind::Prn ? WaypointLineLayout::Dos : WaypointLineLayout::Wpt;
    bool formatError = false;
    std::string line;
    while (RouteCount < kMaxRoutePoints && file.readLine(line)) {
        // Counting before the read makes entries 1-based. A line that fails to parse still counts
        // as a waypoint and only changes the outcome to FormatError.
        ++RouteCount;
        if (!ReadWaypointFileLine(line, layout, RouteNames[RouteCount], RoutePoints[RouteCount]))
            formatError = true;
    }
    if (RouteCount > 0) {
        ActiveWaypoint = 1;
        KeepRouteSelection = true;
    }
    return formatError ? RouteReadOutcome::FormatError : RouteReadOutcome::Read;
}

RouteReadOutcome ReadRouteFile(const std::string& path)
{
    rtl::TextReader file;
    if (!file.open(path, kRouteFile)) {
        StartEmptyRoute();
        // The reader separates a file over the size limit from one that could not be opened, and
        // each gets its own notice.
        return file.tooLarge() ? RouteReadOutcome::TooLarge : RouteReadOutcome::Missing;
    }
    return ReadRouteText(file, RouteFileKindOf(path));
}

bool WriteRouteFile(const std::string& path)
{
    rtl::AtomicTextWriter file;
    if (!file.create(path))
        return false;
    const int count = StoredRouteCount();
    for (int i = 1; i <= count; ++i)
        file.writeLine(WaypointFileLine(RouteNames[i], RoutePoints[i]));
    return file.commit();
}
