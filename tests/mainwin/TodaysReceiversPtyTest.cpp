// The receivers sold today, end to end: their sentences go into a
// pseudo-terminal that stands in for COM4, the shown main window takes each
// fix at a tick, and the autopilot sentences come back out of the same
// port. A multi-system or Galileo receiver, an RTK survey receiver and a
// multiplexer that puts a blank after the checksum are navigated by as a
// GPS receiver is; a 10 Hz receiver whose clock runs ahead of the PC's gives
// the speed the boat makes.

#include "MainFormFixture.h"

#include "nav/LocalClock.h"
#include "nav/NmeaTemplate.h"
#include "nav/TextLog.h"
#include "platform/QtText.h"
#include "platform/QtTimer.h"
#include "support/PtyPair.h"
#include "support/QtWait.h"
#include "support/SentenceCheck.h"

#include <QApplication>
#include <QLabel>
#include <cstdio>

namespace
{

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

    // The program on a shown main window with a chart view, the receiver
    // and autopilot on COM4 (XTE, APB, HSC and BOD sent), a survey log record
    // at every fix, and the route of one waypoint 6' north of 50° N 1° W.
    // The fix timer is left to the test.
    void StartWithReceiverAndAutopilot(kvtest::PtyPair& port, int averageN)
    {
        FreeProgramForms();
        std::filesystem::remove_all(app + "logs");
        dir.makeFolder("logs");
        port.MapAs(4);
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
        StartWithReceiverAndAutopilot(port, 6);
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
    StartWithReceiverAndAutopilot(port, 1);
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

} // namespace
