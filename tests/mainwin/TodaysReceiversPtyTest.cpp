// The receivers sold today, end to end: their sentences go into a
// pseudo-terminal that stands in for COM4, the shown main window takes each
// fix at a tick, and the autopilot sentences come back out of the same
// port. A multi-system or Galileo receiver, an RTK survey receiver and a
// multiplexer that puts a blank after the checksum are navigated by as a
// GPS receiver is; a 10 Hz receiver whose clock runs ahead of the PC's gives
// the speed the boat makes. As a boat's PC lives: a receiver that stops while
// the AIS goes on, two receivers on one multiplexer, and the program stopped
// (a laptop's sleep) while its receiver goes on.

#include "MainFormFixture.h"

#include "nav/LocalClock.h"
#include "nav/NavState.h"
#include "nav/NmeaDecode.h"
#include "nav/NmeaTemplate.h"
#include "nav/TextLog.h"
#include "nav/TrackLog.h"
#include "platform/QtColour.h"
#include "platform/QtText.h"
#include "platform/QtTimer.h"
#include "support/AisSentences.h"
#include "support/ChildProcess.h"
#include "support/PtyPair.h"
#include "support/QtWait.h"
#include "support/SentenceCheck.h"

#include <QApplication>
#include <QLabel>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <thread>

namespace
{

// The receiver's own satellites in view: no fix.
std::string Gsv()
{
    const std::string body = "$GPGSV,3,1,12,02,71,255,44,05,12,040,35,12,47,300,42,13,24,062,38";
    return body + NmeaChecksum(body, 2);
}

// An RMC sentence (12 knots, 005°, 13 December 2026) with its checksum.
std::string Rmc(const std::string& time, const std::string& lat, const std::string& lonWest)
{
    const std::string body = "$GPRMC," + time + ",A," + lat + ",N," + lonWest + ",W,12.0,005.0,131226,,";
    return body + NmeaChecksum(body, 2);
}

// A GGA sentence with its checksum.
std::string Gga(const std::string& talker, const std::string& time, const std::string& lat,
    const std::string& lonWest, char quality)
{
    const std::string body = "$" + talker + "GGA," + time + "," + lat + ",N," + lonWest + ",W," + quality
        + ",08,1.0,10.0,M,47.0,M,,";
    return body + NmeaChecksum(body, 2);
}

// The survey log's records (the lines after its two header lines), each
// split into its fields.
std::vector<std::vector<std::string>> TextLogRecords(const std::string& text)
{
    std::vector<std::vector<std::string>> records;
    int line = 0;
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        if (++line > 2)
            records.push_back(CommaFields(text.substr(at, end - at)));
    return records;
}

// Fields of a survey log record under the default template
// "@f,@d,@t,@p:4,@q,@c,@s,@v,@x,@y".
constexpr std::size_t kQualityField = 7;
constexpr std::size_t kSpeedField = 9;

class TodaysReceiversPtyTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        SetLocalClock([] { return LocalDateTime { 2026, 12, 13, 12, 0, 0, 0 }; });
    }

    void TearDown() override
    {
        MainFormTest::TearDown();
        SetLocalClock({});
    }

    // The time that passes is the test's: `steady` seconds.
    void UseTestSteadyClock()
    {
        SetSteadyClock([this] { return steady; });
    }

    // The program on a shown main window with a chart view, the receiver
    // and autopilot on COM4 (mapped by the caller; XTE, APB, HSC and BOD
    // sent), a survey log record at every fix, and the route of one waypoint
    // 6' north of 50° N 1° W. The fix timer is left to the test.
    void StartWithReceiverAndAutopilot(int averageN)
    {
        FreeProgramForms();
        std::filesystem::remove_all(app + "logs");
        dir.makeFolder("logs");
        WriteAutopilotConfig([&] {
            TextLogOn = true;
            AverageN = static_cast<int16_t>(averageN);
        });
        Start();
        MainForm->SecsTimer->setEnabled(false);
        MainForm->show();
        QApplication::setActiveWindow(MainForm);
        MainForm->CreateChartView("harbour");
        MainForm->NMEAServerOnOffClick();
        ASSERT_TRUE(NmeaOpen);
        FollowOneWaypointNorth();
        OutHSC = OutBOD = true;
        UtcHourOffset = 0;
    }

    // The bytes of one line from the receiver; once the input has taken
    // `sentence` from them the fix tick runs, and what the autopilot gets is
    // returned (everything that comes until 80 ms pass without a byte).
    std::string Tick(kvtest::PtyPair& port, const std::string& bytes, const std::string& sentence)
    {
        port.Write(bytes);
        if (!kvtest::WaitFor([&] { return LastSentence == sentence; }))
            return "not taken: " + sentence;
        MainForm->FixTimerTimer();
        return port.Read(1 << 16, 80);
    }

    // Lines from the port, the last of them an AIS report from `mmsi`; true
    // once the window has taken them all.
    static bool Receive(kvtest::PtyPair& port, const std::vector<std::string>& lines, int32_t mmsi)
    {
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + "\r\n";
        bytes += kvtest::AivdmSentence(kvtest::PositionReportPayload(mmsi, 50.02, -0.98)) + "\r\n";
        port.Write(bytes);
        return kvtest::WaitFor([mmsi] {
            for (int i = 1; i <= AisTargetCount; ++i)
                if (AisTargets[i].mmsi == mmsi)
                    return true;
            return false;
        });
    }

    static uint32_t IndicatorColour()
    {
        return platform::BgrFromQColor(MainForm->GPSIndicator->palette().color(QPalette::WindowText));
    }

    double steady = 1000.0;
};

// Five kinds of receiver and a multiplexer that ends its lines in a blank or
// a tab, each along the same three fixes: the autopilot gets the same
// sentences, byte for byte, as from a GPS receiver's "$GPGGA", the survey
// log has a record at every fix with the quality as received, and the GPS
// indicator shows the fix.
TEST_F(TodaysReceiversPtyTest, EveryReceiverKindGivesTheSentencesOfAGpsReceiver)
{
    struct Receiver {
        const char* what;
        const char* talker;
        char quality;
        const char* afterChecksum;
        const char* caption;
    };
    const Receiver receivers[] = {
        { "GPS receiver", "GP", '1', "", "GPS" },
        { "several satellite systems", "GN", '1', "", "GPS" },
        { "Galileo alone", "GA", '1', "", "GPS" },
        { "RTK fixed", "GP", '4', "", "RTK" },
        { "RTK float, several systems", "GN", '5', "", "FLOAT" },
        { "a blank after the checksum", "GP", '1', " ", "GPS" },
        { "a tab after the checksum", "GN", '2', "\t", "DGPS" },
    };
    struct Place {
        const char *time, *lat, *lon;
    };
    const Place places[] = { { "120000", "5000.000", "00100.000" }, { "120100", "5000.600", "00100.000" },
        { "120200", "5001.200", "00059.813" } };

    std::string gpsSent;
    for (const Receiver& receiver : receivers) {
        SCOPED_TRACE(receiver.what);
        kvtest::PtyPair port;
        port.MapAs(4);
        StartWithReceiverAndAutopilot(6);
        std::string sent;
        for (const Place& place : places) {
            const std::string gga = Gga(receiver.talker, place.time, place.lat, place.lon, receiver.quality);
            sent += Tick(port, gga + receiver.afterChecksum + "\r\n", gga);
        }
        EXPECT_EQ(ls(MainForm->GPSIndicator->text()), receiver.caption);
        EXPECT_EQ(LogCount, 3);
        EXPECT_EQ(kvtest::SentenceFault(sent), "");
        const auto records = TextLogRecords(dir.read("logs/13-12-26.txt"));
        ASSERT_EQ(records.size(), 3u);
        for (const auto& record : records)
            EXPECT_EQ(record.at(kQualityField), std::string(1, receiver.quality) + "-08");
        if (gpsSent.empty()) {
            gpsSent = sent;
            // The second and third fix each steer along the leg.
            EXPECT_NE(
                gpsSent.find("$ECXTE,A,A,0.12,L,N,A*11\r\n$ECAPB,A,A,0.12,L,N,,,,,OUTER,359,T,359,T,A*7E\r\n"
                             "$ECHSC,"),
                std::string::npos);
            EXPECT_NE(gpsSent.find("$ECBOD,"), std::string::npos);
        }
        EXPECT_EQ(sent, gpsSent);
    }
}

// A 10 Hz receiver on a boat making 10 kn due north, whose clock runs 3 %
// ahead of the PC's: each one-second tick of the PC takes the latest of the
// ten fixes that came, a tenth of a second or so later in the receiver's
// second each time. Every survey log record's speed is within 1 kn of 10,
// and the track log keeps the tenths of the fix times.
TEST_F(TodaysReceiversPtyTest, TenHertzReceiverWithAFastClockGivesTheSpeedMade)
{
    kvtest::PtyPair port;
    port.MapAs(4);
    StartWithReceiverAndAutopilot(1);
    // Receiver time in tenths of a second from 12:10:00; the boat at
    // 50°00' N when it reads 12:10:13.9, 10/3600 minute of latitude further
    // north every second.
    const int startTenths = 139;
    const auto fixAt = [](int tenths) {
        char time[16], lat[16];
        std::snprintf(time, sizeof time, "1210%02d.%d0", tenths / 10, tenths % 10);
        std::snprintf(lat, sizeof lat, "50%09.6f", (tenths - 139) / 10.0 * 10.0 / 3600.0);
        return Gga("GP", time, lat, "00100.000000", '1');
    };
    const int ticks = 12;
    int sent = startTenths - 1;
    for (int k = 0; k < ticks; ++k) {
        // By the PC's k-th second the receiver's clock has run 1.03 k s.
        const int latest = startTenths + 103 * k / 10;
        std::string bytes;
        for (int tenths = sent + 1; tenths <= latest; ++tenths)
            bytes += fixAt(tenths) + "\r\n";
        sent = latest;
        const std::string taken = fixAt(latest);
        port.Write(bytes);
        ASSERT_TRUE(kvtest::WaitFor([&] { return LastSentence == taken; })) << taken;
        MainForm->FixTimerTimer();
    }

    const auto records = TextLogRecords(dir.read("logs/13-12-26.txt"));
    ASSERT_EQ(records.size(), static_cast<std::size_t>(ticks));
    for (std::size_t i = 1; i < records.size(); ++i) {
        SCOPED_TRACE(records[i].at(2));
        EXPECT_NEAR(std::stod(records[i].at(kSpeedField)), 10.0, 1.0);
    }
    // Tick 4 took the fix of 12:10:18.0: 730.3 minutes of the day.
    ASSERT_EQ(LogCount, ticks);
    EXPECT_NEAR(static_cast<double>(LogRecords[5].time), 730.3, 1e-6);
    EXPECT_NEAR(static_cast<double>(LogRecords[4].time), 12 * 60 + 10 + 16.9 / 60, 1e-6);
}

// The receiver stops while other lines go on: the AIS and the receiver's
// own satellite sentences, or, with RMC chosen, the GGA it turned to. For
// 14 s the last fix stays on the panel; after the no-data time the tick says
// "No Position Data!" with the GPS indicator red, as for a silent port, and
// nothing goes to the autopilot; the next fix brings it all back.
TEST_F(TodaysReceiversPtyTest, ReceiverThatStopsIsSaidWhileOtherLinesGoOn)
{
    struct Case {
        const char* what;
        int sentence; // the preferences' "NMEA Sentence": 0 GGA, 1 RMC
    };
    const Case cases[]
        = { { "GGA chosen, AIS and satellites go on", 0 }, { "RMC chosen, only GGA goes on", 1 } };
    UseTestSteadyClock();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kvtest::PtyPair port;
        port.MapAs(4);
        StartWithReceiverAndAutopilot(1);
        GlobalSettings.Sent = c.sentence;
        const auto fix = [&](const std::string& time, const std::string& lat) {
            return c.sentence == 1 ? Rmc(time, lat, "00100.000") : Gga("GP", time, lat, "00100.000", '1');
        };
        steady = 1000.0;
        Tick(port, fix("120000", "5000.000") + "\r\n", fix("120000", "5000.000"));
        steady = 1001.0;
        EXPECT_NE(Tick(port, fix("120001", "5000.010") + "\r\n", fix("120001", "5000.010")).find("$ECXTE"),
            std::string::npos);
        ASSERT_NE(IndicatorColour(), nav::kIndicatorRed);

        for (int second = 2; second <= 17; ++second) {
            steady = 1000.0 + second;
            std::vector<std::string> lines { Gsv() };
            if (c.sentence == 1)
                lines.push_back(
                    Gga("GP", "1200" + std::to_string(second + 10), "5000.020", "00100.000", '1'));
            ASSERT_TRUE(Receive(port, lines, 235000000 + second));
            MainForm->FixTimerTimer();
            const std::string sent = port.Read(1 << 16, 50);
            EXPECT_EQ(sent, "") << second;
            const bool said = second - 1 >= 15.015;
            EXPECT_EQ(ls(MainForm->StatusLine->text()) == "No Position Data!", said) << second;
            EXPECT_EQ(IndicatorColour() == nav::kIndicatorRed, said) << second;
        }

        steady = 1018.0;
        EXPECT_NE(Tick(port, fix("120018", "5000.030") + "\r\n", fix("120018", "5000.030")).find("$ECXTE"),
            std::string::npos);
        EXPECT_NE(ls(MainForm->StatusLine->text()), "No Position Data!");
        EXPECT_NE(IndicatorColour(), nav::kIndicatorRed);
        EXPECT_NEAR(CurLat, 50.0 + 0.030 / 60, 1e-9);
    }
}

// A GPS ("$GPGGA") and an AIS transponder's GPS ("$GNGGA") 33 m to the east
// on one multiplexer, their fixes in either order each second: every fix in
// the track is the GPS's, heard first. When the GPS gives no fix, the
// transponder's is taken after 3 s, and kept when the GPS speaks again.
TEST_F(TodaysReceiversPtyTest, TwoReceiversOnOneLineGiveTheFixesOfTheFirstHeard)
{
    UseTestSteadyClock();
    kvtest::PtyPair port;
    port.MapAs(4);
    StartWithReceiverAndAutopilot(1);
    // Longitudes west positive, as the track holds them.
    const double gpsLon = 1.0;
    const double transponderLon = 1.0 - 0.033 / 1.852 / 60 / std::cos(50.0 * std::numbers::pi / 180);
    // The boat makes 6 kn north: 0.1' of latitude a minute.
    const auto at = [](int second, const std::string& talker, const std::string& lonWest) {
        char time[16], lat[16];
        std::snprintf(time, sizeof time, "1200%02d", second);
        std::snprintf(lat, sizeof lat, "5000.%04d", second * 10000 / 600);
        return Gga(talker, time, lat, lonWest, '1');
    };
    const std::string gps = "00100.0000";
    char transponder[16];
    std::snprintf(transponder, sizeof transponder, "%010.4f", transponderLon * 60);
    const auto tick = [&](int second, const std::vector<std::string>& lines) {
        steady = 1000.0 + second;
        if (!Receive(port, lines, 235000100 + second))
            return std::string("not taken");
        MainForm->FixTimerTimer();
        return port.Read(1 << 16, 80);
    };

    for (int second = 0; second < 6; ++second) {
        const std::string a = at(second, "GP", gps), b = at(second, "GN", transponder);
        const std::string sent = tick(second, second % 2 ? std::vector { b, a } : std::vector { a, b });
        if (second > 0) {
            EXPECT_NE(sent.find("$ECXTE"), std::string::npos) << second;
        }
    }
    ASSERT_EQ(LogCount, 6);
    for (int i = 1; i <= LogCount; ++i)
        EXPECT_NEAR(static_cast<double>(LogRecords[i].lon), gpsLon, 1e-6) << i;

    // The GPS loses its fix; the transponder goes on.
    for (int second = 6; second < 9; ++second) {
        const std::string sent = tick(second, { at(second, "GN", transponder) });
        EXPECT_EQ(sent.find("$ECXTE") != std::string::npos, second == 8) << second;
    }
    ASSERT_EQ(LogCount, 7);
    EXPECT_NEAR(static_cast<double>(LogRecords[7].lon), transponderLon, 1e-6);
    for (int second = 9; second < 11; ++second)
        tick(second, { at(second, "GP", gps), at(second, "GN", transponder) });
    ASSERT_EQ(LogCount, 9);
    EXPECT_NEAR(static_cast<double>(LogRecords[9].lon), transponderLon, 1e-6);
}

// The program stopped for 4 s (a laptop's sleep, here SIGSTOP) while the
// receiver, 10 fixes a second, goes on: the line keeps the fixes of the
// first half second and loses the rest, as a full serial buffer does. On
// waking, the ticks (every 0.2 s) find only those fixes, which lag by some
// 3.5 s: nothing goes to the autopilot and none is logged in the track until
// the receiver's present fixes come, which are taken at once.
TEST_F(TodaysReceiversPtyTest, FixFromABacklogAfterTheProgramWasStoppedIsNotSentAsCurrent)
{
    constexpr const char* kEndAltitude = ",99.0,M,";
    if (kvtest::InTestChild()) {
        kvtest::EnvScope com4("KORVEX_COM4", std::getenv("KV_TEST_RECEIVER"));
        StartWithReceiverAndAutopilot(1);
        // The time of each fix sent goes to the autopilot with it.
        OutUser = true;
        UserSentenceTemplate = "$KVFIX,@T@E@L";
        FixIntervalMs = 200;
        MainForm->FixTimer->setInterval(FixIntervalMs);
        ASSERT_TRUE(
            kvtest::WaitFor([&] { return LastSentence.find(kEndAltitude) != std::string::npos; }, 60000));
        std::filesystem::copy_file(app + "logs/13-12-26.log", std::getenv("KV_TEST_TRACK"));
        return;
    }

    kvtest::PtyPair port;
    const std::string trackCopy = dir.file("track.log");
    kvtest::TestChild child({ "KV_TEST_RECEIVER=" + port.SlavePath(), "KV_TEST_TRACK=" + trackCopy });
    ASSERT_GT(child.Pid(), 0);

    // The receiver's fixes, stamped with the time that has passed since 12:00:00.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    const auto fixAt = [](double s, const char* altitude) {
        const int hundredths = static_cast<int>(s * 100);
        char time[32], lat[16];
        std::snprintf(
            time, sizeof time, "12%02d%02d.%02d", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
        std::snprintf(lat, sizeof lat, "50%09.6f", s * 0.01);
        std::string body = "$GPGGA," + std::string(time) + "," + lat + ",N,00100.000000,W,1,08,1.0" + altitude
            + "M,47.0,M,,";
        return body + NmeaChecksum(body, 2);
    };
    std::string sent;
    // Runs the receiver (or keeps it quiet) for `duration` seconds.
    const auto run = [&](double duration, bool sending) {
        const double until = seconds() + duration;
        while (seconds() < until) {
            if (sending)
                port.Write(fixAt(seconds(), ",10.0,") + "\r\n");
            sent += port.Read(1 << 16, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    };
    // The fix times sent, in seconds from 12:00:00.
    const auto sentTimes = [&] {
        std::vector<double> times;
        const std::string mark = "$KVFIX,12";
        for (std::size_t at = 0; (at = sent.find(mark, at)) != std::string::npos && at + 16 <= sent.size();
             ++at)
            times.push_back(std::stoi(sent.substr(at + 9, 2)) * 60 + std::stod(sent.substr(at + 11, 5)));
        return times;
    };
    const auto sentAfter = [&](double from) {
        const std::vector<double> times = sentTimes();
        return std::any_of(times.begin(), times.end(), [from](double t) { return t > from; });
    };

    while (!sentAfter(0) && seconds() < 30)
        run(0.1, true);
    ASSERT_TRUE(sentAfter(0)) << "the program took no fix";
    run(0.5, true);
    ASSERT_EQ(::kill(child.Pid(), SIGSTOP), 0);
    const double backlogFrom = seconds();
    run(0.5, true);
    const double backlogTo = seconds();
    run(3.5, false);
    ASSERT_EQ(::kill(child.Pid(), SIGCONT), 0);
    // The ticks after waking find only the backlog.
    run(0.5, false);
    const double presentFrom = seconds();
    while (!sentAfter(presentFrom) && seconds() < presentFrom + 10)
        run(0.1, true);
    EXPECT_TRUE(sentAfter(presentFrom));
    for (int i = 0; i < 5; ++i)
        port.Write(fixAt(seconds(), kEndAltitude) + "\r\n");
    const kvtest::ChildRun result = child.Wait();
    ASSERT_TRUE(result.passed) << result.output;

    const auto inBacklog = [&](double t) { return t > backlogFrom - 0.05 && t < backlogTo + 0.05; };
    for (const double t : sentTimes())
        EXPECT_FALSE(inBacklog(t)) << "sent the fix of " << t << " s, from the backlog";
    DecodeTrackLog(kvtest::ReadBytes(trackCopy));
    ASSERT_GE(LogCount, 2);
    for (int i = 1; i <= LogCount; ++i) {
        const double t = LogRecords[i].time * 60.0 - 12 * 3600;
        EXPECT_FALSE(inBacklog(t)) << "track record " << i << " at " << t << " s";
    }
}

} // namespace
