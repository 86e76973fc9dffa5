// The preferences dialog's pages, controls and handlers, and the timing
// dialog's fields.

#include "dialogs/GlobalDlg.h"
#include "dialogs/AlarmDialog.h"
#include "dialogs/ColorGrid.h"
#include "nav/ChartStore.h"
#include "nav/NavState.h"
#include "platform/QtColour.h"
#include "platform/Ui.h"
#include "support/ScriptedUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <gtest/gtest.h>

namespace
{

using platform::ModalResult;

// Each test gets a fresh scripted UI and a fresh preferences dialog. The fixture's members are
// built before SetUp runs, so the TearDown reset is also what keeps nav globals such as
// StandardPort, ComTimeZero and the chart store from leaking into the next test's dialog.
class GlobalDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetNavState(); }
    void TearDown() override { ResetNavState(); }

    // Declared before the dialog, so it is constructed first and destroyed last.
    platform::ScriptedUi ui;
    TGlobalDlg dialog;
};

TEST_F(GlobalDlgTest, OpensOnTideAndThePageButtonGoesRoundTheTenPages)
{
    // The dialog opens on page 3. Each press of the page button moves one page on, 4 through 9,
    // then wraps to 0, which makes ten pages. The tab bar tracks the page each time.
    EXPECT_EQ(dialog.PageIndex(), 3);
    for (int i : { 4, 5, 6, 7, 8, 9, 0 }) {
        dialog.SpeedButton1->click();
        EXPECT_EQ(dialog.PageIndex(), i);
        EXPECT_EQ(dialog.TabSet->currentIndex(), i);
    }
    // The link also runs the other way: choosing a tab moves the page.
    dialog.TabSet->setCurrentIndex(7);
    EXPECT_EQ(dialog.PageIndex(), 7);
}

TEST_F(GlobalDlgTest, OnlyLatLongAndUtmWgs84CanBeChosen)
{
    // All eight other grid and datum choices stay disabled.
    for (QRadioButton* b : { dialog.OSGridMode, dialog.UTMint1924, dialog.Bessel, dialog.Clarke1866,
             dialog.Clarke1880, dialog.Everest, dialog.Australian, dialog.WGS1972 })
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(dialog.LatLongMode->isEnabled());
    EXPECT_TRUE(dialog.WGS1984->isEnabled());
}

TEST_F(GlobalDlgTest, ColourPresets)
{
    // Each row gives a preset's combo item, the grid indices it must select, and whether it checks
    // the three FG layer switches.
    const struct {
        int item, background, foreground;
        bool layers;
    } presets[] = { { 0, 4, 15, false }, { 1, 0, 3, false }, { 2, 0, 15, false }, { 3, 15, 0, true } };
    for (const auto& p : presets) {
        // Each switch is set opposite to the expected result first, so the check proves that the
        // preset wrote it.
        dialog.TextColourFG->setChecked(!p.layers);
        dialog.Defaults->setCurrentIndex(p.item);
        dialog.DefaultsClick();
        EXPECT_EQ(dialog.GlobalColor->BackgroundIndex(), p.background) << p.item;
        EXPECT_EQ(dialog.GlobalColor->ForegroundIndex(), p.foreground) << p.item;
        for (QCheckBox* box : { dialog.TextColourFG, dialog.TrackColourFG, dialog.TideColourFG })
            EXPECT_EQ(box->isChecked(), p.layers) << p.item;
        EXPECT_FALSE(dialog.GlobalColor->isEnabled());
        // The disabled grid still shows the colours, the preset's among them:
        // each cell sampled at its top right, clear of the FG and BG marks.
        const QImage grid = dialog.GlobalColor->grab().toImage();
        // The grid is four cells square, and the minus one drops a border pixel. With a width of
        // 129 each cell is 32, so index 15 (column 3, row 3) is sampled at x = 3*32+28 = 124, y =
        // 3*32+3 = 99.
        const int cell = (grid.width() - 1) / 4;
        for (int index : { p.background, p.foreground }) {
            const QColor shown = grid.pixelColor((index % 4) * cell + cell - 4, (index / 4) * cell + 3);
            EXPECT_EQ(shown, platform::QColorFromBgr(GridColour(index))) << p.item << " cell " << index;
        }
    }
    // After the loop the last preset (item 3) is still in place: index 15 is 0xFFFFFF and index 0
    // is 0x000000 in the table below.
    EXPECT_EQ(dialog.GlobalColor->BackgroundColor(), 0xFFFFFFu);
    EXPECT_EQ(dialog.GlobalColor->ForegroundColor(), 0x000000u);

    // "Custom" enables the grid and clears the switches; pressed again it
    // disables the grid and leaves the colours.
    dialog.Defaults->setCurrentIndex(4);
    // Item 4 is "Custom".
    dialog.DefaultsClick();
    EXPECT_TRUE(dialog.GlobalColor->isEnabled());
    EXPECT_FALSE(dialog.TextColourFG->isChecked());
    dialog.GlobalColor->SetBackgroundIndex(12);
    // The second call keeps background 12 and foreground 0, both left over from preset 3 and the
    // manual change above.
    dialog.DefaultsClick();
    EXPECT_FALSE(dialog.GlobalColor->isEnabled());
    EXPECT_EQ(dialog.GlobalColor->BackgroundIndex(), 12);
    EXPECT_EQ(dialog.GlobalColor->ForegroundIndex(), 0);
}

TEST(ColorGrid, SixteenColoursByIndex)
{
    // The expected colours are listed in index order. An index outside 0–15 gives 0.
    const uint32_t expected[] = { 0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
        0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF };
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(GridColour(i), expected[i]) << i;
    EXPECT_EQ(GridColour(-1), 0u);
    EXPECT_EQ(GridColour(16), 0u);
}

TEST_F(GlobalDlgTest, SwitchesEnableTheirControls)
{
    // Each click toggles WP_auto. CapDist is disabled after the first click and enabled again
    // after the second.
    dialog.WP_auto->click();
    EXPECT_FALSE(dialog.CapDist->isEnabled());
    dialog.WP_auto->click();
    EXPECT_TRUE(dialog.CapDist->isEnabled());

    dialog.Voice->click();
    EXPECT_TRUE(dialog.Vfreq->isEnabled());

    dialog.NMEAOutputOn->setChecked(false);
    // setChecked does not emit clicked, so the handler is called by hand to apply the off state.
    dialog.NMEAOutputOnClick();
    for (QWidget* w : std::initializer_list<QWidget*> { dialog.sendAPB, dialog.sendXTE, dialog.sendHSC,
             dialog.SendBOD, dialog.Variation, dialog.CustomGroup })
        EXPECT_FALSE(w->isEnabled());
    dialog.NMEAOutputOn->click();
    EXPECT_TRUE(dialog.Variation->isEnabled());
    dialog.SendCustom->click();
    EXPECT_TRUE(dialog.CustomNMEA->isEnabled());

    // Repeat and reverse never stand together.
    dialog.RevRoute->setChecked(true);
    // Turning repeat on clears reverse, and clicking reverse while repeat is on leaves it
    // unchecked.
    dialog.RepRoute->click();
    EXPECT_FALSE(dialog.RevRoute->isChecked());
    dialog.RevRoute->click();
    EXPECT_FALSE(dialog.RevRoute->isChecked());
}

TEST_F(GlobalDlgTest, LogViewerIsChosenOnTheLogPage)
{
    // Page 5 holds the log settings. isVisibleTo is used because the dialog itself is never shown.
    QWidget* log = dialog.Page(5);
    EXPECT_TRUE(dialog.TBrowse->isVisibleTo(log));
    EXPECT_TRUE(dialog.BrowserPath->isVisibleTo(log));
    EXPECT_TRUE(dialog.BrowserPath->isEnabled());

    dialog.BrowserPath->setText("/usr/bin/less");
    // The answer is queued before the click. The request must carry the title and start from the
    // current path.
    ui.answerFile("/usr/bin/mousepad");
    dialog.TBrowse->click();
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    EXPECT_EQ(ui.fileRequests()[0].title, "Choose Text Log Viewer");
    EXPECT_EQ(ui.fileRequests()[0].fileName, "/usr/bin/less");
    EXPECT_EQ(dialog.BrowserPath->text(), "/usr/bin/mousepad");
    // A null answer stands for a cancelled file dialog, and the path stays as it was.
    ui.answerFile(std::nullopt);
    dialog.TBrowse->click();
    EXPECT_EQ(dialog.BrowserPath->text(), "/usr/bin/mousepad");
}

TEST_F(GlobalDlgTest, ManualTideEnablesItsControlsAndTheAtlasNameReturns)
{
    // StandardPort is a global that the dialog reads. Manual tide shows "?" in its place, and
    // switching back restores "Dover".
    StandardPort = "Dover";
    dialog.ManTide->click();
    for (QWidget* w : std::initializer_list<QWidget*> { dialog.Tset, dialog.TDrift, dialog.AvTide })
        EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(dialog.STDport->text(), "?");
    EXPECT_FALSE(dialog.NameLabel->isEnabled());
    dialog.ManTide->click();
    EXPECT_FALSE(dialog.AvTide->isEnabled());
    EXPECT_EQ(dialog.STDport->text(), "Dover");
    // The switch itself waits for OK.
    EXPECT_TRUE(ManualTideOff);
}

TEST_F(GlobalDlgTest, FieldsGoInAndComeBack)
{
    // Each field is set away from its default so that the round trip proves every control is
    // written and read back.
    TGlobalFields f;
    f.ForegroundIndex = 9;
    f.BackgroundIndex = 1;
    f.Defaults = 2;
    f.DistanceUnit = 2;
    f.KnAlways = false;
    f.PositionMode = 8;
    f.Deadband = 50;
    f.WP_auto = false;
    f.CapDist = 3;
    f.HWhour = 7;
    f.HWMin = 45;
    f.STDport = "?"; // with the manual tide in use
    f.Vspeed = 9;
    f.ManTide = true;
    f.Tset = 135;
    f.TDrift = 12;
    f.LatOffs = -300;
    f.LongOffs = 600;
    f.Cht2WGS84 = true;
    f.ALmode = true;
    f.ViewAngle = 45;
    f.KeepTextLog = true;
    f.LogParse = "@p:5,@t";
    f.KeepLog = false;
    f.PBspeed = 20;
    f.BrowserPath = "/home/jos\xC3\xA9/bin/viewer"; // a system name (UTF-8), shown as such
    f.Mspeed = 1;
    f.Mcourse = 1;
    f.Cpoints = "10";
    f.Lmask = "**********";
    f.TidePoints = "2";
    f.Wpoints = "3";
    f.Rpoints = "4";
    f.Lpoints = "5";
    f.AISNtargets = "6   Targets";
    f.Spoints = 70000;
    f.Enumber = 8;
    f.CountersEditable = false;
    f.NMEAOutputOn = true;
    f.sendAPB = false;
    f.Variation = 3;
    f.SendCustom = true;
    f.CustomNMEA = "$ECABC,@1";
    f.COMno = 4;
    f.Rate = 1;
    f.AutoLaunch = true;
    // With CountersEditable false, Spoints and its label are disabled. With ManTide true, Tset is
    // enabled.
    dialog.SetFields(f);
    EXPECT_EQ(dialog.Fields(), f);
    EXPECT_EQ(dialog.BrowserPath->text(), QString::fromUtf8("/home/jos\u00E9/bin/viewer"));
    EXPECT_FALSE(dialog.Spoints->isEnabled());
    EXPECT_FALSE(dialog.Label26->isEnabled());
    EXPECT_TRUE(dialog.Cht2WGS84->isEnabled());
    EXPECT_TRUE(dialog.Tset->isEnabled());
    // -1 (no combo selection) must also survive the round trip.
    f.DistanceUnit = -1;
    f.Rate = -1;
    dialog.SetFields(f);
    EXPECT_EQ(dialog.Fields(), f);
}

TEST_F(GlobalDlgTest, OkAndCancelWithTheFields)
{
    // Execute loads the fields into the dialog and runs it through the scripted modal answer. It
    // returns false on Cancel and leaves the fields alone. On Ok it copies the controls back to
    // the fields and to the settings, HeadUp among them.
    TGlobalSettings settings;
    TGlobalFields fields;
    fields.COMno = 3;
    ui.answerModal([](QDialog& d) {
        static_cast<TGlobalDlg&>(d).COMno->setValue(9);
        return ModalResult::Cancel;
    });
    EXPECT_FALSE(dialog.Execute(settings, fields));
    EXPECT_EQ(fields.COMno, 3);
    ui.answerModal([](QDialog& d) {
        auto& g = static_cast<TGlobalDlg&>(d);
        EXPECT_EQ(g.COMno->value(), 3);
        g.COMno->setValue(9);
        g.HeadUp->setChecked(true);
        return ModalResult::Ok;
    });
    EXPECT_TRUE(dialog.Execute(settings, fields));
    EXPECT_EQ(fields.COMno, 9);
    EXPECT_TRUE(settings.HeadUp);
}

TEST_F(GlobalDlgTest, TemplateWithoutPositionGetsOneOnOk)
{
    // A template with no position gets "@p:5," put in front and a warning message.
    dialog.LogParse->setText("@t,@d");
    dialog.OKBtnClick();
    EXPECT_EQ(dialog.LogParse->text(), "@p:5,@t,@d");
    EXPECT_EQ(ui.messages(),
        std::vector<std::string> { "You omitted position from the log format - it will be added!" });
    EXPECT_EQ(ui.shown().back().kind, "message:warning");

    // The expander takes "@P" as a position too; it once got a second one.
    ui.clear();
    // "@P" counts as a position, so nothing is added and no message is shown.
    dialog.LogParse->setText("@P:4,@d");
    dialog.OKBtnClick();
    EXPECT_EQ(dialog.LogParse->text(), "@P:4,@d");
    EXPECT_TRUE(ui.messages().empty());

    // No check while the last "COM" sentence carried no time.
    ComTimeZero = true;
    dialog.LogParse->setText("@t");
    dialog.OKBtnClick();
    EXPECT_EQ(dialog.LogParse->text(), "@t");
}

TEST_F(GlobalDlgTest, ChartShiftMovesTheChartKeepsPenUpsAndZeroesTheOffsetsUnlessRefused)
{
    // Chart points are numbered from 1, and point 2 is a pen-up marker that the shift must leave
    // untouched. The offsets are spin units of 1/60000°, so 600 is 0.01° and -300 is -0.005°.
    ClearChartStore();
    ChartPointCount = 3;
    ChartPoints[1] = { rtl::Real6(250.0), rtl::Real6(1.0) }; // line type 1
    ChartPoints[2] = PenUpPoint;
    ChartPoints[3] = { rtl::Real6(50.5), rtl::Real6(1.5) };
    WaypointDbCount = 1;
    WaypointDbPoints[1] = { 50.0, 1.0 };
    dialog.LatOffs->setValue(600); // 0.01°
    dialog.LongOffs->setValue(-300); // -0.005°
    // Answering No to the first question edits nothing and keeps the offsets.
    ui.answerNo();
    dialog.Cht2WGS84Click();
    EXPECT_EQ(ui.messages(), std::vector<std::string> { "No changes were made." });
    EXPECT_DOUBLE_EQ(ChartPoints[1].lat.value(), 250.0);
    EXPECT_EQ(dialog.LatOffs->value(), 600);

    ui.clear();
    // Yes to editing the chart, then No to the waypoint question. Latitudes drop by 0.01 (250.0 to
    // 249.99, 50.5 to 50.49), longitude goes from 1.0 to 0.995, and both offsets plus
    // ChartOffsetLat return to zero.
    ui.answerYes();
    ui.answerNo(); // not the waypoints
    dialog.Cht2WGS84Click();
    EXPECT_NEAR(ChartPoints[1].lat.value(), 249.99, 1e-9);
    EXPECT_NEAR(ChartPoints[1].lon.value(), 0.995, 1e-9);
    EXPECT_EQ(ChartPoints[2], PenUpPoint);
    EXPECT_NEAR(ChartPoints[3].lat.value(), 50.49, 1e-9);
    EXPECT_DOUBLE_EQ(WaypointDbPoints[1].lat, 50.0);
    EXPECT_EQ(dialog.LatOffs->value(), 0);
    EXPECT_EQ(dialog.LongOffs->value(), 0);
    EXPECT_EQ(ChartOffsetLat, 0.0);
    EXPECT_EQ(ui.messages(),
        std::vector<std::string> {
            "Done - Click OK to redraw chart. Save the chart to update files on disk" });
    const std::vector<std::string> questions = { ui.shown()[0].text, ui.shown()[1].text };
    EXPECT_EQ(questions[0], "This will edit the chart! - Are you sure?");
    EXPECT_EQ(questions[1], "Do you want to process the chart waypoints too?");

    ui.clear();
    dialog.LatOffs->setValue(600);
    // Two Yes answers also shift the waypoint database: 50.0 becomes 49.99.
    ui.answerYes(2);
    dialog.Cht2WGS84Click();
    EXPECT_DOUBLE_EQ(WaypointDbPoints[1].lat, 49.99);
}

TEST_F(GlobalDlgTest, AverageButtonFillsSetAndDriftOrSaysWhy)
{
    // With no tide stations and no route the button reports an error and leaves Tset at 45.
    dialog.Tset->setValue(45);
    dialog.AvTideClick();
    EXPECT_EQ(ui.messages(), std::vector<std::string> { "No tidal atlas or no route! Enter manual values." });
    EXPECT_EQ(ui.shown().back().kind, "message:error");
    EXPECT_EQ(dialog.Tset->value(), 45);

    // This sets up one route point a degree north and one tide station at the current position,
    // with the same stream of 270° and 23 in every hour.
    CosLat = 1.0;
    CurLat = 50.0;
    CurLon = 1.0;
    RouteCount = 1;
    ActiveWaypoint = 1;
    RoutePoints[1] = { 51.0, 1.0 };
    TideStationCount = 1;
    TideStations[1] = { rtl::Real6(50.0), rtl::Real6(1.0) };
    for (int hour = 1; hour <= kTideHours; ++hour)
        TideStreams[1][hour] = TideFlow { 270, 23 };
    ui.clear();
    // Half an hour to the waypoint is under the one-hour minimum, so both fields are zeroed and
    // the message is shown.
    HoursToWaypoint = 0.5;
    dialog.AvTideClick();
    EXPECT_EQ(ui.messages(),
        std::vector<std::string> { "Less than 1 hr to WP. Use nearest tide or enter manual values !" });
    EXPECT_EQ(dialog.Tset->value(), 0);
    EXPECT_EQ(dialog.TDrift->value(), 0);

    ui.clear();
    // Over five hours of a constant stream the average is that stream: 270 and 23.
    HoursToWaypoint = 5;
    dialog.AvTideClick();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(dialog.Tset->value(), 270);
    EXPECT_EQ(dialog.TDrift->value(), 23);
}

TEST(AlarmDialog, CancelLeavesTheFieldsAndTheClockOkWritesThemBack)
{
    platform::ScriptedUi ui;
    TAlarmDialog dialog;
    TAlarmSettings settings;
    // The second value is FixSecs and the third is FixDeciSecs. The callback checks that the
    // dialog loaded 5 before changing FixSecs to 30 and the UTC clock to off.
    TAlarmFields fields { 1, 1, 5, 2, 3, 4 };
    const auto change = [](QDialog& d) {
        auto& a = static_cast<TAlarmDialog&>(d);
        EXPECT_EQ(a.FixDeciSecs->value(), 5);
        a.FixSecs->setValue(30);
        a.UTCClock->setChecked(false);
    };
    ui.answerModal([&](QDialog& d) {
        change(d);
        return ModalResult::Cancel;
    });
    // On Cancel neither the fields nor settings.UTCClock change.
    EXPECT_FALSE(dialog.Execute(settings, fields));
    EXPECT_EQ(fields, (TAlarmFields { 1, 1, 5, 2, 3, 4 }));
    EXPECT_TRUE(settings.UTCClock);
    ui.answerModal([&](QDialog& d) {
        change(d);
        return ModalResult::Ok;
    });
    // On Ok only FixSecs changes in the fields (1 to 30), and the clock setting is written back as
    // off.
    EXPECT_TRUE(dialog.Execute(settings, fields));
    EXPECT_EQ(fields, (TAlarmFields { 1, 30, 5, 2, 3, 4 }));
    EXPECT_FALSE(settings.UTCClock);
}

} // namespace
