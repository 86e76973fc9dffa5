// AIS end to end: sentences of a busy harbour go into a pseudo-terminal that
// stands in for COM4, through the serial component, the assembly and the
// target table, and what the navigator reads is the text of the "AIS Target
// Data" window.

#include "MainFormFixture.h"

#include "chartwin/Childwin.h"
#include "chartwin/ViewList.h"
#include "dialogs/AISInfo.h"
#include "nav/LocalClock.h"
#include "nav/NmeaDecode.h"
#include "nav/NmeaTemplate.h"
#include "platform/QtTimer.h"
#include "support/AisSentences.h"
#include "support/ShownText.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolButton>
#include <QWindow>
#include <filesystem>
#include <fstream>

namespace
{

using kvtest::AivdmFragments;
using kvtest::AivdmSentence;
using kvtest::PositionReportPayload;
using kvtest::StaticDataPayload;

// The own vessel's position: 50 48.000 N, 1 18.000 W.
constexpr double kOwnLat = 50.8;
constexpr double kOwnLonEast = -1.3;

// The most memory the process has held so far, in kB (/proc/self/status).
long PeakResidentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

class AisPtyTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        SetLocalClock([this] { return clock; });
        receiver.MapAs(4);
        WriteConfig("zudeve.cfg", [] {
            ComPort = 4;
            BaudRate = 4800;
            FixIntervalMs = 3600000;
        });
        Start();
        MainForm->SecsTimer->setEnabled(false);
        MainForm->show();
        view = MainForm->CreateChartView("harbour");
        ASSERT_TRUE(view->FIsAisView);
        view->ShowAIS->click(); // targets on, data window shown
        ASSERT_TRUE(AISInfo->isVisible());
        MainForm->NMEAServerOnOffClick();
        ASSERT_TRUE(NmeaOpen);
        const std::string body = "$GPGGA,100000,5048.000,N,00118.000,W,1,08,1.0,10.0,M,47.0,M,,";
        ASSERT_EQ(FixThrough(receiver, body + NmeaChecksum(body, 2), 0), "");
        ASSERT_NEAR(CurLat, kOwnLat, 1e-9);
    }
    void TearDown() override
    {
        SetLocalClock({});
        MainFormTest::TearDown();
    }

    // Bytes in at the port; true once `taken` holds.
    bool Receive(const std::vector<std::string>& sentences, const std::function<bool()>& taken)
    {
        std::string bytes;
        for (const std::string& s : sentences)
            bytes += s + "\r\n";
        receiver.Write(bytes);
        return kvtest::WaitFor(taken);
    }
    static bool InTable(int32_t mmsi)
    {
        for (int i = 1; i <= AisTargetCount; ++i)
            if (AisTargets[i].mmsi == mmsi)
                return true;
        return false;
    }
    // A report from `nm` nautical miles north of the own vessel.
    static std::string ReportNorth(int32_t mmsi, double nm)
    {
        return AivdmSentence(PositionReportPayload(mmsi, kOwnLat + nm / 60.0, kOwnLonEast));
    }
    // The data window as the views leave it after a redraw.
    std::string DataWindow() const
    {
        MainForm->RefreshAllViews();
        return AISInfo->Memo1->toPlainText().toStdString();
    }

    LocalDateTime clock { 2026, 12, 7, 10, 0, 0, 0 };
    kvtest::PtyPair receiver;
    TMDIChild* view = nullptr;
};

// A ship at anchor close by, heard 30 s ago, and 59 ships farther out heard
// since: the table is full. A newcomer nearer than the farthest takes that
// one's place; the ship close by stays in the table and in the data window.
TEST_F(AisPtyTest, FullTableKeepsTheNearSelectedVesselWhenANewcomerIsHeard)
{
    ASSERT_TRUE(Receive({ ReportNorth(235000100, 0.1) }, [] { return AisTargetCount == 1; }));
    clock.second = 30;
    std::vector<std::string> harbour;
    for (int i = 1; i <= 59; ++i)
        harbour.push_back(ReportNorth(235000100 + i, 1.0 + i * 0.08)); // out to 5.72 nm
    ASSERT_TRUE(Receive(harbour, [] { return AisTargetCount == 60; }));
    std::string shown = DataWindow();
    ASSERT_NE(shown.find("Target 1 of 60\n"), std::string::npos) << shown;
    ASSERT_NE(shown.find("MMSI - 235000100\n"), std::string::npos) << shown;

    clock.second = 31;
    ASSERT_TRUE(Receive({ ReportNorth(235000999, 5.0) }, [] { return InTable(235000999); }));
    shown = DataWindow();
    EXPECT_NE(shown.find("Target 1 of 60\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("MMSI - 235000100\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\nRange 0.1 Nm\n"), std::string::npos) << shown;
    EXPECT_TRUE(InTable(235000100));
    EXPECT_FALSE(InTable(235000159)) << "the farthest gave way";

    // One farther than every other is left out.
    clock.second = 32;
    receiver.Write(ReportNorth(235000998, 8.0) + "\r\n" + ReportNorth(235000997, 0.5) + "\r\n");
    ASSERT_TRUE(kvtest::WaitFor([] { return InTable(235000997); }));
    EXPECT_FALSE(InTable(235000998));
    EXPECT_TRUE(InTable(235000999));
    shown = DataWindow();
    EXPECT_NE(shown.find("MMSI - 235000100\n"), std::string::npos) << shown;
}

// Two ships send their static data at once, one on each channel under the
// same sequential id, and a third ship's report comes between the parts:
// each ship shows its own name and destination.
TEST_F(AisPtyTest, StaticDataSentAtOnceOnBothChannelsStayWithTheirShips)
{
    ASSERT_TRUE(Receive(
        { ReportNorth(235000006, 0.2), ReportNorth(235000007, 0.4) }, [] { return AisTargetCount == 2; }));
    const auto f = AivdmFragments(
        StaticDataPayload(235000006, "FAIR WIND", "FFFF", 70, 65, "FFFFFFFFFFFFFFFFFFFF"), 2, "3", "A");
    const auto g = AivdmFragments(
        StaticDataPayload(235000007, "GOOD HOPE", "GGGG", 70, 65, "GGGGGGGGGGGGGGGGGGGG"), 2, "3", "B");
    ASSERT_TRUE(Receive({ f[0], g[0], ReportNorth(235000008, 0.6), f[1], g[1] },
        [] { return AisTargetCount == 3 && AisTargets[2].messageType == 5; }));

    std::string shown = DataWindow(); // the nearest: the first ship
    EXPECT_NE(shown.find("MMSI - 235000006\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\nName FAIR WIND\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\nDestination FFFFFFFFFFFFFFFFFFFF\n"), std::string::npos) << shown;

    view->HighlightNearest1->trigger(); // step through the targets by hand
    AISInfo->TgtNumUp->click();
    shown = DataWindow();
    EXPECT_NE(shown.find("MMSI - 235000007\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\nName GOOD HOPE\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\nDestination GGGGGGGGGGGGGGGGGGGG\n"), std::string::npos) << shown;

    AISInfo->TgtNumUp->click();
    shown = DataWindow();
    EXPECT_NE(shown.find("MMSI - 235000008\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\nRange 0.6 Nm\n"), std::string::npos) << shown;
}

// A report whose payload was damaged after its checksum was worked out (here
// it puts a ship that was never there on the own vessel) is dropped, and
// counted, the same whether it comes in at the port or out of a played-back
// log: the navigator sees only the ship that was there.
TEST_F(AisPtyTest, ADamagedLineIsDroppedFromAPlayedBackLogAsFromThePort)
{
    const std::string heard = ReportNorth(235100001, 0.2);
    const std::string sent = ReportNorth(235100002, 1.0);
    std::string damaged = AivdmSentence(PositionReportPayload(235100002, kOwnLat, kOwnLonEast));
    damaged.replace(damaged.size() - 2, 2, sent.substr(sent.size() - 2));
    ASSERT_FALSE(nav::NmeaChecksumOk(damaged));

    ASSERT_TRUE(Receive({ damaged, heard }, [] { return AisTargetCount == 1; }));
    EXPECT_EQ(MainForm->DroppedNmeaLines, 1u);
    std::string shown = DataWindow();
    EXPECT_NE(shown.find("Target 1 of 1\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("MMSI - 235100001\n"), std::string::npos) << shown;

    // The day's log holds what was taken; a copy of it damaged on the disk
    // plays back as the port gave it.
    ui.answerYes();
    MainForm->NMEAServerOnOffClick();
    ASSERT_FALSE(NmeaOpen);
    const std::string log = dir.write("damaged.AIS",
        "AIS Log Date : 07-12-26\r\n$GPGGA,100000,5048.000,N,00118.000,W,1,08,1.0,10.0,M,47.0,M,,*6B\r\n"
            + damaged + "\r\n" + heard + "\r\n");
    ui.answerFile(log);
    MainForm->PlayAISlog->click();
    ASSERT_TRUE(AisPlayback);
    for (int tick = 0; AisPlayback && tick < 10; ++tick)
        emit MainForm->AISplayTime->timeout();
    ASSERT_FALSE(AisPlayback);
    EXPECT_EQ(MainForm->DroppedNmeaLines, 2u);
    EXPECT_EQ(AisTargetCount, 1);
    shown = DataWindow();
    EXPECT_NE(shown.find("Target 1 of 1\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("MMSI - 235100001\n"), std::string::npos) << shown;
}

// With raw NMEA shown, lines holding markup come in at the port and out of a
// played-back log. The status line shows each as it stands at the height of
// one line, and "<img src=/dev/zero>" reads nothing: the program's memory
// stays where it was (reading /dev/zero as a picture took 2.5 GB a second).
TEST_F(AisPtyTest, MarkupInALineIsShownAsTextOnTheStatusLineAndReadsNothing)
{
    const std::vector<std::string> lines
        = { "!AIVDM,1,1,,A,<img src=/dev/zero>,0", "!AIVDM,1,1,,A,<b>BOLD</b>,0",
              AivdmSentence("<h1>0000000000000000000"), ReportNorth(235200001, 0.3) };
    std::filesystem::create_directories(LogsFolder); // the day's AIS log takes each line
    MainForm->ShowNMEA->setChecked(true);
    MainForm->StatusLine->setText("!AIVDM");
    // On a desktop the window manager takes the window first.
    ASSERT_TRUE(kvtest::WaitFor([] { return MainForm->windowHandle()->isExposed(); }));
    QCoreApplication::processEvents();
    const int barHeight = MainForm->statusBar()->height();
    const long peakKb = PeakResidentKb();
    ASSERT_GT(peakKb, 0);
    // Shown, laid out and drawn as the window manager has the window.
    auto shownAsText = [this, barHeight, peakKb](const std::string& line) {
        QCoreApplication::processEvents();
        MainForm->repaint();
        EXPECT_EQ(kvtest::ShownText(*MainForm->StatusLine), line);
        EXPECT_EQ(MainForm->statusBar()->height(), barHeight);
        EXPECT_LT(PeakResidentKb() - peakKb, 200 * 1024) << "kB more at the most";
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        ASSERT_TRUE(Receive({ line }, [&line] { return ls(MainForm->StatusLine->text()) == line; }))
            << ls(MainForm->StatusLine->text());
        shownAsText(line);
    }
    EXPECT_EQ(AisTargetCount, 1);

    ui.answerYes();
    MainForm->NMEAServerOnOffClick();
    ASSERT_FALSE(NmeaOpen);
    std::string log = "AIS Log Date : 07-12-26\r\n";
    for (const std::string& line : lines)
        log += line + "\r\n";
    ui.answerFile(dir.write("markup.AIS", log));
    MainForm->PlayAISlog->click();
    ASSERT_TRUE(AisPlayback);
    emit MainForm->AISplayTime->timeout(); // the header
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        emit MainForm->AISplayTime->timeout();
        shownAsText(line);
    }
}

} // namespace
