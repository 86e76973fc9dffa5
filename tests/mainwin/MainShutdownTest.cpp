// Quitting the program and the two configuration commands of the File menu.

#include "MainFormFixture.h"

#include "dialogs/AISInfo.h"
#include "dialogs/Cviewer.h"
#include "platform/QtTimer.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace
{

// Writes the program's present configuration to path with the same save routine the program uses,
// then returns the file's bytes, so a test can compare a file written at quit or by Save Config As
// against what that routine gives for the same in-memory state; the file is left at path.
std::string ConfigBytesOfCurrentState(const std::string& path)
{
    SaveConfigFile(path);
    return kvtest::ReadBytes(path);
}

// With an "Auto" start mode the interface opens during Start, so this checks that answering No to
// the one quit question undoes nothing: close() is refused, the folder listing is unchanged, and
// the interface and the one-second clock keep running.
TEST_F(MainFormTest, QuitAnsweredNoChangesAndWritesNothing)
{
    WriteConfig("boat.cfg", [] { NmeaStartMode = "Auto"; });
    Start({ "boat.cfg" });
    const std::vector<std::string> before = dir.list();

    ui.answerNo();
    EXPECT_FALSE(MainForm->close());

    EXPECT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].kind, "ask");
    EXPECT_EQ(ui.shown()[0].text, "Quit Korvane - Are you sure?");
    EXPECT_EQ(dir.list(), before);
    EXPECT_TRUE(NmeaOpen);
    EXPECT_TRUE(MainForm->Nserver->isChecked());
    EXPECT_TRUE(MainForm->SecsTimer->running());
}

TEST_F(MainFormTest, QuitAnsweredYesWritesZudeveCfgAlsoWhenStartedWithAnother)
{
    WriteConfig("boat.cfg", [] {
        NmeaStartMode = "Auto";
        BrowserPath = "from boat";
    });
    const std::string boatBefore = dir.read("boat.cfg");
    Start({ "boat.cfg" });
    FirstTick(); // no port to open: a warning, the interface marked open
    // Changed after the start so the saved file can be shown to hold the running value, not the
    // one read from boat.cfg.
    BrowserPath = "changed while running";

    ui.answerYes();
    EXPECT_TRUE(MainForm->close());

    ASSERT_TRUE(dir.exists("zudeve.cfg"));
    EXPECT_EQ(dir.read("boat.cfg"), boatBefore);
    // The expected bytes come from saving the state again once close() has returned, so any value
    // the exit changes before saving must match what is left in memory afterwards.
    EXPECT_EQ(dir.read("zudeve.cfg"), ConfigBytesOfCurrentState(app + "expected.cfg"));
    EXPECT_NE(dir.read("zudeve.cfg").find("changed while running"), std::string::npos);
    // The interface was closed on the way out, and nothing ticks any more.
    EXPECT_FALSE(NmeaOpen);
    EXPECT_FALSE(MainForm->Nserver->isChecked());
    EXPECT_FALSE(MainForm->FixTimer->running());
    EXPECT_FALSE(MainForm->SecsTimer->running());
}

// A window that refuses every close.
class WindowThatStaysOpen : public QWidget
{
protected:
    // Ignoring the event keeps the widget shown; the exit test uses it to prove the program ends
    // even when a window will not close.
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

TEST_F(MainFormTest, ExitEndsTheProgramWhateverWindowsAreOpen)
{
    // File > Exit, and the close button of the main window's title bar.
    const std::vector<std::pair<std::string, std::function<void()>>> ways {
        { "File > Exit", [] { MainForm->FileExitItem->trigger(); } },
        { "the title bar's close", [] { MainForm->windowHandle()->close(); } },
    };
    // Each pass starts its own program, and the end of the pass frees the forms, clears the
    // answers and removes zudeve.cfg, so the second pass's exists check cannot be met by the first
    // pass's file.
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        Start();
        MainForm->show();
        // The raster image viewer, the AIS target data window (which only
        // hides when closed) and a window that will not close at all.
        Cviewer->show();
        AISInfo->show();
        WindowThatStaysOpen other;
        other.show();

        ui.answerYes();
        // Queued with a zero delay so the close runs inside the event loop started by exec below;
        // exec returns 0 only if that close quits the loop, and 1 if the two-second fallback has
        // to end it.
        QTimer::singleShot(0, MainForm, close);
        // A loop that still runs 2 s on is one the close did not end.
        QTimer::singleShot(2000, [] { QCoreApplication::exit(1); });
        EXPECT_EQ(QApplication::exec(), 0) << "the program still runs after its main window closed";
        // Asked and saved once.
        EXPECT_EQ(ui.shown().size(), 1u);
        EXPECT_TRUE(dir.exists("zudeve.cfg"));

        FreeProgramForms();
        ui.clear();
        std::filesystem::remove(app + "zudeve.cfg");
    }
}

// First pass: outside chart edit mode only the quit question is asked, and only one Yes is queued.
// Second pass: with ChartEdit1 checked, Yes answers the quit and No the chart save, and the
// configuration is still written.
TEST_F(MainFormTest, EditedChartIsOfferedForSavingOnlyInChartEditMode)
{
    Start();
    AddView();
    ui.answerYes();
    EXPECT_TRUE(MainForm->close()); // one question only: a second would fail here

    FreeProgramForms();
    ui.clear();
    Start();
    AddView();
    MainForm->ChartEdit1->setChecked(true);
    ui.answerYes();
    ui.answerNo();
    EXPECT_TRUE(MainForm->close());
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[1].text, "Save the modified chart before exit ?");
    EXPECT_TRUE(dir.exists("zudeve.cfg"));
}

TEST_F(MainFormTest, QuitInChartEditModeKeepsTheConfiguredAutomaticChartLoading)
{
    // The configuration turns on automatic chart loading, and entering chart edit mode turns it
    // off in memory; the saved file must still hold the AutoCHT line, so the quit saves the
    // configured value rather than the one chart edit mode set.
    WriteConfig("zudeve.cfg", [] { AutoLoadChart = true; });
    Start();
    AddView();
    MainForm->ChartEdit1Click();
    ASSERT_FALSE(AutoLoadChart);
    ui.answerYes();
    ui.answerNo();
    EXPECT_TRUE(MainForm->close());
    // The key is searched with its CRLF on both sides so only a whole line matches.
    EXPECT_NE(dir.read("zudeve.cfg").find("\r\nAutoCHT\r\n"), std::string::npos);
}

TEST_F(MainFormTest, ChartThatCannotBeSavedAtExitKeepsTheProgramOpen)
{
    Start();
    AddView();
    MainForm->ChartEdit1->setChecked(true);
    CurrentChartName = "harbour";

    ui.answerYes(); // quit
    ui.answerYes(); // save the chart
    // The subfolder does not exist, so writing the chart fails and the close is refused before
    // anything else of the exit runs.
    ui.answerFile(app + "missing/harbour.cht");
    EXPECT_FALSE(MainForm->close());
    EXPECT_EQ(ui.messages().back(), "Error writing chart file!");
    EXPECT_FALSE(dir.exists("zudeve.cfg")) << "nothing of the exit is done";
    EXPECT_TRUE(MainForm->SecsTimer->running());

    // Saved elsewhere, the program closes.
    ui.clear();
    // The second attempt needs a fresh quit Yes and save Yes, because the first attempt used up
    // the queued answers.
    ui.answerYes();
    ui.answerYes();
    ui.answerFile(app + "harbour.cht");
    EXPECT_TRUE(MainForm->close());
    EXPECT_TRUE(dir.exists("harbour.cht"));
    EXPECT_TRUE(dir.exists("zudeve.cfg"));
}

TEST_F(MainFormTest, ChartNamedByConfigurationSurvivesStartWithoutChartView)
{
    WriteConfig("zudeve.cfg", [] { CurrentChartName = "harbour"; });
    Start();
    FirstTick();
    EXPECT_EQ(CurrentChartName, "harbour");
    ui.answerYes();
    MainForm->close();
    // The chart name is the first line of the saved configuration: "harbour" is 7 characters, and
    // the CRLF makes up the 9 compared.
    EXPECT_EQ(dir.read("zudeve.cfg").substr(0, 9), "harbour\r\n");
}

// A successful save names the configuration after the chosen file without its extension and titles
// each view "chart (configuration)", here "world (harbour)". A cancelled dialog changes nothing.
TEST_F(MainFormTest, SaveConfigAsWritesChosenFileAndNamesTheViews)
{
    Start();
    FirstTick();
    QMdiSubWindow* first = AddView();
    QMdiSubWindow* second = AddView();
    CurrentChartName = "world";
    BrowserPath = "saved";
    dir.makeFolder("configs");

    ui.answerFile(app + "configs/harbour.cfg");
    MainForm->SaveConfigAs1Click();

    EXPECT_EQ(ui.fileRequests().back().title, "Save Config As");
    EXPECT_EQ(ui.fileRequests().back().initialFolder, app);
    EXPECT_EQ(dir.read("configs/harbour.cfg"), ConfigBytesOfCurrentState(app + "expected.cfg"));
    EXPECT_EQ(ConfigName, "harbour");
    EXPECT_EQ(first->windowTitle(), "world (harbour)");
    EXPECT_EQ(second->windowTitle(), "world (harbour)");

    ui.answerFile(std::nullopt);
    MainForm->SaveConfigAs1Click();
    EXPECT_EQ(ConfigName, "harbour");

    // A file that could not be written names neither the configuration nor
    // the views.
    ui.answerFile(app + "missing/west.cfg");
    MainForm->SaveConfigAs1Click();
    EXPECT_EQ(ui.messages().back(), "Error creating config file !");
    EXPECT_EQ(ConfigName, "harbour");
    EXPECT_EQ(first->windowTitle(), "world (harbour)");
    EXPECT_EQ(second->windowTitle(), "world (harbour)");
}

// The interface flag is set directly, without a port, to reach the refusal; the single shown item
// is the message, so no file dialog followed it.
TEST_F(MainFormTest, LoadConfigurationIsRefusedWhileInterfaceIsOpen)
{
    Start();
    NmeaOpen = true;
    MainForm->Config1Click();
    EXPECT_EQ(ui.messages(),
        std::vector<std::string> {
            "You cannot load a config file while logging in progress or a Chart Portfolio is open!" });
    EXPECT_EQ(ShownKinds().size(), 1u); // no file dialog
}

TEST_F(MainFormTest, LoadConfigurationReadsChosenFile)
{
    WriteConfig("other.cfg", [] {
        BrowserPath = "from other";
        CurrentChartName = "nowhere";
        AntennaOffsetLat = 0.001;
        TowOffsetD = 10.0;
        TowOffsetA = 2.0;
        TowOffsetB = 4.0;
    });
    Start();
    ui.answerFile(std::nullopt);
    MainForm->Config1Click();
    // A cancelled dialog reads nothing, so the value from the start stays.
    EXPECT_NE(BrowserPath, "from other");

    ui.answerFile(app + "other.cfg");
    MainForm->Config1Click();
    EXPECT_EQ(ui.fileRequests().back().title, "Open Config File");
    EXPECT_EQ(BrowserPath, "from other");
    EXPECT_EQ(ConfigName, "other");
    // The expected layout latitude offset is the antenna offset less TowOffsetD × 8.999e-6: 0.001
    // − 10 × 8.999e-6 = 0.00091001.
    EXPECT_DOUBLE_EQ(LayoutOffsetLat, 0.001 - 10.0 * 8.999e-6);
    // With TowOffsetA 2 and TowOffsetB 4 read from the file, the sixth tow layout point is
    // expected at −3.0.
    EXPECT_DOUBLE_EQ(TowLayoutPoints[5].offset, -3.0);
    // The chart it names has no chart configuration in the charts folder.
    EXPECT_EQ(ui.messages(), std::vector<std::string> { "Chart Config File Missing!" });
}

} // namespace
