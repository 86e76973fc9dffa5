// Charts from the main window: Open Chart with its layers, configuration and
// waypoints, the chart at start-up, the nearest chart, Save Chart As and the
// purge commands, from the dialogs the user answers to the files on disk.

#include "ChartFilesFixture.h"

#include "chartwin/ViewList.h"
#include "nav/ChartList.h"
#include "platform/QtText.h"
#include "support/MemoryLimit.h"

#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <filesystem>

namespace
{

// Adds to the chart-file fixture one standard harbour chart set and the exact text of the
// missing-chart box, so each test can lay out its files before Start and compare messages word for
// word.
class MainChartsTest : public ChartFilesTest
{
protected:
    // harbour.cht with layer 0, its configuration and one waypoint.
    void WriteHarbour()
    {
        // The chart and its layer each begin with a pen-up point, so when both load the stored
        // list is pen-up, two chart points, pen-up, layer point: five in all, the total the open
        // tests expect.
        WriteChartFile("harbour.cht", { PenUpPoint, P(50.8, 1.3), P(50.81, 1.31) });
        WriteChartFile("harbour.000", { PenUpPoint, P(250.8, 1.29) });
        // Home at 50.8, 1.3 with zoom 64; the open test reads the 64 back as ChartHomeZoom, and
        // the layer test checks that this file's first line is never rewritten.
        WriteChartConfig("harbour", 50.8, 1.3, 64);
        // One fixed-width record ended by CRLF; the loaded name keeps the padded name and the
        // two-digit field with its trailing spaces, 29 characters in all.
        dir.write("charts/harbour.wpt", "Pier head               05   N 50.48.00000  W001.18.00000\r\n");
    }
    // The box of a chart named in the configuration that is not there.
    static std::vector<std::string> ChartNotFound(const std::string& shownName)
    {
        // The whole sentence is a single message, so the vector has one element; shownName must
        // already be in the box's encoding.
        return { "Chart File " + shownName
            + " not found in local chart directory. KV Velta goes on with an empty chart: open one with File "
              "> "
              "Open File > Charts (F3)." };
    }
};

TEST_F(MainChartsTest, OpenChartLoadsLayersConfigurationAndWaypointsIntoANewFirstView)
{
    WriteHarbour();
    // Starting with boat.cfg puts that configuration's name in brackets after the chart name in
    // every view caption, as "harbour (boat)"; tests that call Start() without it expect "()".
    Start({ "boat.cfg" });
    OpenChart(charts() + "harbour.cht");

    EXPECT_EQ(Stored(),
        (std::vector<ChartPoint> { PenUpPoint, P(50.8, 1.3), P(50.81, 1.31), PenUpPoint, P(250.8, 1.29) }));
    EXPECT_EQ(LoadedPointCount, 5);
    // Ten flags, one per layer: only layer 0 exists beside harbour.cht, so only the first is set.
    EXPECT_EQ(LayerFlags, "*---------");
    EXPECT_EQ(CurrentChartName, "harbour");
    EXPECT_EQ(ChartHomeZoom, 64);
    // ASSERT rather than EXPECT so the name is read only when a record exists; the database is
    // indexed from 1.
    ASSERT_EQ(WaypointDbCount, 1);
    EXPECT_EQ(WaypointDbNames[1], "Pier head               05   ");
    EXPECT_EQ(ChartsFolder, charts());
    EXPECT_EQ(MainForm->OpenChtDialog.fileName, charts() + "harbour.cht");
    // The save dialog is primed with the bare chart name, without folder or extension, while the
    // open dialog keeps the full path.
    EXPECT_EQ(MainForm->SaveDialog1.fileName, "harbour");
    EXPECT_EQ(Captions(), std::vector<std::string> { "harbour (boat)" });
    EXPECT_EQ(ui.messages(), std::vector<std::string> { "Total chart points = 5" });
    EXPECT_EQ(ui.fileRequests().at(0).title, "Open a chart file");
    // Paths are built from the folders: the current folder stays where it was.
    EXPECT_EQ(std::filesystem::current_path().string() + "/", app);
}

TEST_F(MainChartsTest, OpeningALayerFileReadsItAloneAndAMissingConfigurationIsReported)
{
    WriteHarbour();
    Start();
    OpenChart(charts() + "harbour.000");
    EXPECT_EQ(Stored(), (std::vector<ChartPoint> { PenUpPoint, P(250.8, 1.29) }));
    // A layer file opened on its own is expected to leave all ten flags set.
    EXPECT_EQ(LayerFlags, "**********");

    // No configuration, no waypoint file and no leading pen-up, so the only extra message is the
    // missing configuration, reported before the point count.
    WriteChartFile("bare.cht", { P(10, 10) });
    // Cleared so only the second open's messages are compared.
    ui.clear();
    OpenChart(charts() + "bare.cht");
    EXPECT_EQ(Stored(), std::vector<ChartPoint> { P(10, 10) });
    EXPECT_EQ(
        ui.messages(), (std::vector<std::string> { "Chart Config File Missing!", "Total chart points = 1" }));
    EXPECT_EQ(WaypointDbCount, 0); // the first chart's waypoints went with it
    EXPECT_EQ(MainForm->MDIChildCount(), 1); // the view is used again
}

TEST_F(MainChartsTest, CancelledOrFailedOpenKeepsTheChartAndItsPath)
{
    WriteHarbour();
    Start();
    OpenChart(charts() + "harbour.cht");
    ui.clear();

    // A null answer stands for the user cancelling the file dialog; the remembered path must not
    // change.
    ui.answerFile(std::nullopt);
    MainForm->FileOpenItemClick();
    EXPECT_EQ(MainForm->OpenChtDialog.fileName, charts() + "harbour.cht");

    // gone.cht was never written: the failed open must leave the path, chart name, point count and
    // charts folder as the harbour open set them.
    OpenChart(charts() + "gone.cht");
    EXPECT_EQ(ui.messages(), std::vector<std::string> { "Non existant File" });
    EXPECT_EQ(MainForm->OpenChtDialog.fileName, charts() + "harbour.cht");
    EXPECT_EQ(CurrentChartName, "harbour");
    EXPECT_EQ(ChartPointCount, 5);
    EXPECT_EQ(ChartsFolder, charts());
}

// A chart of 10 GB (nothing on the disk) is refused with its name, once, and
// the chart shown stays as it was.
TEST_F(MainChartsTest, ChartTooLargeIsRefusedAndTheChartShownStays)
{
    WriteHarbour();
    Start();
    OpenChart(charts() + "harbour.cht");
    ui.clear();
    // 10ull << 30 is 10,737,418,240 bytes; the file is sparse, so it takes no real disk space.
    const std::string huge = dir.writeSparse("charts/huge.cht", "", 10ull << 30);
    {
        // 64 << 20 is 67,108,864 bytes; the object lives only in this block, so whatever it sets
        // ends before the checks run.
        kvtest::MemoryLimit memory(64 << 20);
        OpenChart(huge);
    }
    // The refusal names the full path writeSparse returned and appears exactly once.
    EXPECT_EQ(ui.messages(), std::vector<std::string> { huge + " is too large for a chart file" });
    EXPECT_EQ(MainForm->OpenChtDialog.fileName, charts() + "harbour.cht");
    EXPECT_EQ(CurrentChartName, "harbour");
    EXPECT_EQ(ChartPointCount, 5);
}

TEST_F(MainChartsTest, AppendModeAddsTheSecondChartAndKeepsTheCaptions)
{
    WriteHarbour();
    dir.makeFolder("other");
    // An empty reef.cht in another folder: the seven-point total below shows the one in the charts
    // folder was read.
    dir.write("other/reef.cht", std::string());
    WriteChartFile("reef.cht", { PenUpPoint, P(450.7, 1.2) });
    Start();
    OpenChart(charts() + "harbour.cht");
    MainForm->ChartAppendMode->trigger();
    ASSERT_TRUE(MainForm->ChartAppendMode->isChecked());
    OpenChart(charts() + "reef.cht");
    // Harbour's five points plus reef's pen-up and point give 7; reef's point lands at index 7
    // because the list is indexed from 1.
    EXPECT_EQ(ChartPointCount, 7);
    EXPECT_EQ(ChartPoints[7], P(450.7, 1.2));
    EXPECT_EQ(CurrentChartName, "reef");
    // Reef has no waypoint file, so harbour's single waypoint is kept, and the caption keeps the
    // first chart's name.
    EXPECT_EQ(WaypointDbCount, 1);
    EXPECT_EQ(Captions(), std::vector<std::string> { "harbour ()" });
}

TEST_F(MainChartsTest, OpeningAnotherChartWhileEditingOffersToSaveFirst)
{
    WriteHarbour();
    WriteChartFile("reef.cht", { P(450.7, 1.2) });
    Start();
    OpenChart(charts() + "harbour.cht");
    // With chart editing on, opening another chart first asks whether to save.
    MainForm->ChartEdit1->setChecked(true);
    ui.clear();

    // Yes, then the save is cancelled: nothing is opened.
    ui.answerFile(charts() + "reef.cht");
    ui.answerYes();
    ui.answerFile(std::nullopt);
    MainForm->FileOpenItemClick();
    EXPECT_EQ(CurrentChartName, "harbour");
    EXPECT_EQ(ChartPointCount, 5);
    EXPECT_EQ(MainForm->OpenChtDialog.fileName, charts() + "harbour.cht");
    // The save question is the second item shown.
    EXPECT_EQ(ui.shown().at(1).text, "Save the modified chart before opening another ?");

    // No: the other chart opens unsaved.
    ui.answerFile(charts() + "reef.cht");
    ui.answerNo();
    MainForm->FileOpenItemClick();
    EXPECT_EQ(CurrentChartName, "reef");
    // Every queued answer was consumed, so no prompt was skipped or added.
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(MainChartsTest, StartupChartLoadsWithLayersAndWaypointsInTheFirstView)
{
    WriteHarbour();
    // The lambda sets the chart name that the written configuration records as the one to load at
    // start-up.
    WriteConfig("zudeve.cfg", [] { CurrentChartName = "harbour"; });
    Start();
    // The start-up chart is loaded on the first tick, not by Start itself.
    FirstTick();
    EXPECT_EQ(ChartPointCount, 5);
    EXPECT_EQ(LayerFlags, "*---------");
    EXPECT_EQ(WaypointDbCount, 1);
    EXPECT_EQ(Captions(), std::vector<std::string> { "harbour ()" });
    EXPECT_EQ(ui.messages(), std::vector<std::string> { "Total chart points = 5" });
}

// The chart's name is the OS's bytes (UTF-8); the box shows it in its own
// Latin-1, as every name in a message.
TEST_F(MainChartsTest, MissingStartupChartIsNamedInTheBoxsLatin1)
{
    // The stored name holds a two-byte UTF-8 sequence; the box must show the single Latin-1 byte
    // in its place, so the shown name is one byte shorter.
    WriteConfig("zudeve.cfg", [] { CurrentChartName = "C\xC3\xB4te"; });
    Start();
    FirstTick();
    EXPECT_EQ(ui.messages(), ChartNotFound("C\xF4te"));
}

TEST_F(MainChartsTest, MissingStartupChartIsReportedAndTheConfigurationKept)
{
    WriteConfig("zudeve.cfg", [] { CurrentChartName = "harbour"; });
    // Snapshot taken before start-up to prove the missing chart does not make the program rewrite
    // its configuration.
    const std::string config = dir.read("zudeve.cfg");
    dir.write("charts/harbour.wpt", "Pier head               05   N 50.48.00000  W001.18.00000\r\n");
    Start();
    FirstTick();
    EXPECT_EQ(ui.messages(), ChartNotFound("harbour"));
    EXPECT_EQ(dir.read("zudeve.cfg"), config);
    EXPECT_EQ(ChartPointCount, 0);
    EXPECT_EQ(MainForm->MDIChildCount(), 1); // an empty chart to work on
    EXPECT_EQ(MainForm->OpenChtDialog.fileName, "");
    // Nothing is written beside the missing chart.
    ChartPointCount = 1;
    ui.answerModal([](QDialog& dialog) { return platform::ModalResult::Ok; });
    MainForm->AddChartWaypoint1Click();
    EXPECT_EQ(
        dir.read("charts/harbour.wpt"), "Pier head               05   N 50.48.00000  W001.18.00000\r\n");
}

TEST_F(MainChartsTest, SaveChartAsWritesTheChartItsConfigurationAndWaypoints)
{
    WriteHarbour();
    Start({ "boat.cfg" });
    OpenChart(charts() + "harbour.cht");
    // Points 6 and 7 are consecutive pen-ups; the saved file collapses them, so eight points
    // become seven and the status line reports one removed.
    ChartPoints[6] = PenUpPoint; // the pen lifted twice while editing
    ChartPoints[7] = PenUpPoint;
    ChartPoints[8] = P(50.82, 1.32);
    ChartPointCount = 8;
    // The configuration is written from the view's centre, not the chart's home: its first line
    // becomes " 5.05000000000000E+0001" plus CRLF, 25 characters.
    ViewCentreLat = 50.5;
    ui.clear();

    ui.answerFile(charts() + "new.cht");
    MainForm->SaveBtnClick();
    EXPECT_EQ(ui.messages(),
        std::vector<std::string> { "Have you entered the correct chart offsets, zoom and centre?" });
    // The save dialog is offered the current chart name with .cht, without folder.
    EXPECT_EQ(ui.fileRequests().back().fileName, "harbour.cht");
    ChartFileContents back = DecodeChartFile(dir.read("charts/new.cht"));
    EXPECT_EQ(back.points,
        (std::vector<ChartPoint> { PenUpPoint, P(50.8, 1.3), P(50.81, 1.31), PenUpPoint, P(250.8, 1.29),
            PenUpPoint, P(50.82, 1.32) }));
    EXPECT_EQ(MainForm->StatusLine->text(), "Removed 1 empty points");
    EXPECT_EQ(dir.read("charts/new.cfg").substr(0, 25), " 5.05000000000000E+0001\r\n");
    EXPECT_EQ(dir.read("charts/new.wpt"), dir.read("charts/harbour.wpt"));
    EXPECT_EQ(CurrentChartName, "new");
    EXPECT_EQ(Captions(), std::vector<std::string> { "new (boat)" });
    // The new configuration is appended as the last entry of the chart list.
    EXPECT_EQ(ChartList[ChartListCount], "new.cfg");

    // A second '.' belongs to the name; a typed '\\' separates folders.
    const std::string harbourWaypoints = dir.read("charts/harbour.wpt");
    const std::string harbourConfig = dir.read("charts/harbour.cfg");
    // "harbour.new.cht" must give the name harbour.new, and ".\\charts\\bs.cht" must resolve to bs
    // inside the charts folder.
    for (const char* typed : { "charts/harbour.new.cht", ".\\charts\\bs.cht" }) {
        ui.answerFile(app + typed);
        MainForm->SaveBtnClick();
    }
    // The last request was made while harbour.new was current, so the offered name kept its second
    // dot.
    EXPECT_EQ(ui.fileRequests().back().fileName, "harbour.new.cht");
    for (const char* name : { "harbour.new", "bs" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(dir.read("charts/" + std::string(name) + ".cht"), dir.read("charts/new.cht"));
        EXPECT_EQ(dir.read("charts/" + std::string(name) + ".wpt"), harbourWaypoints);
        EXPECT_TRUE(dir.exists("charts/" + std::string(name) + ".cfg"));
    }
    // Saving under new names copied harbour's waypoints and configuration without touching
    // harbour's own files.
    EXPECT_EQ(dir.read("charts/harbour.wpt"), harbourWaypoints);
    EXPECT_EQ(dir.read("charts/harbour.cfg"), harbourConfig);
    EXPECT_EQ(CurrentChartName, "bs");
}

TEST_F(MainChartsTest, WaypointFileCutShortAtOpeningIsSaidOnceAndKeptWhenSavingUnlessAgreed)
{
    WriteChartFile("big.cht", { P(50.8, 1.3) });
    WriteChartConfig("big", 50.8, 1.3, 1);
    std::string waypoints;
    // 601 identical records, one more than the 600 the database takes, so the open reports it full
    // once.
    for (int i = 0; i < 601; ++i)
        waypoints += "Mark                    00   N 50.30.00000  W001.15.00000\r\n";
    dir.write("charts/big.wpt", waypoints);
    Start();
    ui.clear();

    OpenChart(charts() + "big.cht");
    EXPECT_EQ(WaypointDbCount, 600);
    EXPECT_EQ(
        ui.messages(), (std::vector<std::string> { "Waypoint Database Full !", "Total chart points = 1" }));

    ui.clear();
    ui.answerFile(charts() + "big.cht");
    // Saving over big.cht asks whether to overwrite the longer waypoint file; No must leave all
    // 601 records on disk.
    ui.answerNo();
    MainForm->SaveBtnClick();
    EXPECT_EQ(ui.shown().back().text,
        "The waypoint file " + charts()
            + "big.wpt holds 601 waypoints and only 600 are loaded."
              " Overwrite it and lose the rest ?");
    EXPECT_EQ(dir.read("charts/big.wpt"), waypoints);
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(MainChartsTest, ChartFileThatCannotBeWrittenChangesNothing)
{
    WriteHarbour();
    Start({ "boat.cfg" });
    OpenChart(charts() + "harbour.cht");
    ui.clear();
    // The folder does not exist, so the write fails; nothing may be created and the chart, caption
    // and count stay.
    ui.answerFile(app + "no-such-folder/new.cht");
    MainForm->SaveBtnClick();
    EXPECT_EQ(ui.messages().back(), "Error writing chart file!");
    EXPECT_EQ(CurrentChartName, "harbour");
    EXPECT_EQ(Captions(), std::vector<std::string> { "harbour (boat)" });
    EXPECT_FALSE(dir.exists("no-such-folder"));
    EXPECT_EQ(ChartPointCount, 5);
}

// A layer file saved over a file that was read holds every point read from
// it and then what was added; a new layer holds only what was added, after
// the last point read. The chart under a layer never goes into it.
TEST_F(MainChartsTest, LayerFileHoldsItsOwnPointsAndThoseAddedButNeverTheChart)
{
    WriteHarbour();
    const std::vector<ChartPoint> layer { PenUpPoint, P(50.7, 1.2), P(50.71, 1.21), P(50.72, 1.22) };
    const ChartPoint added = P(50.73, 1.23);
    std::vector<ChartPoint> layerEdited = layer;
    layerEdited.push_back(added);
    struct Case {
        const char* name;
        std::vector<const char*> opened; // the first opened alone, the others appended
        const char* savedAs;
        std::vector<ChartPoint> expected;
    };
    // Each case opens files, adds one point and saves; the expected list shows which points the
    // layer file receives. A new layer starts from the last point read, here the final point of
    // .003.
    const Case cases[] = {
        // The chart's own layer .000 and .003, read with it.
        { "over a layer read with its chart", { "harbour.cht" }, "harbour.000",
            { PenUpPoint, P(250.8, 1.29), added } },
        { "over the last layer read with its chart", { "harbour.cht" }, "harbour.003", layerEdited },
        { "a new layer", { "harbour.cht" }, "harbour.005", { P(50.72, 1.22), added } },
        { "a layer opened alone", { "harbour.003" }, "harbour.003", layerEdited },
        { "a layer appended onto the chart", { "harbour.cht", "harbour.003" }, "harbour.003", layerEdited },
    };
    // Started once; each case reloads its files, so state from the previous case is replaced.
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewritten each time because earlier cases save over .003, and .005 is removed so the
        // new-layer case finds no file.
        WriteChartFile("harbour.003", layer);
        std::filesystem::remove(dir.file("charts/harbour.005"));
        for (const char* name : c.opened) {
            OpenChart(charts() + name);
            // After the first file, append mode is set so any further files in the case are added
            // to it.
            MainForm->ChartAppendMode->setChecked(true);
        }
        MainForm->ChartAppendMode->setChecked(false);
        // Pre-increment stores the added point just past the last one, since the list is indexed
        // from 1.
        ChartPoints[++ChartPointCount] = added;

        ui.answerFile(charts() + c.savedAs);
        MainForm->SaveBtnClick();
        EXPECT_EQ(DecodeChartFile(dir.read(std::string("charts/") + c.savedAs)).points, c.expected);
        EXPECT_EQ(
            dir.read("charts/harbour.cfg").substr(0, 25), rtl::RealText(50.8) + "\r\n"); // not rewritten
    }
}

TEST_F(MainChartsTest, NearestChartLoadsAutomaticallyButNotWhileEditing)
{
    WriteHarbour();
    WriteChartFile("reef.cht", { P(450.7, 1.2) });
    WriteChartConfig("reef", 50.7, 1.2, 16);
    dir.write("charts/reef.wpt", "");
    Start({ "boat.cfg" });
    OpenChart(charts() + "harbour.cht");
    // A second view, so the captions check that the loaded chart reaches both.
    MainForm->FileNewItemClick(); // a second view
    ui.clear();

    CurLat = 50.71;
    CurLon = 1.21;
    MainForm->ChartEdit1->setChecked(true);
    // While editing, the automatic load must keep harbour even though reef is nearer.
    MainForm->AutoChartClick();
    EXPECT_EQ(CurrentChartName, "harbour");

    MainForm->ChartEdit1->setChecked(false);
    MainForm->NearestChart1Click();
    EXPECT_EQ(MainForm->StatusLine->text(), "reef");
    MainForm->AutoChartClick();
    EXPECT_EQ(CurrentChartName, "reef");
    EXPECT_EQ(Stored(), std::vector<ChartPoint> { P(450.7, 1.2) });
    EXPECT_EQ(LayerFlags, "----------");
    EXPECT_EQ(WaypointDbCount, 0);
    // With no track under way the position moves to reef's home, 50.7.
    EXPECT_EQ(CurLat, 50.7); // the chart's home, with no track under way
    EXPECT_EQ(ChartScale, 16);
    EXPECT_EQ(MainForm->OpenChtDialog.fileName, charts() + "reef.cht");
    EXPECT_EQ(MainForm->SaveDialog1.fileName, charts() + "reef.cht");
    EXPECT_EQ(Captions(), (std::vector<std::string> { "reef. (boat)", "reef.2 (boat)" }));
    EXPECT_TRUE(ui.messages().empty());

    // Already the nearest: nothing happens.
    ChartPointCount = 0;
    MainForm->AutoChartClick();
    EXPECT_EQ(ChartPointCount, 0);

    // A nearest chart whose file is gone changes nothing.
    ChartPointCount = 1;
    WriteChartConfig("ghost", 50.71, 1.21, 16);
    rtl::ShortString<40> unused;
    // List mode rebuilds the chart list so the new ghost configuration is included; the name
    // buffer is not needed here.
    ListChartsOrFindNearest(ChartSearchMode::List, unused);
    // The position is reset because loading reef moved it to reef's home.
    CurLat = 50.71;
    CurLon = 1.21;
    MainForm->AutoChartClick();
    EXPECT_EQ(ui.messages(), std::vector<std::string> { "Non existant File" });
    EXPECT_EQ(CurrentChartName, "reef");
    EXPECT_EQ(ChartPointCount, 1);
    EXPECT_EQ(MainForm->OpenChtDialog.fileName, charts() + "reef.cht");
}

TEST_F(MainChartsTest, PortfolioMovesTheChartsFolder)
{
    dir.makeFolder("atlas");
    dir.write("atlas/SolentPortfolio.cht", std::string("\x81\0\0\0\0\x80\x81\0\0\0\0\x80", 12));
    // A configuration left in the old charts folder; the list holding only a.cfg shows the list is
    // rebuilt from the portfolio's folder.
    WriteChartConfig("unused", 0, 0, 1);
    dir.write("atlas/a.cfg", "50\r\n1\r\n1\r\n0\r\n");
    Start();
    ui.answerFile(app + "atlas/SolentPortfolio.cht");
    MainForm->OpenPortfolio1Click();
    EXPECT_EQ(ui.fileRequests().at(0).title, "Open a chart portfolio");
    EXPECT_EQ(ui.fileRequests().at(0).fileName, "*Portfolio.cht");
    EXPECT_EQ(ChartsFolder, app + "atlas/");
    EXPECT_EQ(MainForm->SaveDialog1.initialFolder, app + "atlas/");
    ASSERT_EQ(ChartListCount, 1);
    EXPECT_EQ(ChartList[1], "a.cfg");
    EXPECT_EQ(MainForm->OpenChtDialog.title, "Open a chart file");

    // Cancelled: the chart path is not left as the pattern.
    ui.answerFile(std::nullopt);
    MainForm->OpenPortfolio1Click();
    EXPECT_EQ(MainForm->OpenChtDialog.fileName, app + "atlas/SolentPortfolio.cht");
}

TEST_F(MainChartsTest, LayerPurgeReloadsTheChartAloneIntoTheOpenViews)
{
    WriteHarbour();
    Start();
    OpenChart(charts() + "harbour.cht");
    MainForm->FileNewItemClick();
    ASSERT_EQ(MainForm->MDIChildCount(), 2);
    ui.clear();
    // Yes to purging layers: both views stay, the chart reloads without its layer, waypoints stay,
    // and layer loading is switched off and its menu disabled.
    ui.answerYes();
    MainForm->Layers1Click();
    EXPECT_EQ(MainForm->MDIChildCount(), 2);
    EXPECT_EQ(Stored(), (std::vector<ChartPoint> { PenUpPoint, P(50.8, 1.3), P(50.81, 1.31) }));
    EXPECT_EQ(LayerFlags, "----------");
    EXPECT_EQ(WaypointDbCount, 1);
    EXPECT_FALSE(MainForm->LoadLayers);
    EXPECT_FALSE(MainForm->Layers1->isEnabled());

    // No to the chart purge leaves the three chart points.
    ui.answerNo();
    MainForm->Chart1Click();
    EXPECT_EQ(ChartPointCount, 3);
}

TEST_F(MainChartsTest, ChartAndLogAndAllPurges)
{
    WriteHarbour();
    Start();
    OpenChart(charts() + "harbour.cht");
    // Nonzero values so each purge can be seen resetting them.
    LogCount = 5;
    TripTotal = 3;
    RouteCount = 2;
    ConfigName = "boat";
    ui.clear();
    // The window's title names the maximised view by its caption.
    MainForm->show();
    EXPECT_EQ(ls(MainForm->windowTitle()), "KV AIS Velta - [harbour ()]");

    ui.answerYes();
    MainForm->Log1Click();
    EXPECT_EQ(LogCount, 0);
    EXPECT_EQ(TripTotal, 0);
    EXPECT_EQ(MainForm->Trip->text(), "0.00 Nm");
    EXPECT_EQ(ui.shown().at(0).text, "This will remove the automatic track! - Are you sure?");

    ui.answerYes();
    // Purging the chart clears points, waypoints, name, caption, title suffix and both dialog
    // paths.
    MainForm->Chart1Click();
    EXPECT_EQ(ChartPointCount, 0);
    EXPECT_EQ(LoadedPointCount, 0);
    EXPECT_EQ(WaypointDbCount, 0);
    EXPECT_EQ(CurrentChartName, "");
    EXPECT_EQ(Captions(), std::vector<std::string> { "" });
    EXPECT_EQ(ls(MainForm->windowTitle()), "KV AIS Velta");
    EXPECT_EQ(MainForm->OpenChtDialog.fileName, "");
    EXPECT_EQ(MainForm->SaveDialog1.fileName, "");

    ui.answerYes();
    // The full purge also clears routes and the configuration name and turns dead reckoning off.
    MainForm->All1Click();
    EXPECT_EQ(RouteCount, 0);
    EXPECT_EQ(ConfigName, "");
    EXPECT_FALSE(MainForm->DRMode1->isChecked());
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(MainChartsTest, DemoFolderStartsOnItsHarbourChart)
{
    CopyDemoChart();
    Start();
    FirstTick();
    EXPECT_EQ(CurrentChartName, "harbour");
    // The demo's point count is not fixed, so the message is built from the loaded count.
    EXPECT_EQ(ui.messages(),
        std::vector<std::string> { "Total chart points = " + std::to_string(ChartPointCount) });
    EXPECT_GT(ChartPointCount, 40);
    EXPECT_EQ(WaypointDbCount, 9);
    EXPECT_EQ(RouteCount, 6);
    EXPECT_EQ(Captions(), std::vector<std::string> { "harbour ()" });
    ASSERT_EQ(ChartListCount, 1);
    EXPECT_EQ(ChartList[1], "harbour.cfg");
}

} // namespace
