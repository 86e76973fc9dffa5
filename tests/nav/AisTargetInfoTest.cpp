// The lines of the AIS target data window, character for character, and the
// range ring table.

#include "nav/AisTargetInfo.h"
#include "nav/NavState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// ETA word: month(4) day(5) hour(5) minute(6).
int32_t Eta(int month, int day, int hour, int minute)
{
    // Puts month in bits 16–19, day in 11–15, hour in 6–10 and minute in 0–5; Eta(12, 24, 18, 30)
    // is 786432 + 49152 + 1152 + 30 = 836766.
    return (month << 16) | (day << 11) | (hour << 6) | minute;
}

class AisTargetInfoTest : public ::testing::Test
{
protected:
    // Sets up the vessel, nautical miles (factor 1.0) and target 2 of 2, so each window field has
    // a known source. Length 100 is toBow 80 + toStern 20, beam 16 is toPort 6 + toStarboard 10,
    // draught 57 reads 5.7, SOG 123 reads 12.3 and COG 2351 reads 235.1.
    void SetUp() override
    {
        ResetNavState();
        CurLat = 50.8;
        CurLon = 1.3;
        CosLat = std::cos(50.8 * M_PI / 180);
        DistanceFactor = 1.0;
        CurrentYear = 2026;
        FixTime = 46000 + (9 * 3600 + 47 * 60 + 38) / 86400.0;
        context.now = LocalDateTime { 2026, 12, 7, 10, 0, 0, 0 };

        AisTargetCount = 2;
        nav::AisTargetRecord& t = AisTargets[2];
        t.messageType = 1;
        t.mmsi = 235012345;
        t.callSign = "MABC7@@";
        t.name = "SOLENT TRADER  @@@@@";
        t.shipType = 70;
        t.toBow = 80;
        t.toStern = 20;
        t.toPort = 6;
        t.toStarboard = 10;
        t.draught = 57;
        t.navStatus = 0;
        t.speedOverGround = 123;
        t.courseOverGround = 2351;
        t.trueHeading = 511;
        // Position fields count ten-thousandths of a minute: 30480000 / 600000 = 50.8°, and
        // -780000 / 600000 = -1.3°, with west negative.
        t.latitude = 30480000; // 50 48.0000 N
        t.longitude = -780000; // 1 18.0000 W
        t.destination = "SOUTHAMPTON@@@@@@@@@";
        t.eta = Eta(12, 24, 18, 30);
        // Heard 61 minutes 5 seconds ago: the age wraps at the hour.
        t.lastHeard = context.now.DateTimeValue() - (61 * 60 + 5) / 86400.0;
        // Range and bearing are taken from trail[1], not from the latitude and longitude fields.
        // The trail longitude is -1.3 where CurLon is 1.3, yet the bearing is due north, so the
        // two count longitude with opposite signs.
        t.trailCount = 1;
        t.trail[1] = { 50.81, -1.3 }; // 0.6 nm north of the vessel
    }

    nav::AisInfoContext context;
};

TEST_F(AisTargetInfoTest, AllLinesOfAVesselInOrder)
{
    const std::vector<std::string> expected
        = { "Target 2 of 2", "Age 01:05", "MMSI - 235012345", "Call Sign - MABC7", "Name SOLENT TRADER",
              "Type of Ship - 70", "Length - 100 Mtrs.", "Beam - 16 Mtrs.", "Max Draft - 5.7 Mtrs.",
              "Under way using engine", "SOG 12.3", "COG 235.1", "TrueHeading - Not available",
              "Lat 50\xB0"
              "48.000 N",
              "Long  1\xB0"
              "18.000 W",
              "Destination SOUTHAMPTON", "ETA - 12/24 18:30", "Range 0.6 Nm", "Bearing 0.0 \xB0T",
              "Timed at: 09:47:38 UTC", "Date: 07/12/2026" };
    // Call sign and name lose their trailing '@' padding and spaces, and heading 511 reads as not
    // available.
    EXPECT_EQ(nav::AisTargetInfoLines(2, context), expected);
}

TEST_F(AisTargetInfoTest, PlaybackLocalTimeBaseStationAndHeading)
{
    // Message type 4 replaces the navigation status line, fixTimeUtc false labels the time Local,
    // and a playback name takes the place of the date.
    AisTargets[2].messageType = 4;
    AisTargets[2].trueHeading = 90;
    context.fixTimeUtc = false;
    context.playbackName = "07-12-26";
    const std::vector<std::string> lines = nav::AisTargetInfoLines(2, context);
    EXPECT_EQ(lines[9], "Fixed AIS Base Station");
    EXPECT_EQ(lines[12], "TrueHeading 90");
    EXPECT_EQ(lines[19], "Timed at: 09:47:38 Local");
    EXPECT_EQ(lines[20], "Date: 07-12-26");
    context.playbackName = "C\xC3\xB4te"; // a log's name, shown in the window's Latin-1
    EXPECT_EQ(nav::AisTargetInfoLines(2, context)[20], "Date: C\xF4te");
    AisTargets[2].navStatus = 13;
    // navStatus 13 has no text of its own and reads as reserved.
    EXPECT_EQ(nav::AisTargetInfoLines(2, context)[9], "NavStat Reserved");
    // Index 3 is past AisTargetCount, so no lines come back.
    EXPECT_TRUE(nav::AisTargetInfoLines(3, context).empty());
}

// A speed, course or heading that AIS did not give used to read as a figure:
// 0.0 for a target known by its static data only, 102.3 knots and 360.0
// degrees for a report's own "not available".
TEST_F(AisTargetInfoTest, SpeedCourseAndHeadingNotGivenReadNotAvailable)
{
    // Each row sets all three at once. SOG 1023, COG 3600 and 4095, and heading 511 and 360 read
    // as not available. The values just below them, 1022, 3599 and 359, still read as figures.
    const struct {
        uint16_t sog, cog, heading;
        const char *sogLine, *cogLine, *headingLine;
    } cases[] = {
        { 1023, 3600, 511, "SOG - Not available", "COG - Not available", "TrueHeading - Not available" },
        { 0, 0, 0, "SOG 0.0", "COG 0.0", "TrueHeading 0" },
        { 1022, 3599, 359, "SOG 102.2", "COG 359.9", "TrueHeading 359" },
        { 1023, 2705, 271, "SOG - Not available", "COG 270.5", "TrueHeading 271" },
        { 55, 4095, 360, "SOG 5.5", "COG - Not available", "TrueHeading - Not available" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sog) + " " + std::to_string(c.cog) + " " + std::to_string(c.heading));
        AisTargets[2].speedOverGround = c.sog;
        AisTargets[2].courseOverGround = c.cog;
        AisTargets[2].trueHeading = c.heading;
        const std::vector<std::string> lines = nav::AisTargetInfoLines(2, context);
        EXPECT_EQ(lines[10], c.sogLine);
        EXPECT_EQ(lines[11], c.cogLine);
        EXPECT_EQ(lines[12], c.headingLine);
    }
}

TEST_F(AisTargetInfoTest, SouthernAndEasternPositions)
{
    AisTargets[2].latitude = -3150000; // 5 15.000 S
    AisTargets[2].longitude = 1234567; // 2 03.457 E
    const std::vector<std::string> lines = nav::AisTargetInfoLines(2, context);
    // 5.25° S is 5°15.000'. 1234567 / 600000 = 2.0576°, and 0.0576 × 60 = 3.457', written without
    // a leading zero in the minutes.
    EXPECT_EQ(lines[13],
        "Lat  5\xB0"
        "15.000 S");
    EXPECT_EQ(lines[14],
        "Long  2\xB0"
        "3.457 E");
}

// Two minutes of longitude apart across the 180th meridian at 17 S: 1.9 nm,
// due west or due east, never most of the way round the world.
TEST_F(AisTargetInfoTest, RangeAndBearingAcrossTheAntimeridian)
{
    const struct {
        double vesselLonWest;
        double targetLonEast;
        const char* bearing;
    } cases[] = { { 179.0 + 59.0 / 60, 179.0 + 59.0 / 60, "Bearing 270.0 \xB0T" },
        { -179.0 - 59.0 / 60, -179.0 - 59.0 / 60, "Bearing 90.0 \xB0T" } };
    for (const auto& c : cases) {
        // CurLon counts west as positive and trail longitudes count east as positive, so each case
        // puts the two points at 179°59' on either side of the meridian. 2' of longitude × cos 17°
        // = 1.91 nm.
        CurLat = -17.0;
        CurLon = c.vesselLonWest;
        AisTargets[2].trail[1] = { -17.0, c.targetLonEast };
        const std::vector<std::string> lines = nav::AisTargetInfoLines(2, context);
        EXPECT_EQ(lines[17], "Range 1.9 Nm") << c.bearing;
        EXPECT_EQ(lines[18], c.bearing);
    }
}

// The range used to be labelled " Km" for statute miles.
TEST_F(AisTargetInfoTest, RangeLabelFollowsTheDistanceUnit)
{
    // The 0.6 nm range times 1.852 is 1.11 Km, and times 1.15081 is 0.69 Mls.
    DistanceFactor = 1.852;
    EXPECT_EQ(nav::AisTargetInfoLines(2, context)[17], "Range 1.1 Km");
    DistanceFactor = 1.15081;
    EXPECT_EQ(nav::AisTargetInfoLines(2, context)[17], "Range 0.7 Mls");
}

TEST(AisEtaText, NotAvailableAndPartialEtas)
{
    // An ETA of 0 used to show a midnight time.
    EXPECT_EQ(nav::AisEtaText(0, 2026), "ETA - ");
    EXPECT_EQ(nav::AisEtaText(Eta(12, 31, 23, 59), 2026), "ETA - 12/31 23:59");
    // Hour 24 and minute 60 stand for no time, and month 0 and day 0 for no date; with both
    // missing, only "ETA - " remains.
    EXPECT_EQ(nav::AisEtaText(Eta(0, 0, 24, 60), 2026), "ETA - ");
    EXPECT_EQ(nav::AisEtaText(Eta(3, 5, 24, 60), 2026), "ETA - 03/05 ");
    EXPECT_EQ(nav::AisEtaText(Eta(0, 0, 7, 5), 2026), "ETA - 07:05");
    // A date that does not exist in the given year, or any date when the year is 0, is dropped and
    // the time is kept.
    EXPECT_EQ(nav::AisEtaText(Eta(2, 30, 7, 5), 2026), "ETA - 07:05"); // no 30 February
    EXPECT_EQ(nav::AisEtaText(Eta(2, 29, 7, 5), 2028), "ETA - 02/29 07:05");
    EXPECT_EQ(nav::AisEtaText(Eta(2, 29, 7, 5), 2026), "ETA - 07:05");
    EXPECT_EQ(nav::AisEtaText(Eta(13, 1, 7, 5), 2026), "ETA - 07:05");
    EXPECT_EQ(nav::AisEtaText(Eta(5, 1, 7, 5), 0), "ETA - 07:05"); // year unknown
}

TEST(AisAgeText, MinutesAndSecondsWrapAfterAnHour)
{
    // The argument is a fraction of a day, and minutes and seconds are taken within the hour, so
    // 3600 s reads 00:00. A negative age reads 00:00, not 59:59.
    EXPECT_EQ(nav::AisAgeText(0), "00:00");
    EXPECT_EQ(nav::AisAgeText(59.0 / 86400), "00:59");
    EXPECT_EQ(nav::AisAgeText((59 * 60 + 59) / 86400.0), "59:59");
    EXPECT_EQ(nav::AisAgeText(3600.0 / 86400), "00:00");
    EXPECT_EQ(nav::AisAgeText(-1.0 / 86400), "00:00"); // the clock set back
}

TEST(RangeRings, TableHintsAndBothEnds)
{
    // Radii are checked for settings 2, 8, 10 and 16, and each hint below lists one of those four
    // sets.
    EXPECT_TRUE(nav::RangeRingsNm(0).empty());
    EXPECT_EQ(nav::RangeRingsNm(2), (std::vector<double> { 0.5, 1, 2, 3, 4 }));
    EXPECT_EQ(nav::RangeRingsNm(8), (std::vector<double> { 1, 2, 4, 6, 8 }));
    EXPECT_EQ(nav::RangeRingsNm(10), (std::vector<double> { 2, 4, 6, 8, 10, 12 }));
    EXPECT_EQ(nav::RangeRingsNm(16), (std::vector<double> { 4, 8, 12, 16, 20 }));
    EXPECT_STREQ(nav::RangeRingHint(0), "Rings off|");
    EXPECT_STREQ(nav::RangeRingHint(4), "Rings 0.5,1,2,3,4 Nm|");
    EXPECT_STREQ(nav::RangeRingHint(6), "Rings 1,2,4,6,8 Nm|");
    EXPECT_STREQ(nav::RangeRingHint(12), "Rings 2,4,6,8,10,12 Nm|");
    EXPECT_STREQ(nav::RangeRingHint(14), "Rings 4,8,12,16,20 Nm|");
    // RingCountUp holds 16 at 16 and steps 14 to 16; RingCountDown holds 0 at 0 and steps 2 to 0.
    EXPECT_EQ(nav::RingCountUp(16), 16);
    EXPECT_EQ(nav::RingCountUp(14), 16);
    EXPECT_EQ(nav::RingCountDown(0), 0);
    EXPECT_EQ(nav::RingCountDown(2), 0);
}

} // namespace
