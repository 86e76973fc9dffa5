/*
 * Tests the route file reader and writer through the shared navigation globals. Each test fills
 * RouteNames and RoutePoints with Add, or writes a file into its temporary directory. It then
 * calls WriteRouteFile or ReadRouteFile and checks the bytes written or what is left in
 * RouteCount, ActiveWaypoint, RouteChanged and KeepRouteSelection. RouteReadNotice turns a read
 * outcome, and for a file too large also its path, into the warning text shown. RouteFileKindOf
 * and RouteBaseName judge a path only by what follows its last dot.
 */
#include "nav/RouteFile.h"
#include "nav/NavState.h"
#include "rtl/TextFile.h"
#include "support/MemoryLimit.h"
#include "support/ShortStringPrint.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

// A name field is 29 characters: the label padded to 24, then five more characters (here "13" and
// three blanks). On each file line the position starts right after it, at column 30.
const WaypointNameField kFairway = "Fairway buoy            13   ";
const WaypointNameField kBobsRock = "Bob's Rock              19   ";

class RouteFileTest : public ::testing::Test
{
protected:
    // The route arrays and counts are globals, so they are cleared on both sides of every test.
    // Otherwise a waypoint left by one test would show up in the next.
    void SetUp() override { ResetNavState(); }
    void TearDown() override { ResetNavState(); }

    // Increments RouteCount before storing, so the route is 1-based. The first Add fills index 1,
    // which is the index ActiveWaypoint and the assertions use.
    static void Add(const WaypointNameField& name, double lat, double lon)
    {
        ++RouteCount;
        RouteNames[RouteCount] = name;
        RoutePoints[RouteCount] = TPosition { lat, lon };
    }

    // A ".rte" line of `name` at the given latitude and longitude texts.
    static std::string RteLine(int n, const std::string& position)
    {
        // resize pads with blanks, or cuts at 29 characters, so the position text lands at column
        // 30 as in a written file.
        std::string name = "WP " + std::to_string(n);
        name.resize(29, ' ');
        return name + position + "\r\n";
    }

    kvtest::TempDir dir;
};

// Latitude 50.7860 is 50° 47.16', written "N 50.47.16000". A positive longitude is west: 1.3 is
// "W001.18.00000", while -151.2 is "E151.12.00000". Minutes always have two digits before the
// point and five after.
TEST_F(RouteFileTest, RteFileByteForByte)
{
    Add(kFairway, 50.7860, 1.3000);
    Add(kBobsRock, -(33 + 52.0 / 60), -151.2);
    // 59.999996 minutes rounds to 60.00000 at five decimals, so the degree goes up and the line
    // reads "N 51.00.00000". A short name is padded with blanks to the full 29 columns.
    Add("Pier", 50 + 59.999996 / 60, 0.0); // minutes that round to 60 carry
    ASSERT_TRUE(WriteRouteFile(dir.file("harbour.rte")));
    EXPECT_EQ(dir.read("harbour.rte"),
        "Fairway buoy            13   N 50.47.16000  W001.18.00000\r\n"
        "Bob's Rock              19   S 33.52.00000  E151.12.00000\r\n"
        "Pier                         N 51.00.00000  W000.00.00000\r\n");
}

// The tolerance of 0.5e-5 is compared on minutes (degrees × 60): half of the last written digit.
// This allows for the rounding, and 179.99999 and 0.000003 test it near the ends of the range.
TEST_F(RouteFileTest, SavedAndReloadedRteKeepsNamesAndPositionsToFiveDecimalsOfAMinute)
{
    Add(kFairway, 50.123456789, 1.987654321);
    Add(kBobsRock, -33.876543219, -151.234567891);
    Add("A                       19   ", 0.000003, -0.000004);
    Add("Label of exactly 24 chrs2005 ", 84.5, 179.99999);
    const auto saved = RoutePoints;
    const auto savedNames = RouteNames;
    ASSERT_TRUE(WriteRouteFile(dir.file("round.rte")));

    // Zeroing the count makes the reader rebuild it. The old values stay in the arrays, so only
    // the count shows that four lines were read.
    RouteCount = 0;
    EXPECT_EQ(ReadRouteFile(dir.file("round.rte")), RouteReadOutcome::Read);
    ASSERT_EQ(RouteCount, 4);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(RouteNames[i], savedNames[i]) << i;
        EXPECT_NEAR(RoutePoints[i].lat * 60, saved[i].lat * 60, 0.5e-5) << i;
        EXPECT_NEAR(RoutePoints[i].lon * 60, saved[i].lon * 60, 0.5e-5) << i;
    }
    // Written again, the file is the same to the byte.
    const std::string first = dir.read("round.rte");
    // The values read back round to the same text, so a second write gives the same bytes as the
    // first.
    ASSERT_TRUE(WriteRouteFile(dir.file("round.rte")));
    EXPECT_EQ(dir.read("round.rte"), first);
}

TEST_F(RouteFileTest, FortyFiveLinesLoadFortyWaypoints)
{
    std::string text;
    for (int n = 1; n <= 45; ++n)
        text += RteLine(n, "N 50." + std::to_string(10 + n) + ".00000  W001.00.50000");
    dir.write("long.rte", text);

    EXPECT_EQ(ReadRouteFile(dir.file("long.rte")), RouteReadOutcome::Read);
    ASSERT_EQ(RouteCount, 40);
    EXPECT_EQ(RouteNames[40].str(), "WP 40" + std::string(24, ' '));
    EXPECT_DOUBLE_EQ(RoutePoints[40].lat, 50 + 50.0 / 60);
    EXPECT_DOUBLE_EQ(RoutePoints[40].lon, 1 + 0.5 / 60);
    // A successful read selects the first waypoint and raises both flags, even though the file
    // held more lines than were kept.
    EXPECT_EQ(ActiveWaypoint, 1);
    EXPECT_TRUE(KeepRouteSelection);
    EXPECT_TRUE(RouteChanged);
}

TEST_F(RouteFileTest, DosRouteReadsItsColumnsAndHemispheres)
{
    // Columns 30 "S", 31-33 degrees, 35-39 minutes, 42 "E", 43-45 degrees,
    // 47-51 minutes; LF line ends are read as well.
    dir.write("old.prn",
        "Bob's Rock              19   S 33.52.00  E151.12.00\n"
        "Lower case s is north        s 10.30.00  e010.15.00\n"
        "Fairway buoy            13   N 50.47.16  W001.18.00\n");
    EXPECT_EQ(ReadRouteFile(dir.file("old.prn")), RouteReadOutcome::Read);
    ASSERT_EQ(RouteCount, 3);
    EXPECT_EQ(RouteNames[1], kBobsRock);
    EXPECT_DOUBLE_EQ(RoutePoints[1].lat, -(33 + 52.0 / 60));
    EXPECT_DOUBLE_EQ(RoutePoints[1].lon, -(151 + 12.0 / 60));
    // Only an upper-case S or E makes a value negative. "s 10.30.00" gives +10.5 and "e010.15.00"
    // gives +10.25.
    EXPECT_DOUBLE_EQ(RoutePoints[2].lat, 10.5);
    EXPECT_DOUBLE_EQ(RoutePoints[2].lon, 10.25);
    // 47.16 / 60 is not exact in binary, so this line is compared with a tolerance and not with
    // EXPECT_DOUBLE_EQ.
    EXPECT_NEAR(RoutePoints[3].lat, 50.786, 1e-12);
    EXPECT_NEAR(RoutePoints[3].lon, 1.3, 1e-12);
}

TEST_F(RouteFileTest, BadNumberIsAFormatErrorAndTheRestOfTheRouteStays)
{
    dir.write("bad.rte",
        RteLine(1, "N 50.30.00000  W001.15.00000") + RteLine(2, "N 5x.30.00000  W001.15.0000?")
            + RteLine(3, "S 10.00.00000  E002.00.00000"));
    const RouteReadOutcome outcome = ReadRouteFile(dir.file("bad.rte"));
    EXPECT_EQ(outcome, RouteReadOutcome::FormatError);
    // The bad second line stops neither the count nor the line after it: all three are stored.
    ASSERT_EQ(RouteCount, 3);
    EXPECT_DOUBLE_EQ(RoutePoints[2].lat, 0.5); // degrees unread, minutes kept
    // The longitude keeps its readable degrees, 001, and loses the minutes "15.0000?", so it is
    // 1.0 and not 1.25.
    EXPECT_DOUBLE_EQ(RoutePoints[2].lon, 1.0);
    EXPECT_DOUBLE_EQ(RoutePoints[3].lat, -10.0);
    EXPECT_EQ(ActiveWaypoint, 1);

    const RouteNotice notice = RouteReadNotice(outcome);
    EXPECT_EQ(notice.kind, platform::MessageKind::Warning);
    EXPECT_EQ(notice.text, "Route file format error !");
    // A plain Read gives an empty notice text, so nothing needs showing.
    EXPECT_TRUE(RouteReadNotice(RouteReadOutcome::Read).text.empty());
}

TEST_F(RouteFileTest, MissingOrEmptyFileLeavesNoActiveWaypoint)
{
    Add(kFairway, 50.5, 1.25);
    ActiveWaypoint = 1;
    const RouteReadOutcome outcome = ReadRouteFile(dir.file("nowhere.rte"));
    EXPECT_EQ(outcome, RouteReadOutcome::Missing);
    // A missing file still clears the old route and marks it changed, rather than leaving the
    // previous waypoints active.
    EXPECT_EQ(RouteCount, 0);
    EXPECT_EQ(ActiveWaypoint, 0);
    EXPECT_TRUE(RouteChanged);
    const RouteNotice notice = RouteReadNotice(outcome);
    EXPECT_EQ(notice.kind, platform::MessageKind::Warning);
    EXPECT_EQ(notice.text, "Route File does not exist !");

    Add(kFairway, 50.5, 1.25);
    ActiveWaypoint = 1;
    dir.write("empty.rte", "");
    // An empty file is not an error: it reads as a route of no waypoints.
    EXPECT_EQ(ReadRouteFile(dir.file("empty.rte")), RouteReadOutcome::Read);
    EXPECT_EQ(RouteCount, 0);
    EXPECT_EQ(ActiveWaypoint, 0);
}

TEST_F(RouteFileTest, KindIsTheExtensionAfterTheLastDot)
{
    EXPECT_EQ(RouteFileKindOf("routes/my.route.rte"), RouteFileKind::Rte);
    EXPECT_EQ(RouteFileKindOf("routes/OLD.PRN"), RouteFileKind::Prn);
    EXPECT_EQ(RouteFileKindOf("routes/x.Rte"), RouteFileKind::Rte);
    EXPECT_EQ(RouteFileKindOf("routes/route.rte.bak"), RouteFileKind::Unknown);
    // The dot in the directory "my.routes" does not count, because the last path component has no
    // extension.
    EXPECT_EQ(RouteFileKindOf("my.routes/plain"), RouteFileKind::Unknown);
    EXPECT_EQ(RouteBaseName("routes/my.route.rte"), "my.route");
    EXPECT_EQ(RouteBaseName("harbour.rte"), "harbour");

    const std::string line = RteLine(1, "N 50.30.00000  W001.15.00000");
    dir.write("my.route.rte", line + line);
    EXPECT_EQ(ReadRouteFile(dir.file("my.route.rte")), RouteReadOutcome::Read);
    // Two identical lines give two waypoints; duplicates are not merged.
    EXPECT_EQ(RouteCount, 2);

    // Any other name reads nothing, and says so.
    dir.write("route.rte.bak", line);
    const RouteReadOutcome outcome = ReadRouteFile(dir.file("route.rte.bak"));
    // An unknown extension still clears the route and the active waypoint.
    EXPECT_EQ(outcome, RouteReadOutcome::UnknownKind);
    EXPECT_EQ(RouteCount, 0);
    EXPECT_EQ(ActiveWaypoint, 0);
    EXPECT_EQ(RouteReadNotice(outcome).text, "Route file format error !");

    // The name is matched without regard to case.
    dir.write("Harbour.RTE", line);
    EXPECT_EQ(ReadRouteFile(dir.file("harbour.rte")), RouteReadOutcome::Read);
    EXPECT_EQ(RouteCount, 1);
}

} // namespace

// A route file larger than 40 lines can be (10 GB of nothing on the disk) is
// not read: the route is left empty and the notice names the file.
TEST_F(RouteFileTest, FileTooLargeForARouteIsRefusedUnread)
{
    Add(kFairway, 50.5, 1.25);
    ActiveWaypoint = 1;
    const std::string path
        = dir.writeSparse("huge.rte", RteLine(1, "N 50.30.00000  W001.15.00000"), 10ull << 30);
    // 64 << 20 is 64 MiB, a small fraction of the 10 GiB (10ull << 30) file. The read can pass
    // only if the file is refused before its contents are loaded.
    kvtest::MemoryLimit memory(64 << 20);
    const RouteReadOutcome outcome = ReadRouteFile(path);
    EXPECT_EQ(outcome, RouteReadOutcome::TooLarge);
    EXPECT_EQ(RouteCount, 0);
    EXPECT_EQ(ActiveWaypoint, 0);
    // Given the path, the notice puts it at the start of its text.
    const RouteNotice notice = RouteReadNotice(outcome, path);
    EXPECT_EQ(notice.kind, platform::MessageKind::Warning);
    EXPECT_EQ(notice.text, path + " is too large for a route file");
}
