/*
 * Builds the list of chart configuration files in ChartsFolder together with each chart's
 * home-view centre, and finds the listed chart whose centre lies nearest the current position.
 * ListCharts fills ChartList and ChartListCentres in step, both counted from 1 up to
 * ChartListCount, and NearestChart reads them back. The list mode has to run before the
 * nearest-chart mode can pick anything other than the current chart.
 */
#include "nav/ChartList.h"

#include "nav/ChartConfig.h"
#include "nav/FileNameParts.h"
#include "nav/NavMaths.h"
#include "nav/NavState.h"
#include "platform/Ui.h"
#include "rtl/NameText.h"
#include "rtl/Numbers.h"
#include "rtl/Paths.h"
#include "rtl/TextFile.h"

#include <algorithm>
#include <string>

// Entry i holds the home view of ChartList[i] and is set only when that chart's home view can be
// read.
rtl::Array1<ChartListCentre, 100> ChartListCentres;

static_assert(kMaxChartList == 100, "ChartListCentres runs parallel to ChartList");

namespace
{

constexpr double kPortfolioDistanceNm = 100000.0; // farther than any chart

void ListCharts()
{
    ChartListCount = 0;
    int leftOut = 0;
    for (const std::string& name : rtl::ListFolder(ChartsFolder, ".cfg")) {
        // The portfolio file (matched in any letter case) is never listed, and neither is a name
        // too long for a ShortString<40>.
        if (rtl::UpperCase(name) == "PORTFOLIO.CFG" || name.size() > rtl::ShortString<40>::capacity)
            continue;
        // Names past the 100th are counted but not stored, so the list keeps the first 100 the
        // folder listing returns.
        if (ChartListCount >= kMaxChartList)
            ++leftOut;
        else
            ChartList[++ChartListCount] = name;
    }
    // Said once for a folder, not at every rescan of it.
    if (leftOut > 0 && ChartListOverflowFolder != ChartsFolder) {
        // Remembering the folder keeps the warning from repeating on later rescans of that folder;
        // a different folder warns again.
        ChartListOverflowFolder = ChartsFolder;
        platform::MessageWarning("More than " + rtl::StrInt(kMaxChartList) + " charts in "
            + rtl::ShownName(ChartsFolder) + ": the last " + rtl::StrInt(leftOut)
            + " are not considered for automatic chart loading");
    }
    for (int i = 1; i <= ChartListCount; ++i) {
        if (const auto home = ReadChartHomeView(rtl::JoinPath(ChartsFolder, ChartList[i].str())))
            ChartListCentres[i] = { home->lat, home->lon, home->zoom };
    }
}

std::string NearestChart()
{
    // The current chart's own distance is the bar another chart must meet. The portfolio uses
    // 100000 nm, so any listed chart beats it. Because the test is <=, a tie goes to the later
    // entry: a listed chart 5 nm away replaces a current chart whose home is also 5 nm away.
    double best = rtl::UpperCase(CurrentChartName) == "PORTFOLIO"
        ? kPortfolioDistanceNm
        : FlatDistanceNm(CurLat, CurLon, ChartHomeLat, ChartHomeLon);
    int nearest = 0;
    const int count = std::clamp<int>(ChartListCount, 0, kMaxChartList);
    for (int i = 1; i <= count; ++i) {
        const double distance
            = FlatDistanceNm(CurLat, CurLon, ChartListCentres[i].lat, ChartListCentres[i].lon);
        if (distance <= best) {
            best = distance;
            nearest = i;
        }
    }
    // Gives the base name without its extension, or the current chart's name when no listed chart
    // is at least as close.
    return nearest > 0 ? ExtractFileBaseName(ChartList[nearest].str()) : CurrentChartName;
}

} // namespace

void ListChartsOrFindNearest(ChartSearchMode mode, rtl::ShortString<40>& result)
{
    // The list mode leaves `result` untouched.
    if (mode == ChartSearchMode::List)
        ListCharts();
    else
        result = NearestChart();
}
