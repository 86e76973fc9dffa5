// Start-up of the main window: which configuration it reads, the screen
// rules, the start values, and the first tick of the one-second clock that
// finishes the start.

#include "MainFormFixture.h"

#include "nav/DailyLogs.h"

#include "dialogs/AboutBox.h"
#include "dialogs/GlobalDlg.h"
#include "nav/DailyLogs.h"
#include "platform/QtTimer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QImage>
#include <QLabel>
#include <QToolButton>
#include <cstdlib>

namespace
{

// boat.cfg also exists but is not read: without an argument only zudeve.cfg in the application
// folder is used, and a clean start shows no dialog at all.
TEST_F(MainFormTest, WithoutArgumentReadsZudeveCfgAndHasNoConfigName)
{
    WriteConfig("zudeve.cfg", [] { BrowserPath = "from zudeve"; });
    WriteConfig("boat.cfg", [] { BrowserPath = "from boat"; });
    Start();
    EXPECT_EQ(MainForm->StartConfigPath(), app + "zudeve.cfg");
    EXPECT_EQ(BrowserPath, "from zudeve");
    EXPECT_EQ(ConfigName, "");
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(MainFormTest, ArgumentNamesConfigurationInApplicationFolder)
{
    WriteConfig("zudeve.cfg", [] { BrowserPath = "from zudeve"; });
    WriteConfig("boat.cfg", [] { BrowserPath = "from boat"; });
    Start({ "boat.cfg" });
    EXPECT_EQ(MainForm->StartConfigPath(), app + "boat.cfg");
    EXPECT_EQ(BrowserPath, "from boat");
    EXPECT_EQ(ConfigName, "boat");
}

// The backslash becomes a slash and the argument is joined onto the application folder as given.
// The name is cut only at the last dot, so "boat.v2.cfg" gives "boat.v2".
TEST_F(MainFormTest, ArgumentIsNamedUpToTheLastDotOfItsFileName)
{
    WriteConfig("boat.v2.cfg", [] { BrowserPath = "from boat.v2"; });
    Start({ ".\\boat.v2.cfg" });
    EXPECT_EQ(MainForm->StartConfigPath(), app + "./boat.v2.cfg");
    EXPECT_EQ(BrowserPath, "from boat.v2");
    EXPECT_EQ(ConfigName, "boat.v2");
}

TEST_F(MainFormTest, ArgumentWithoutDotGivesEmptyConfigName)
{
    WriteConfig("zudeve.cfg", [] { BrowserPath = "from zudeve"; });
    // "boatcfg" has no dot, so its name is empty, and the file does not exist.
    Start({ "boatcfg" });
    EXPECT_EQ(ConfigName, "");
    // No such file: the configuration defaults, not zudeve.cfg.
    EXPECT_EQ(BrowserPath, "");
    EXPECT_EQ(CurrentChartName, "world");
}

TEST_F(MainFormTest, WideScreenViewIsCutToFourByThree)
{
    // A 1920 × 1080 screen keeps its width and gets a 4:3 height, 1920 × 3 / 4 = 1440. The area
    // scale is (600 / 1080)², about 0.309.
    Start({}, QSize(1920, 1080));
    EXPECT_EQ(ViewImageWidth, 1920);
    EXPECT_EQ(ViewImageHeight, 1440);
    EXPECT_DOUBLE_EQ(AreaPixelScale, (600.0 / 1080) * (600.0 / 1080));
    // The configuration is read after the screen size is known.
    EXPECT_EQ(PixelsPerDegLon, 165); // 1920 / 640 × 55
}

TEST_F(MainFormTest, FourByThreeAndNarrowerScreensKeepTheirHeight)
{
    // 1024 × 768 is exactly 4:3 and keeps 768. 1280 × 1024 is narrower (1280 × 3 / 4 = 960 < 1024)
    // and keeps 1024. The forms are freed between the two starts so the second begins from
    // nothing.
    Start({}, QSize(1024, 768));
    EXPECT_EQ(ViewImageHeight, 768);
    EXPECT_DOUBLE_EQ(AreaPixelScale, (600.0 / 768) * (600.0 / 768));
    FreeProgramForms();
    Start({}, QSize(1280, 1024));
    EXPECT_EQ(ViewImageHeight, 1024);
}

TEST_F(MainFormTest, LogsFolderThatCannotBeWrittenIsSaidOnceOnTheStatusLine)
{
    WriteConfig("zudeve.cfg", [this] { LogsFolder = app + "gone/"; });
    Start();
    // The failure is shown only on the status line, with the folder path; no dialog is raised.
    EXPECT_EQ(MainForm->StatusLine->text().toStdString(), "Cannot write today's logs in " + app + "gone/");
    EXPECT_TRUE(ui.shown().empty());
}

// The application folder was renamed after a run saved its charts and logs
// folders: the next start finds them in the folder as it is named now, loads
// the chart, writes today's logs there, says so once and saves the new
// folders at exit.
TEST_F(MainFormTest, RenamedApplicationFolderFindsItsChartsAndLogs)
{
    CopyDemoFolder();
    std::vector<std::string> lines = kvtest::CrLfLines(dir.read("zudeve.cfg"));
    // Indexes 35 and 44 of the CRLF-split file hold the logs and charts folders, the same indexes
    // the check after the quit reads back.
    lines[35] = "/media/old name/app/logs/";
    lines[44] = "/media/old name/app/charts/";
    std::string config;
    // Each line, the last included, gets its CRLF back, matching how the file is split.
    for (const std::string& line : lines)
        config += line + "\r\n";
    dir.write("zudeve.cfg", config);

    Start();
    EXPECT_EQ(LogsFolder, app + "logs/");
    EXPECT_EQ(ChartsFolder, app + "charts/");
    EXPECT_TRUE(dir.exists("logs/" + TodayLogDateText() + ".txt"));
    EXPECT_TRUE(dir.exists("logs/" + TodayLogDateText() + ".AIS"));
    // rfind from position 0 returns 0 only when the text begins with "Cannot write", so this
    // checks the status line does not report a logs failure.
    EXPECT_NE(MainForm->StatusLine->text().toStdString().rfind("Cannot write", 0), 0u);

    // The chart is loaded at the first tick, not during Start. Both moved folders are reported in
    // one message, before the count of chart points.
    FirstTick();
    EXPECT_EQ(CurrentChartName, "harbour");
    EXPECT_EQ(MainForm->MDIChildCount(), 1);
    EXPECT_GT(ChartPointCount, 0);
    EXPECT_EQ(ui.messages(),
        (std::vector<std::string> {
            "The charts folder /media/old name/app/charts/ was not found: the charts are "
            "now read and written in "
                + app
                + "charts/.\nThe logs folder /media/old name/app/logs/ was not found: the logs are now read "
                  "and written in "
                + app + "logs/.",
            "Total chart points = 48" }));

    ui.answerYes();
    EXPECT_TRUE(MainForm->close());
    const std::vector<std::string> saved = kvtest::CrLfLines(dir.read("zudeve.cfg"));
    EXPECT_EQ(saved[35], app + "logs/");
    EXPECT_EQ(saved[44], app + "charts/");
}

TEST_F(MainFormTest, StartValuesAndFolders)
{
    WriteConfig("zudeve.cfg", [] {
        VesselLength = 55;
        VesselBeam = 3.5;
        AverageN = 4;
        // Set in the file but not saved in it, so the start falls back to 12.
        HWHour = 3; // not in the configuration
    });
    Start();

    EXPECT_EQ(AppFolder, app);
    EXPECT_EQ(ChartsFolder, app + "charts/");
    EXPECT_EQ(LogsFolder, app + "logs/");
    EXPECT_EQ(MainForm->OpenChtDialog.initialFolder, app + "charts/");
    EXPECT_EQ(MainForm->SaveDialog1.initialFolder, app + "charts/");
    EXPECT_EQ(MainForm->OpenRteDialog.initialFolder, app + "routes/");
    EXPECT_EQ(MainForm->OpenTideDlg.initialFolder, app + "tides/");
    EXPECT_EQ(MainForm->OpenConfigDlg.initialFolder, app);
    EXPECT_EQ(MainForm->SaveConfig.initialFolder, app);
    EXPECT_EQ(MainForm->OpenLogDialog.initialFolder, app + "logs/");
    EXPECT_EQ(MainForm->OpenAISdlg.initialFolder, app + "logs/");

    // Vessel values are set after the configuration and override it; the
    // averaging comes from the configuration.
    EXPECT_EQ(VesselLength, 100);
    EXPECT_EQ(VesselBeam, 20.0);
    EXPECT_EQ(AverageN, 4);
    EXPECT_EQ(HWHour, 12);
    EXPECT_EQ(StandardPort, "No tidal atlas !");
    EXPECT_EQ(LayerFlags, "**********");
    EXPECT_EQ(ThinStep, 2);
    EXPECT_EQ(ThinIndex, 2);
    EXPECT_EQ(DrawEveryN, 1);
    EXPECT_EQ(DataTrendStart, -6);
    EXPECT_EQ(ViewRotationCos, 1.0);
    EXPECT_TRUE(ManualTideOff);
    EXPECT_TRUE(RouteGuidanceOn);
    EXPECT_FALSE(OutBOD);
    EXPECT_FALSE(ChartEditable);
    EXPECT_FALSE(NmeaOpen);
    EXPECT_EQ(NavSpeed, ManualSpeed);
    EXPECT_EQ(CurrentYear, QDate::currentDate().year());
    EXPECT_EQ(MainForm->Trip->text(), "0.00 Nm");

    EXPECT_EQ(AisPlaySpeed, 10);
    EXPECT_EQ(MainForm->AISplayTime->interval(), 500);
    EXPECT_FALSE(MainForm->AISplayTime->running());
    EXPECT_FALSE(MainForm->FixTimer->enabled());
    EXPECT_EQ(MainForm->FixTimer->interval(), 0);
    // The one-second clock runs from Start, while the fix timer stays off with a zero interval
    // until a fix interval is set. FirstTickPending marks the rest of the start as still to come.
    EXPECT_TRUE(MainForm->SecsTimer->running());
    EXPECT_EQ(MainForm->SecsTimer->interval(), 1000);
    EXPECT_TRUE(MainForm->FirstTickPending);

    EXPECT_TRUE(MainForm->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(MainForm->MDIChildCount(), 0);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(MainFormTest, AutoStartMarksInterfaceOpenBeforeThePortIsOpened)
{
    // The interface is marked open and its controls checked during Start, before any tick tries a
    // port. Dead reckoning from the same configuration is turned off.
    WriteConfig("zudeve.cfg", [] {
        NmeaStartMode = "Auto";
        DRMode = true;
    });
    Start();
    EXPECT_TRUE(NmeaOpen);
    EXPECT_TRUE(MainForm->Nserver->isChecked());
    EXPECT_FALSE(DRMode);
    EXPECT_FALSE(MainForm->DRMode1->isChecked());
    EXPECT_EQ(Hint(MainForm->NMEAServerOnOff), "Close NMEA iterface|");
}

TEST_F(MainFormTest, DeadReckoningFromConfigurationEndsAtFirstTickWithoutRoute)
{
    WriteConfig("zudeve.cfg", [] {
        DRMode = true;
        FixIntervalMs = 4000;
    });
    // Dead reckoning stays on through Start, with its status text and the configured 4000 ms fix
    // interval.
    Start();
    EXPECT_TRUE(DRMode);
    EXPECT_TRUE(MainForm->DRMode1->isChecked());
    EXPECT_EQ(MainForm->StatusLine->text(), "Dead Reckoning Mode !");
    EXPECT_EQ(MainForm->FixTimer->interval(), 4000);

    // With no route loaded, the first tick ends dead reckoning: flag, menu item and status text
    // are cleared, and the fix timer is set to 0 and disabled.
    FirstTick();
    EXPECT_FALSE(DRMode);
    EXPECT_FALSE(MainForm->DRMode1->isChecked());
    EXPECT_EQ(MainForm->StatusLine->text(), "");
    EXPECT_EQ(MainForm->FixTimer->interval(), 0);
    EXPECT_FALSE(MainForm->FixTimer->enabled());
}

TEST_F(MainFormTest, FirstTickRunsDeferredStartOnceAndLaterTicksOnlyTheirDuties)
{
    WriteConfig("zudeve.cfg", [] {
        CurrentChartName = "harbour";
        BrowserPath = "viewer";
        TextIsFg = true;
        TideIsFg = true;
    });
    // A chart file the configuration can name, so the first tick reads a chart rather than
    // reporting a missing one.
    dir.write("charts/harbour.cht", std::string("\x81\0\0\0\0\x80\x81\0\0\0\0\x80", 12)); // end marker only
    Start();
    BrowserPath = "changed since";

    // The clock ticks on, fast here, while the about box waits for the user.
    QDialog* shownBox = nullptr;
    bool clockWentOn = false;
    // While the about box is modal, the answer clears the time panel and waits up to 2 s for a
    // tick to fill it again, proving the clock keeps running under the box.
    ui.answerModal([&](QDialog& box) {
        shownBox = &box;
        MainForm->TimePanel->clear();
        clockWentOn = kvtest::WaitFor([] { return !MainForm->TimePanel->text().isEmpty(); }, 2000);
        return platform::ModalResult::Cancel;
    });
    // Shortened so the first tick comes quickly and the wait inside the box sees several ticks.
    MainForm->SecsTimer->setInterval(20);
    ASSERT_TRUE(kvtest::WaitFor([&] { return shownBox != nullptr; }));
    // Stopped once the box has been seen, so no later tick changes the values checked below.
    MainForm->SecsTimer->setEnabled(false);

    EXPECT_TRUE(clockWentOn);
    EXPECT_FALSE(MainForm->FirstTickPending);
    EXPECT_EQ(shownBox, AboutBox);
    // The first tick reads the configuration again, replacing the value changed after Start.
    EXPECT_EQ(BrowserPath, "viewer"); // read again
    EXPECT_EQ(MainForm->OpenChtDialog.fileName, app + "charts/harbour.cht");
    EXPECT_EQ(MainForm->SaveDialog1.fileName, app + "charts/harbour.cht");
    EXPECT_TRUE(MainForm->LoadLayers);
    EXPECT_TRUE(GlobalSettings.TextColourFG);
    EXPECT_FALSE(GlobalSettings.TrackColourFG);
    EXPECT_TRUE(GlobalSettings.TideColourFG);
    EXPECT_FALSE(MainForm->TimePanel->text().isEmpty());
    EXPECT_EQ(ShownKinds(), (std::vector<std::string> { "message:information", "modal:TAboutBox" }));

    // A second tick neither reads the configuration nor shows the box (an
    // unexpected box would fail the test).
    BrowserPath = "changed again";
    MainForm->TimePanel->clear();
    // Called directly, with the timer stopped, so exactly one more tick runs.
    MainForm->SecsTimerTimer();
    EXPECT_EQ(BrowserPath, "changed again");
    EXPECT_FALSE(MainForm->TimePanel->text().isEmpty());
    // Still the two items from the first tick: no second information message or about box.
    EXPECT_EQ(ui.shown().size(), 2u);
}

TEST_F(MainFormTest, AutoStartWithMissingPortWarnsAndStillMarksInterfaceOpen)
{
    const std::string device = dir.file("no-such-port");
    // Points port 1 at a file that does not exist in the test folder. The variable is removed only
    // after the first tick, because the port is opened there, not in Start.
    setenv("KORVEX_COM1", device.c_str(), 1);
    WriteConfig("zudeve.cfg", [] {
        NmeaStartMode = "Auto";
        ComPort = 1;
        FixIntervalMs = 2500;
    });
    Start();
    FirstTick();
    unsetenv("KORVEX_COM1");
    // The configuration names no chart, which the start reports first.
    EXPECT_EQ(ui.messages(),
        (std::vector<std::string> {
            "Chart File missing or not found in local chart directory. KV Velta goes on with an empty chart: "
            "open one with File > Open File > Charts (F3).",
            "COM Port not availible or does not exist! Click OK and try Again\n" + device
                + ": No such file or directory" }));
    // Marked open all the same: each fix tick then reports the missing data.
    EXPECT_TRUE(NmeaOpen);
    EXPECT_TRUE(MainForm->Nserver->isChecked());
    EXPECT_TRUE(MainForm->NMEAServerOnOff->isChecked());
    EXPECT_EQ(Hint(MainForm->NMEAServerOnOff), "Close NMEA interface|");
    EXPECT_TRUE(MainForm->FixTimer->running());
    EXPECT_EQ(MainForm->FixTimer->interval(), 2500);
    EXPECT_FALSE(MainForm->PlayAISlog->isEnabled());
    // The about box still ends the start.
    EXPECT_EQ(ShownKinds().back(), "modal:TAboutBox");
}

// A route of three names is loaded and the tick refills the waypoint box. Each name is cut to 24
// characters, so "Needles Fairway Buoy 12345678" shows as "Needles Fairway Buoy 123".
TEST_F(MainFormTest, ChangedRouteRefillsWaypointListOnNextTick)
{
    Start();
    FirstTick();
    AddView();
    RouteCount = 3;
    RouteNames[1] = "Needles Fairway Buoy 12345678";
    RouteNames[2] = "Hurst";
    RouteNames[3] = "Yarmouth";
    RouteChanged = true;
    // Without a kept selection, the tick makes the last waypoint (3) active and selects it, at box
    // index 2.
    KeepRouteSelection = false;
    MainForm->SecsTimerTimer();

    ASSERT_EQ(MainForm->WPName->count(), 3);
    EXPECT_EQ(MainForm->WPName->itemText(0), "Needles Fairway Buoy 123");
    EXPECT_EQ(MainForm->WPName->itemText(2), "Yarmouth");
    EXPECT_EQ(ActiveWaypoint, 3);
    EXPECT_EQ(MainForm->WPName->currentIndex(), 2);
    EXPECT_FALSE(RouteChanged);
    EXPECT_TRUE(MainForm->SaveBtn->isEnabled());
    EXPECT_TRUE(MainForm->SaveRouteAs1->isEnabled());

    RouteCount = 2;
    ActiveWaypoint = 1;
    // With the selection kept, waypoint 1 stays active and is shown at index 0.
    KeepRouteSelection = true;
    RouteChanged = true;
    MainForm->SecsTimerTimer();
    EXPECT_EQ(MainForm->WPName->count(), 2);
    EXPECT_EQ(MainForm->WPName->currentIndex(), 0);
    EXPECT_EQ(ActiveWaypoint, 1);

    // An empty route empties the box and disables both route-saving controls.
    RouteCount = 0;
    RouteChanged = true;
    MainForm->SecsTimerTimer();
    EXPECT_EQ(MainForm->WPName->count(), 0);
    EXPECT_FALSE(MainForm->SaveBtn->isEnabled());
    EXPECT_FALSE(MainForm->SaveRouteAs1->isEnabled());
}

TEST_F(MainFormTest, TextLogButtonBlinksWhileDownAndIgnoresMissingGlyphs)
{
    Start();
    FirstTick();
    // Reads the width of the button icon's first available size; 0 means there is no icon.
    auto glyphWidth = [] {
        const QList<QSize> sizes = MainForm->TxtLogOnOff->icon().availableSizes();
        return sizes.isEmpty() ? 0 : sizes.front().width();
    };
    // Without glyph files nothing changes and nothing fails.
    MainForm->SecsTimerTimer();
    EXPECT_EQ(glyphWidth(), 0);

    // Two glyphs of different widths, 8 and 12, so the widths show which one is shown at each
    // tick.
    QImage(8, 8, QImage::Format_RGB32).save(QString::fromStdString(app + "TLG.bmp"));
    QImage(12, 12, QImage::Format_RGB32).save(QString::fromStdString(app + "TLG2.bmp"));
    TextLogOn = false;
    MainForm->UpdateMenuItems(); // the button goes down
    ASSERT_TRUE(MainForm->TxtLogOnOff->isChecked());
    std::vector<int> widths;
    // While the button is down, the glyphs alternate tick by tick, so the widths repeat with
    // period two.
    for (int i = 0; i < 4; ++i) {
        MainForm->SecsTimerTimer();
        widths.push_back(glyphWidth());
    }
    EXPECT_NE(widths[0], widths[1]);
    EXPECT_EQ(widths[0], widths[2]);
    EXPECT_EQ(widths[1], widths[3]);

    // With the text log on, the 8-pixel glyph stays shown across ticks without blinking.
    TextLogOn = true;
    MainForm->UpdateMenuItems();
    MainForm->SecsTimerTimer();
    EXPECT_EQ(glyphWidth(), 8);
    MainForm->SecsTimerTimer();
    EXPECT_EQ(glyphWidth(), 8);
}

TEST_F(MainFormTest, TenFormsInTheirOrderWithTheirCaptions)
{
    Start();
    std::vector<std::pair<std::string, std::string>> forms;
    // qobject_cast keeps only the dialog children. children() lists them in the order they were
    // given this parent, so the comparison also checks the order in which they were created.
    for (QObject* child : MainForm->children())
        if (auto* form = qobject_cast<QDialog*>(child))
            forms.emplace_back(form->metaObject()->className(), form->windowTitle().toStdString());
    const std::vector<std::pair<std::string, std::string>> expected {
        { "TAlarmDialog", "Timing Functions" },
        { "TView_ZoomDlg", "View and Zoom Properties" },
        { "TAboutBox", "About KV AIS Velta" },
        { "TWPeditDlg", "Edit Nearest Waypoint" },
        { "TGlobalDlg", "Preferences" },
        { "TCTRef", "Image Reference Information" },
        { "TCviewer", "Raster Image Viewer" },
        { "TOKRightDlg", "Edit Selected Route Waypoint" },
        { "TAISInfo", "AIS Target Data" },
    };
    // The nine dialogs, together with the main form checked next, make up the ten forms.
    EXPECT_EQ(forms, expected);
    EXPECT_STREQ(MainForm->metaObject()->className(), "TMainForm");
}

} // namespace
