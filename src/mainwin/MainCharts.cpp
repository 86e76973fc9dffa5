// The chart store from the main window: opening charts, layers and the
// chart portfolio, the chart at start-up, the automatic choice of the
// nearest chart, saving the store as a chart or layer file, and the purge
// commands. The file formats and the store itself are nav/ChartStore.h; the
// chart configuration and the chart list nav/ChartConfig.h and
// nav/ChartList.h.
//
// Paths are always built from the charts folder or the chosen file; the
// process's current folder is never changed. A chart path that did not open
// or was never chosen is not kept as the current chart's path, so the
// waypoint database is only ever written beside a real chart file.

#include "mainwin/Main.h"

#include "chartwin/Childwin.h"
#include "chartwin/ViewList.h"
#include "nav/ChartConfig.h"
#include "nav/ChartList.h"
#include "nav/ChartStore.h"
#include "nav/FileNameParts.h"
#include "nav/NavState.h"
#include "nav/WaypointFile.h"
#include "platform/QtPlainText.h"
#include "platform/QtText.h"
#include "rtl/NameText.h"
#include "rtl/Numbers.h"
#include "rtl/Paths.h"
#include "rtl/TextFile.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>
#include <optional>

namespace
{

const char* const kNoSuchFile = "Non existant File";
const char* const kConfigMissing = "Chart Config File Missing!";
const char* const kAllLayers = "**********";

// Builds a view's caption from the name and the configuration name in brackets, so "harbour" with
// configuration "west" gives "harbour (west)".
std::string ViewCaption(const std::string& name)
{
    return name + " (" + ConfigName.str() + ")";
}

// Refreshes the chart list for the charts folder; the name slot that ListChartsOrFindNearest takes
// is not wanted in list mode and is thrown away.
void RescanChartList()
{
    rtl::ShortString<40> unused;
    ListChartsOrFindNearest(ChartSearchMode::List, unused);
}

// The bytes of a chart file; nullopt when it cannot be read or is too large
// for a chart, which is then said here.
std::optional<std::string> ReadChartBytes(const std::string& path, bool& tooLarge)
{
    // The flag lets a caller tell an oversized file, already warned about here, from one that
    // could not be read, which the caller reports itself, so the user never gets two messages for
    // one failure.
    auto bytes = rtl::ReadFileBytes(rtl::OpenPath(path), ChartFileKind(), &tooLarge);
    if (tooLarge)
        platform::MessageWarning(rtl::TooLargeText(path, ChartFileKind()));
    return bytes;
}

} // namespace

void TMainForm::BindChartCommands()
{
    Bind(Charts1, &TMainForm::FileOpenItemClick);
    Bind(OpenBtn, &TMainForm::FileOpenItemClick);
    Bind(ChartSaveAsItem, &TMainForm::SaveBtnClick);
    Bind(AutoChart, &TMainForm::AutoChartClick);
    Bind(LoadNearestChart1, &TMainForm::AutoChartClick);
    Bind(ShowNearest, &TMainForm::NearestChart1Click);
    Bind(NearestChart1, &TMainForm::NearestChart1Click);
    Bind(OpenPF, &TMainForm::OpenPortfolio1Click);
    Bind(OpenPortfolio1, &TMainForm::OpenPortfolio1Click);
    Bind(AvailableCharts, &TMainForm::AvailableChartsClick);
    Bind(ChartAppendMode, &TMainForm::ChartAppendModeClick);
    Bind(Log1, &TMainForm::Log1Click);
    Bind(Chart1, &TMainForm::Chart1Click);
    Bind(Layers1, &TMainForm::Layers1Click);
    Bind(All1, &TMainForm::All1Click);
    Bind(AddChartWaypoint1, &TMainForm::AddChartWaypoint1Click);
    Bind(EditChartWaypoint1, &TMainForm::EditChartWaypoint1Click);
    Bind(WaypointSnapMode1, &TMainForm::WaypointSnapMode1Click);
    Bind(DeleteChartWaypoint1, &TMainForm::DeleteChartWaypoint1Click);
    Bind(DOSWPTformat, &TMainForm::DOSWPTformatClick);
    BindChartEditCommands();
}

// Gives every open chart view the same caption, walking the views from last to first.
void TMainForm::SetViewCaptions(const std::string& caption)
{
    for (int i = MDIChildCount() - 1; i >= 0; --i)
        platform::SetTitle(MDIChildren(i), qname(caption));
}

// Decodes the file and appends its points to the store; a full store is only warned about and the
// caller carries on loading the configuration, layers and waypoints.
void TMainForm::TakeChartFile(const std::string& bytes, const std::string& path)
{
    const ChartFileContents contents = DecodeChartFile(bytes);
    if (contents.dosFile)
        PosnPanel->setText("KV DOS Chart file read.");
    if (!AppendToChartStore(contents.points, path))
        platform::MessageWarning("Chart Store full...");
}

// Layers are looked up in the folder of the chart dialog's current file and matched to
// CurrentChartName, so callers set both before calling this.
void TMainForm::LoadChartLayers()
{
    const LayerLoadResult result
        = AppendChartLayers(ExtractFileDir(OpenChtDialog.fileName), CurrentChartName);
    if (result.dosFile)
        PosnPanel->setText("KV DOS Layer file read.");
    if (result.storeFull)
        platform::ShowMessage("Chart Store Full!");
}

void TMainForm::ShowChartTotals()
{
    platform::MessageInformation("Total chart points = " + std::to_string(ChartPointCount));
    // A file cut short at loading has said so already.
    if (WaypointDbCount == kMaxWaypoints && WaypointFileCutPath.empty())
        platform::MessageWarning("Waypoint Database Full !");
}

// Clears the chart and its waypoints, names and layer flags, but leaves the track log and the trip
// untouched; All1Click empties those as well.
void TMainForm::EmptyChart()
{
    ClearChartStore();
    CurrentChartName.clear();
    SetViewCaptions("");
    SaveDialog1.fileName.clear();
    OpenChtDialog.fileName.clear();
    WaypointDbCount = 0;
    ClearNavPanel();
    LayerFlags = kAllLayers;
}

// Clears the track log and the trip distance; the trip label is reset to match, so it never shows
// a distance from the removed track.
void TMainForm::EmptyTrackLog()
{
    LogCount = 0;
    ThinIndex = 2;
    ThinCounter = 0;
    TripLeg = 0;
    TripTotal = 0;
    Trip->setText("0.00 Nm");
}

// Returns false only when the user asked to save and the save failed or was cancelled, which
// aborts the open; with no edited chart, or on a "no" answer, the open goes ahead.
bool TMainForm::OfferToSaveEditedChart()
{
    if (!ChartEdit1->isChecked() || ChartPointCount <= 0 || MDIChildCount() == 0)
        return true;
    if (!platform::AskYesNo("Save the modified chart before opening another ?"))
        return true;
    return SaveChartAs();
}

void TMainForm::FileOpenItemClick()
{
    const std::string currentPath = OpenChtDialog.fileName; // the dialog changes it
    OpenChartFile(currentPath);
}

// Every check that can fail (the dialog, the read, the save offer) runs before any state changes,
// and each failure puts the previous path back into the dialog, so a failed open leaves the loaded
// chart and its path as they were.
bool TMainForm::OpenChartFile(const std::string& currentPath)
{
    if (!ExecuteOpen(OpenChtDialog)) {
        OpenChtDialog.fileName = currentPath;
        UpdateMenuItems();
        return false;
    }
    const std::string chosen = OpenChtDialog.fileName;
    const bool append = ChartAppendMode->isChecked();
    bool tooLarge = false;
    const std::optional<std::string> bytes = ReadChartBytes(chosen, tooLarge);
    if (!bytes) {
        OpenChtDialog.fileName = currentPath;
        if (!tooLarge)
            platform::MessageWarning(kNoSuchFile);
        UpdateMenuItems();
        return false;
    }
    // In append mode the store is kept, so nothing can be lost and no save is offered.
    if (!append && !OfferToSaveEditedChart()) {
        OpenChtDialog.fileName = currentPath;
        UpdateMenuItems();
        return false;
    }
    OpenChtDialog.fileName = chosen;

    // The chosen file's folder becomes the charts folder and the dialog's start folder, and the
    // list is rescanned so the nearest-chart search looks there.
    ChartsFolder = ExtractFileDir(chosen);
    OpenChtDialog.initialFolder = ChartsFolder;
    RescanChartList();
    ChartTitle = ExtractFileBaseName(chosen);
    if (!append) {
        ClearChartStore();
        CurrentChartName.clear();
        SetViewCaptions(ViewCaption(ChartTitle));
        SaveDialog1.fileName.clear();
        WaypointDbCount = 0;
        ClearNavPanel();
        LayerFlags = kAllLayers;
    }
    CurrentChartName = ChartTitle;
    TakeChartFile(*bytes, chosen);
    // A missing configuration is only warned about; the chart points stay loaded.
    if (!LoadChartConfig(chosen))
        platform::MessageWarning(kConfigMissing);

    LoadLayers = true;
    LayerFlags = kAllLayers;
    // Layers are loaded only for a chart file, and the extension is compared in upper case, so
    // "bay.CHT" and "bay.cht" both count.
    if (rtl::UpperCase(ExtractFileExtension(chosen)) == "CHT")
        LoadChartLayers();

    LoadWaypointDatabase(CurrentChartName);
    ZoomHomeOnRefresh = true;
    // An open view is reused; a new view is created only when none is open.
    if (MDIChildCount() == 0)
        CreateChartView(ChartTitle);
    RefreshAllViews();

    ShowChartTotals();
    SaveDialog1.fileName = ChartTitle;
    UpdateMenuItems();
    return true;
}

// Reads the chart whose path is already in the open dialog; on failure both dialog file names are
// cleared, so no unread path is kept as the chart's path.
bool TMainForm::ReadStartupChart()
{
    const std::string path = OpenChtDialog.fileName;
    CurrentChartName = ExtractFileBaseName(path);
    ChartTitle = CurrentChartName;
    bool tooLarge = false;
    const std::optional<std::string> bytes = ReadChartBytes(path, tooLarge);
    if (!bytes) {
        // The configuration that names the chart is the user's: it stays, and
        // the program goes on with an empty chart.
        if (!tooLarge)
            platform::MessageError("Chart File " + rtl::ShownName(CurrentChartName)
            + " not found in local chart directory. KV Velta goes on with an empty chart: open one with"
              " File > Open File > Charts (F3).");
        OpenChtDialog.fileName.clear();
        SaveDialog1.fileName.clear();
        return false;
    }
    TakeChartFile(*bytes, path);
    LoadChartConfig(path);
    // Layers1Click clears LoadLayers before calling this, so only the chart's own points come
    // back.
    if (LoadLayers)
        LoadChartLayers();
    LoadWaypointDatabase(CurrentChartName);
    return true;
}

void TMainForm::LoadStartupChart()
{
    const bool read = ReadStartupChart();
    // The view is created even when the read failed, so the program starts with an empty chart
    // view.
    CreateChartView(CurrentChartName);
    RefreshAllViews();
    // Totals are shown only after a good read and when the NMEA start mode is not "Auto".
    if (read && NmeaStartMode != "Auto")
        ShowChartTotals();
    UpdateMenuItems();
}

void TMainForm::SaveBtnClick()
{
    SaveChartAs();
}

// The offsets reminder comes before the dialog on every save, even one that is then cancelled.
bool TMainForm::SaveChartAs()
{
    platform::MessageWarning("Have you entered the correct chart offsets, zoom and centre?");
    // Offered with its extension: the base name of "harbour.new.cht" would
    // otherwise come back as a file of kind "new".
    SaveDialog1.fileName = CurrentChartName.empty() ? std::string() : CurrentChartName + ".cht";
    if (!ExecuteSave(SaveDialog1))
        return false;
    const std::string chosen = SaveDialog1.fileName;
    // The extension picks the format: "bay.cht" is written as a chart file, any other name as a
    // layer file.
    const bool chart = rtl::UpperCase(ExtractFileExtension(chosen)) == "CHT";
    int removed = 0;
    const std::string image = chart ? EncodeChartFileAt(chosen, removed) : EncodeLayerFile(chosen, removed);
    // Nothing after the write runs when it fails, so the chart name, captions, configuration and
    // waypoint file stay as they were.
    if (!rtl::WriteFileAtomic(rtl::CreatePath(chosen), image)) {
        platform::MessageError("Error writing chart file!");
        return false;
    }
    NoteChartFileWritten(chosen, chart);
    StatusLine->setText(qs("Removed " + std::to_string(removed) + " empty points"));
    // Only a chart file carries a configuration; it is saved beside the new file and read back
    // from there.
    if (chart) {
        SaveChartConfig(chosen);
        LoadChartConfig(chosen);
    }
    // The chart takes the saved file's name, its waypoint file is written under that name, and the
    // list is rescanned so the new file appears in it.
    CurrentChartName = ExtractFileBaseName(chosen);
    SetViewCaptions(ViewCaption(CurrentChartName));
    WriteChartWaypointFile();
    RescanChartList();
    return true;
}

void TMainForm::AutoChartClick()
{
    rtl::ShortString<40> nearest;
    ListChartsOrFindNearest(ChartSearchMode::Nearest, nearest);
    const std::string name = nearest.str();
    // Nothing happens when the nearest chart is already loaded (names compared ignoring case) or
    // while the chart is being edited.
    if (rtl::SameText(name, CurrentChartName) || ChartEdit1->isChecked())
        return;

    StatusLine->setText(qname(name));
    // The nearest chart is looked for in the dialog's start folder under its name plus ".cht".
    const std::string path = rtl::JoinPath(OpenChtDialog.initialFolder, name + ".cht");
    bool tooLarge = false;
    const std::optional<std::string> bytes = ReadChartBytes(path, tooLarge);
    if (!bytes) {
        if (!tooLarge)
            platform::MessageWarning(kNoSuchFile);
        UpdateMenuItems();
        return;
    }
    OpenChtDialog.fileName = path;
    ChartTitle = ExtractFileBaseName(path);

    // The store is cleared only after the new file has been read, so a failed read leaves the
    // current chart in place.
    ClearChartStore();
    // The first view is "<chart>. (<config>)", the second "<chart>.2 (<config>)".
    for (int i = MDIChildCount() - 1; i >= 0; --i)
        platform::SetTitle(MDIChildren(i),
            qname(ViewCaption(ChartTitle + "." + (i == 0 ? std::string() : rtl::StrInt(i + 1)))));
    WaypointDbCount = 0;
    ClearNavPanel();
    LayerFlags = kAllLayers;
    CurrentChartName = ChartTitle;
    if (!LoadChartConfig(path))
        platform::MessageWarning(kConfigMissing);

    // Under way the view shows the boat's last track position, else the
    // chart's home view; either at the chart's own scale.
    ChartScale = ChartHomeZoom;
    // LogRecords is indexed up to LogCount, so the last track fix is at LogRecords[LogCount]; it
    // is used only when the count is in range and NMEA is open or DR mode is on.
    if (LogCount > 0 && LogCount <= kMaxLogRecords && (NmeaOpen || DRMode)) {
        CurLat = LogRecords[LogCount].lat;
        CurLon = LogRecords[LogCount].lon;
    } else {
        CurLat = ChartHomeLat;
        CurLon = ChartHomeLon;
    }
    // The first view is zoomed 1:1 at the new position before the points are loaded.
    if (TMDIChild* view = chartwin::View(0))
        view->Zoom1_1Click();

    TakeChartFile(*bytes, path);
    LoadLayers = true;
    LayerFlags = kAllLayers;
    LoadChartLayers();
    LoadWaypointDatabase(CurrentChartName);
    ChartPointCount = LoadedPointCount;
    RefreshAllViews();
    SaveDialog1.fileName = OpenChtDialog.fileName;
    UpdateMenuItems();
}

void TMainForm::NearestChart1Click()
{
    rtl::ShortString<40> nearest;
    ListChartsOrFindNearest(ChartSearchMode::Nearest, nearest);
    StatusLine->setText(qname(nearest.str()));
}

// The current path is kept so that a cancelled or failed open puts it back; the dialog's title and
// filter are restored on both a normal return and an exception, which is then rethrown.
void TMainForm::OpenPortfolio1Click()
{
    const std::string currentPath = OpenChtDialog.fileName;
    const std::string filter = OpenChtDialog.filter;
    OpenChtDialog.fileName = "*Portfolio.cht";
    OpenChtDialog.title = "Open a chart portfolio";
    OpenChtDialog.filter = "KV Chart Portfolios (*Portfolio.cht)|*Portfolio.cht";
    bool opened = false;
    try {
        opened = OpenChartFile(currentPath);
    } catch (...) {
        OpenChtDialog.title = "Open a chart file";
        OpenChtDialog.filter = filter;
        throw;
    }
    OpenChtDialog.title = "Open a chart file";
    OpenChtDialog.filter = filter;
    // After a portfolio opens, the save dialog also starts in its folder.
    if (opened) {
        ChartsFolder = ExtractFileDir(OpenChtDialog.fileName);
        OpenChtDialog.initialFolder = ChartsFolder;
        SaveDialog1.initialFolder = ChartsFolder;
        RescanChartList();
    }
}

// Each open view, taken from last to first, shows its list of charts.
void TMainForm::AvailableChartsClick()
{
    const std::vector<TMDIChild*> views = chartwin::Views();
    for (auto view = views.rbegin(); view != views.rend(); ++view)
        (*view)->ShowChtsClick();
}

// The append mode is only toggled here; OpenChartFile reads it when a chart is opened.
void TMainForm::ChartAppendModeClick()
{
    ChartAppendMode->setChecked(!ChartAppendMode->isChecked());
}

void TMainForm::Log1Click()
{
    if (!platform::AskYesNo("This will remove the automatic track! - Are you sure?"))
        return;
    EmptyTrackLog();
    RefreshAllViews();
    UpdateMenuItems();
}

void TMainForm::Chart1Click()
{
    if (!platform::AskYesNo("This will remove the chart! - Are you sure?"))
        return;
    EmptyChart();
    RefreshAllViews();
    UpdateMenuItems();
}

void TMainForm::Layers1Click()
{
    if (!platform::AskYesNo("This will remove all layers from the current chart! - Are you sure?"))
        return;
    ClearChartStore();
    WaypointDbCount = 0;
    // With LoadLayers off and the layer flags all dashes, the chart is read again without layers;
    // if that read fails, the store stays empty and both dialog names are cleared.
    LoadLayers = false;
    LayerFlags = "----------";
    // The chart is read again into the views that are open.
    const bool read = ReadStartupChart();
    RefreshAllViews();
    if (read && NmeaStartMode != "Auto")
        ShowChartTotals();
    UpdateMenuItems();
}

void TMainForm::All1Click()
{
    if (!platform::AskYesNo("This will remove all data! - Are you sure?"))
        return;
    EmptyChart();
    EmptyTrackLog();
    TideStationCount = 0;
    RouteCount = 0;
    ActiveWaypoint = 0;
    RouteName.clear();
    {
        // The blocker keeps clearing WPName from firing its change handlers while everything else
        // is being emptied.
        const QSignalBlocker quiet(WPName);
        WPName->clear();
    }
    // DR mode is switched off and its menu item disabled, and SurveyTrack1Click runs last, after
    // all the data has been cleared.
    ConfigName = "";
    DRMode = false;
    DRMode1->setChecked(false);
    DRMode1->setEnabled(false);
    StatusLine->clear();
    SurveyTrack1Click();
}
