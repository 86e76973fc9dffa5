// The day's logs when the PC's date changes while korvex runs: midnight
// passing, a clock set right days after a start on a flat clock battery, a
// clock stepped back across midnight or by an hour. A track log of the new
// date already on disk is resumed and this run's fixes follow it; the text
// and AIS logs of that date are appended to, never replaced.
//
// Once with the program's clock seam, and once end to end in a child
// process whose clock libfaketime reads from a file the test rewrites while
// the program runs, with the sentences coming in at a pseudo-terminal.

#include "MainFormFixture.h"

#include "nav/DailyLogs.h"
#include "nav/LocalClock.h"
#include "nav/NmeaTemplate.h"
#include "nav/TrackLog.h"
#include "platform/QtTimer.h"
#include "rtl/TextFile.h"
#include "support/AisSentences.h"
#include "support/ChildProcess.h"
#include "support/PtyPair.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <cstdlib>
#include <filesystem>

namespace
{

// The PC's clock through the program's seam: a day of December 2026.
LocalDateTime gNow;

void SetClock(int day, int hour, int minute = 0)
{
    gNow = LocalDateTime {};
    gNow.year = 2026;
    gNow.month = 12;
    gNow.day = day;
    gNow.hour = hour;
    gNow.minute = minute;
}

struct Place {
    double lat, lon; // degrees, west positive
};

// The records in use of a track log image; the track in memory stays as
// it is.
std::vector<Place> TrackOf(const std::string& image)
{
    const auto records = LogRecords;
    const int16_t count = LogCount;
    DecodeTrackLog(image);
    std::vector<Place> places;
    for (int i = 1; i <= LogCount; ++i)
        places.push_back({ double(LogRecords[i].lat), double(LogRecords[i].lon) });
    LogRecords = records;
    LogCount = count;
    return places;
}

// A track log image holding `places`, as an earlier run left it; the track
// in memory is left empty.
std::string TrackImage(const std::vector<Place>& places)
{
    LogCount = 0;
    for (const Place& p : places)
        LogRecords[++LogCount] = LogRecord { rtl::Real6(p.lat), rtl::Real6(p.lon), rtl::Real6(420.0) };
    std::string image = EncodeTrackLog();
    LogRecords.fill(LogRecord {});
    LogCount = 0;
    return image;
}

void ExpectTrack(const std::string& image, const std::vector<Place>& expected, const std::string& name)
{
    const std::vector<Place> track = TrackOf(image);
    ASSERT_EQ(track.size(), expected.size()) << name;
    for (std::size_t i = 0; i < track.size(); ++i) {
        EXPECT_NEAR(track[i].lat, expected[i].lat, 1e-9) << name << " record " << i + 1;
        EXPECT_NEAR(track[i].lon, expected[i].lon, 1e-9) << name << " record " << i + 1;
    }
}

const std::string kTemplate = "@f,@d,@t,@p:4";
// That morning's earlier run on 7 December: two records and an AIS line.
const std::string kMorningText = "Log Date : 07-12-26\r\n" + kTemplate
    + "\r\n00001,07-12-26,070000,5000.0000,N,00110.0000,W\r\n"
      "00002,07-12-26,070100,5000.1000,N,00110.0000,W\r\n";
const std::string kMorningAis
    = "AIS Log Date : 07-12-26\r\n!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r\n";
const std::vector<Place> kMorningTrack = { { 50.0, 1.1 }, { 50.001, 1.1 }, { 50.002, 1.1 } };

class MainFixLogDateTest : public MainFormTest
{
protected:
    void TearDown() override
    {
        SetLocalClock({});
        MainFormTest::TearDown();
    }

    // The logs of that morning's earlier run, and a configuration that
    // writes a text log record at every fix under kTemplate.
    void PrepareMorning()
    {
        dir.makeFolder("logs");
        dir.write("logs/07-12-26.log", TrackImage(kMorningTrack));
        dir.write("logs/07-12-26.txt", kMorningText);
        dir.write("logs/07-12-26.AIS", kMorningAis);
        WriteConfig("zudeve.cfg", [] {
            ComPort = 4;
            BaudRate = 4800;
            FixIntervalMs = 3600000;
            TextLogOn = true;
            NmeaLogTemplate = kTemplate;
        });
    }

    static void Fix(double lat, double lon)
    {
        FixStatus = "$GPGGA";
        CurLat = lat;
        CurLon = lon;
        MainForm->FixBtnClick();
    }

    // The text log's record lines after its two header lines.
    std::vector<std::string> Records(const std::string& name)
    {
        const auto lines = rtl::ReadAllLines(dir.file("logs/" + name), { "text log", 1 << 24 });
        if (!lines || lines->size() < 2)
            return {};
        return { lines->begin() + 2, lines->end() };
    }
};

TEST_F(MainFixLogDateTest, DayChangeResumesThatDaysTrackLogInsteadOfWritingOverIt)
{
    PrepareMorning();
    // Started with the clock three days behind: the logs of 4 December.
    SetClock(4, 10);
    SetLocalClock([] { return gNow; });
    Start();
    MainForm->SecsTimer->setEnabled(false);
    ASSERT_EQ(LogsFolder, app + "logs/");
    EXPECT_EQ(LogBaseName, "04-12-26");
    Fix(50.1, 1.0);
    ExpectTrack(dir.read("logs/04-12-26.log"), { { 50.1, 1.0 } }, "4 December");

    // The clock set right: that morning's track goes on with this fix, its
    // text and AIS logs are taken up where they ended.
    SetClock(7, 10);
    Fix(50.2, 1.0);
    ExpectTrack(dir.read("logs/07-12-26.log"),
        { kMorningTrack[0], kMorningTrack[1], kMorningTrack[2], { 50.2, 1.0 } }, "7 December");
    ExpectTrack(dir.read("logs/04-12-26.log"), { { 50.1, 1.0 } }, "4 December kept");
    EXPECT_EQ(LogBaseName, "07-12-26");
    EXPECT_EQ(dir.read("logs/07-12-26.txt").substr(0, kMorningText.size()), kMorningText);
    std::vector<std::string> records = Records("07-12-26.txt");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2].substr(0, 15), "00003,07-12-26,");
    EXPECT_EQ(Records("04-12-26.txt").size(), 1u);
    EXPECT_EQ(dir.read("logs/07-12-26.AIS"), kMorningAis);

    // Back by an hour within the day: nothing but the time changes.
    SetClock(7, 9);
    Fix(50.3, 1.0);
    EXPECT_EQ(TrackOf(dir.read("logs/07-12-26.log")).size(), 5u);
    EXPECT_EQ(Records("07-12-26.txt").size(), 4u);

    // On past midnight, then back across it: the new day's logs are made,
    // and the evening's are taken up again, each day keeping its own.
    SetClock(8, 0, 5);
    Fix(50.4, 1.0);
    EXPECT_EQ(TrackOf(dir.read("logs/08-12-26.log")).size(), 6u); // the track goes on
    EXPECT_EQ(Records("08-12-26.txt").size(), 1u);
    SetClock(7, 23, 55);
    Fix(50.5, 1.0);
    const std::vector<Place> track = TrackOf(dir.read("logs/07-12-26.log"));
    ASSERT_EQ(track.size(), 6u);
    EXPECT_NEAR(track[4].lat, 50.3, 1e-9);
    EXPECT_NEAR(track[5].lat, 50.5, 1e-9);
    EXPECT_EQ(TrackOf(dir.read("logs/08-12-26.log")).size(), 6u);
    records = Records("07-12-26.txt");
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[4].substr(0, 5), "00005");
}

// "$GPGGA,<time>,<lat>,N,<lon>,W,..." with its checksum.
std::string Gga(const std::string& time, const std::string& lat, const std::string& lonWest)
{
    const std::string body = "GPGGA," + time + "," + lat + ",N," + lonWest + ",W,1,08,1.0,10.0,M,47.0,M,,";
    return "$" + body + NmeaChecksum(body, 1);
}

// libfaketime reads the time from the file at every clock call; the
// monotonic clock, which the toolkit's timers run on, stays real. The file
// is replaced whole, so that no thread of the program reads it half written.
void SetPcClock(const std::string& file, const std::string& when)
{
    kvtest::WriteBytes(file + ".new", "@" + when + "\n");
    std::filesystem::rename(file + ".new", file);
}

TEST_F(MainFixLogDateTest, PcDateChangedWhileRunningEndToEnd)
{
    if (!kvtest::InTestChild()) {
#ifdef KV_LIBFAKETIME
        kvtest::TempDir clock;
        const std::string file = clock.file("now.txt");
        SetPcClock(file, "2026-12-04 10:00:00");
        std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
        // The sanitizer's runtime is then not the first library loaded.
        asan += (asan.empty() ? "" : ":") + std::string("verify_asan_link_order=0");
        const kvtest::ChildRun child = kvtest::RunTestInChild({ "LD_PRELOAD=" KV_LIBFAKETIME,
            "FAKETIME_TIMESTAMP_FILE=" + file, "FAKETIME_NO_CACHE=1", "FAKETIME_DONT_FAKE_MONOTONIC=1",
            "NO_FAKE_STAT=1", "ASAN_OPTIONS=" + asan, "KV_CLOCK_FILE=" + file });
        EXPECT_TRUE(child.passed) << child.output;
        return;
#else
        GTEST_SKIP() << "libfaketime is not installed (scripts/install-deps.sh)";
#endif
    }
    const std::string clockFile = std::getenv("KV_CLOCK_FILE");
    PrepareMorning();
    kvtest::PtyPair gps;
    gps.MapAs(4);
    Start();
    MainForm->SecsTimer->setEnabled(false);
    // The PC's date as the program and the toolkit read it.
    ASSERT_EQ(TodayLogDateText(), "04-12-26");
    ASSERT_EQ(QDateTime::currentDateTime().date(), QDate(2026, 12, 4));
    EXPECT_EQ(LogBaseName, "04-12-26");
    MainForm->CreateChartView("harbour"); // sentences make fixes while a view is open
    MainForm->NMEAServerOnOffClick();
    ASSERT_TRUE(NmeaOpen);
    MainForm->FixTimer->setEnabled(false);
    const std::string vessel = kvtest::AivdmSentence(kvtest::PositionReportPayload(235009001, 50.805, -1.32));
    // The receiver's own time is the true time and goes on a second a fix,
    // whatever the PC's clock is set to.

    EXPECT_EQ(FixThrough(gps, Gga("100000", "5006.000", "00100.000"), 0), "");
    ExpectTrack(dir.read("logs/04-12-26.log"), { { 50.1, 1.0 } }, "4 December");

    // The clock set right while the program runs.
    SetPcClock(clockFile, "2026-12-07 10:00:00");
    gps.Write(vessel + "\r\n");
    EXPECT_EQ(FixThrough(gps, Gga("100001", "5012.000", "00100.000"), 0), "");
    ASSERT_EQ(QDateTime::currentDateTime().date(), QDate(2026, 12, 7));
    ExpectTrack(dir.read("logs/07-12-26.log"),
        { kMorningTrack[0], kMorningTrack[1], kMorningTrack[2], { 50.2, 1.0 } }, "7 December");
    ExpectTrack(dir.read("logs/04-12-26.log"), { { 50.1, 1.0 } }, "4 December kept");
    EXPECT_EQ(dir.read("logs/07-12-26.txt").substr(0, kMorningText.size()), kMorningText);
    EXPECT_EQ(Records("07-12-26.txt").size(), 3u);

    // Past midnight and back across it.
    SetPcClock(clockFile, "2026-12-08 00:05:00");
    EXPECT_EQ(FixThrough(gps, Gga("100002", "5018.000", "00100.000"), 0), "");
    SetPcClock(clockFile, "2026-12-07 23:55:00");
    gps.Write(vessel + "\r\n");
    EXPECT_EQ(FixThrough(gps, Gga("100003", "5024.000", "00100.000"), 0), "");
    // Back by an hour: nothing but the time changes.
    SetPcClock(clockFile, "2026-12-07 22:55:00");
    EXPECT_EQ(FixThrough(gps, Gga("100004", "5030.000", "00100.000"), 0), "");

    ExpectTrack(dir.read("logs/07-12-26.log"),
        { kMorningTrack[0], kMorningTrack[1], kMorningTrack[2], { 50.2, 1.0 }, { 50.4, 1.0 }, { 50.5, 1.0 } },
        "7 December at the end");
    EXPECT_EQ(TrackOf(dir.read("logs/08-12-26.log")).size(), 5u);
    const std::vector<std::string> records = Records("07-12-26.txt");
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[4].substr(0, 15), "00005,07-12-26,");
    // The AIS lines heard on the 7th went on after the morning's; the other
    // days heard none.
    const std::string ais = dir.read("logs/07-12-26.AIS");
    EXPECT_EQ(ais.substr(0, kMorningAis.size()), kMorningAis);
    EXPECT_NE(ais.find(vessel + "\r\n", kMorningAis.size()), std::string::npos) << ais;
    EXPECT_EQ(dir.read("logs/04-12-26.AIS"), "AIS Log Date : 04-12-26\r\n");
    EXPECT_EQ(dir.read("logs/08-12-26.AIS"), "AIS Log Date : 08-12-26\r\n");
}

} // namespace
