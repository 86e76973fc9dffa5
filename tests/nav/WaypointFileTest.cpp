/*
 * Checks the waypoint file formats against the nav state's waypoint database. It covers two
 * layouts: fixed-column lines with five-decimal minutes (.wpt) and with two-decimal minutes
 * (.wps). The tests write both, read them back, fall back to the .wps file, cap loads at 600
 * entries, and ask before overwriting a file that was only partly loaded. Each test starts from
 * ResetNavState with ChartsFolder at a fresh temporary folder, where LoadWaypointDatabase finds
 * files by chart name and appends to whatever WaypointDbCount already holds. ScriptedUi records
 * every message and question, and answerYes/answerNo set the reply to the next question.
 */
#include "nav/WaypointFile.h"
#include "nav/ChartWaypoints.h"
#include "nav/NavState.h"
#include "platform/Ui.h"
#include "support/MemoryLimit.h"
#include "support/ScriptedUi.h"
#include "support/ShortStringPrint.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// A full 29-character name field, 24 characters of text and five after it; coordinates always
// start at column 29, which the substr(29) checks rely on.
const WaypointNameField kName = "Fairway buoy            13   ";

class WaypointFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetNavState();
        // Set after ResetNavState; the 600-entry test repeats this pair in the same order when it
        // starts over.
        ChartsFolder = dir.path() + "/";
    }

    void Add(const WaypointNameField& name, double lat, double lon)
    {
        // Entries are 1-based: the count is raised first and then used as the index, so the first
        // Add fills slot 1.
        ++WaypointDbCount;
        WaypointDbNames[WaypointDbCount] = name;
        WaypointDbPoints[WaypointDbCount] = TPosition { lat, lon };
    }

    // A file of 601 waypoints, one more than are loaded; its text.
    std::string WriteCutShortFile(const std::string& name)
    {
        std::string text;
        // Each line is 57 characters plus CR LF, 59 bytes, which is why checks cut the text at 600
        // * 59.
        for (int i = 0; i < 601; ++i)
            text += "Mark                    00   N 50.30.00000  W001.15.00000\r\n";
        dir.write(name, text);
        return text;
    }

    kvtest::TempDir dir;
    platform::ScriptedUi ui;
};

TEST_F(WaypointFileTest, LinesOfBothLayoutsColumnByColumn)
{
    // 50.5 is 50 degrees 30 minutes; positive latitude is written N and positive longitude W.
    // Widths: 29 + 13 + 2 + 13 = 57 here, 29 + 10 + 2 + 10 = 51 in the DOS layout.
    EXPECT_EQ(
        WaypointFileLine(kName, { 50.5, 1.25 }), "Fairway buoy            13   N 50.30.00000  W001.15.00000");
    EXPECT_EQ(
        DosWaypointFileLine(kName, { 50.5, 1.25 }), "Fairway buoy            13   N 50.30.00  W001.15.00");
    EXPECT_EQ(WaypointFileLine(kName, { 0, 0 }).substr(29), "N 00.00.00000  W000.00.00000");
    // Negative latitude is S and negative longitude E: -5.1 gives 5 degrees 6 minutes, -1.5 gives
    // 1 degree 30 minutes.
    EXPECT_EQ(WaypointFileLine(kName, { -5.1, -1.5 }).substr(29), "S 05.06.00000  E001.30.00000");
    EXPECT_EQ(DosWaypointFileLine(kName, { -5.1, -121.75 }).substr(29), "S 05.06.00  E121.45.00");
    EXPECT_EQ(WaypointFileLine(kName, { 50.5, 1.25 }).size(), 57u);
    EXPECT_EQ(DosWaypointFileLine(kName, { 50.5, 1.25 }).size(), 51u);
    // A short name keeps the columns.
    EXPECT_EQ(WaypointFileLine("Pier", { 1, 1 }),
        std::string("Pier") + std::string(25, ' ') + "N 01.00.00000  W001.00.00000");
}

TEST_F(WaypointFileTest, MinutesRoundingUpToSixtyCarryIntoTheDegrees)
{
    // 59.999996 minutes rounds to 60.00000 at five decimals, so it must carry into the degrees: 50
    // becomes 51. Longitude 1.99999999 is 1 degree 59.9999994 minutes and carries the same way.
    const double lat = 50 + 59.999996 / 60;
    EXPECT_EQ(WaypointFileLine(kName, { lat, 1.99999999 }).substr(29), "N 51.00.00000  W002.00.00000");
    // At two decimals 59.996 already rounds to 60.00 and carries.
    EXPECT_EQ(DosWaypointFileLine(kName, { 50 + 59.996 / 60, 0 }).substr(29), "N 51.00.00  W000.00.00");
}

TEST_F(WaypointFileTest, WrittenFileIsTheLinesWithCrLfAndReadsBack)
{
    Add(kName, 50.5, 1.25);
    Add("Wreck                   14   ", -5.1, -0.75);
    ASSERT_TRUE(WriteWaypointFile(dir.file("harbour.wpt")));
    EXPECT_EQ(dir.read("harbour.wpt"),
        "Fairway buoy            13   N 50.30.00000  W001.15.00000\r\n"
        "Wreck                   14   S 05.06.00000  E000.45.00000\r\n");
    ASSERT_TRUE(WriteDosWaypointFile(dir.file("harbour.wps")));
    EXPECT_EQ(dir.read("harbour.wps"),
        "Fairway buoy            13   N 50.30.00  W001.15.00\r\n"
        "Wreck                   14   S 05.06.00  E000.45.00\r\n");

    // Loading appends, so without this reset the read-back would give 2 + 2 = 4 entries.
    WaypointDbCount = 0;
    LoadWaypointDatabase("harbour");
    ASSERT_EQ(WaypointDbCount, 2);
    EXPECT_EQ(WaypointDbNames[1], kName);
    EXPECT_DOUBLE_EQ(WaypointDbPoints[1].lat, 50.5);
    EXPECT_DOUBLE_EQ(WaypointDbPoints[1].lon, 1.25);
    EXPECT_DOUBLE_EQ(WaypointDbPoints[2].lat, -5.1);
    EXPECT_DOUBLE_EQ(WaypointDbPoints[2].lon, -0.75);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(WaypointFileTest, DosFileIsReadWhenTheChartFileIsMissing)
{
    LoadWaypointDatabase("harbour"); // neither file: nothing, and nothing said
    EXPECT_EQ(WaypointDbCount, 0);
    EXPECT_TRUE(ui.shown().empty());
    // The second line, "Next", has no coordinates yet still makes an entry, so the count is 2.
    dir.write("harbour.wps", "Old mark                05   S 10.30.00  E002.15.00\r\nNext");
    LoadWaypointDatabase("harbour");
    ASSERT_EQ(WaypointDbCount, 2);
    EXPECT_EQ(WaypointDbNames[1], "Old mark                05   ");
    // S and E give negatives: 10 degrees 30 minutes is -10.5, 2 degrees 15 minutes is -2.25.
    EXPECT_DOUBLE_EQ(WaypointDbPoints[1].lat, -10.5);
    EXPECT_DOUBLE_EQ(WaypointDbPoints[1].lon, -2.25);
    ui.clear();

    // The chart's own file wins when both are there.
    dir.write("Harbour.WPT", "New mark                05   N 01.00.00000  W001.00.00000\r\n");
    WaypointDbCount = 0;
    LoadWaypointDatabase("harbour");
    ASSERT_EQ(WaypointDbCount, 1);
    EXPECT_EQ(WaypointDbNames[1], "New mark                05   ");
}

TEST_F(WaypointFileTest, HemisphereLettersCountOnlyInUpperCase)
{
    // Lower-case s and e are not hemisphere letters, so the values stay positive, north and west.
    dir.write("c.wpt", "lower                   00   s 10.30.00000  e002.15.00000\r\n");
    LoadWaypointDatabase("c");
    EXPECT_DOUBLE_EQ(WaypointDbPoints[1].lat, 10.5);
    EXPECT_DOUBLE_EQ(WaypointDbPoints[1].lon, 2.25);
}

TEST_F(WaypointFileTest, LoadingAppendsUpToSixHundredEntriesAndSaysWhenSomeAreLeftOut)
{
    std::string text;
    for (int i = 0; i < 700; ++i)
        text += "Mark                    00   N 50.30.00000  W001.15.00000\r\n";
    dir.write("big.wpt", text);
    // With one entry held, only 599 of the 700 lines fit; the held entry keeps slot 1.
    Add("Held", 1, 1);
    LoadWaypointDatabase("big");
    EXPECT_EQ(WaypointDbCount, 600);
    EXPECT_EQ(WaypointDbNames[1], "Held");
    EXPECT_EQ(WaypointDbNames[600], "Mark                    00   ");
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].kind, "message:warning");
    EXPECT_EQ(ui.shown()[0].text, "Waypoint Database Full !");
    // The file that did not fit whole is remembered, so a later write to it asks first.
    EXPECT_EQ(WaypointFileCutPath, dir.file("big.wpt"));

    // Exactly full is no loss.
    ResetNavState();
    ChartsFolder = dir.path() + "/";
    ui.clear();
    // Exactly the first 600 lines into an empty database: full with nothing left over, so no
    // warning and no cut path.
    dir.write("six.wpt", text.substr(0, 600 * 59));
    LoadWaypointDatabase("six");
    EXPECT_EQ(WaypointDbCount, 600);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(WaypointFileCutPath, "");
}

TEST_F(WaypointFileTest, FileCutShortAtLoadingIsReplacedOnlyWhenTheUserAgrees)
{
    // Saved as Big.WPT but loaded as "big"; the question names the file as found on disk.
    const std::string text = WriteCutShortFile("Big.WPT");
    LoadWaypointDatabase("big");
    ASSERT_EQ(WaypointDbCount, 600);
    ui.clear();

    // Another file is written without a question.
    EXPECT_TRUE(WriteWaypointFile(dir.file("other.wpt")));
    EXPECT_TRUE(ui.shown().empty());

    ui.answerNo();
    // Refused: the write returns false and the file keeps all 601 lines.
    EXPECT_FALSE(WriteWaypointFile(dir.file("big.wpt")));
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].kind, "ask");
    EXPECT_EQ(ui.shown()[0].text,
        "The waypoint file " + dir.file("Big.WPT")
            + " holds 601 waypoints and only 600 are loaded. Overwrite it and lose the rest ?");
    EXPECT_EQ(dir.read("Big.WPT"), text);

    ui.answerYes();
    EXPECT_TRUE(WriteWaypointFile(dir.file("big.wpt")));
    // Agreed: the file now holds just the 600 loaded lines.
    EXPECT_EQ(dir.read("Big.WPT"), text.substr(0, 600 * 59));
    // Asked once: the file now holds what is loaded.
    EXPECT_TRUE(WriteWaypointFile(dir.file("big.wpt")));
    EXPECT_EQ(ui.shown().size(), 2u);
}

TEST_F(WaypointFileTest, FileCutShortIsNamedInTheQuestionsLatin1)
{
    // The name on disk is UTF-8 bytes; the question must carry it as Latin-1, the single-byte form
    // of the same character.
    WriteCutShortFile("C\xC3\xB4te.wpt");
    LoadWaypointDatabase("C\xC3\xB4te");
    ASSERT_EQ(WaypointDbCount, 600);
    ui.clear();
    ui.answerNo();
    EXPECT_FALSE(WriteWaypointFile(dir.file("C\xC3\xB4te.wpt")));
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text,
        "The waypoint file " + dir.path() + "/C\xF4te.wpt"
            + " holds 601 waypoints and only 600 are loaded. Overwrite it and lose the rest ?");
}

TEST_F(WaypointFileTest, UnreadableFieldsReadAsZeroAndAreReportedOnce)
{
    // A bad degrees field counts 0 degrees (0 + 30/60 = 0.5), a line without coordinates keeps its
    // name at (0, 0), and a bad minutes field counts 0 minutes. All still make entries, and one
    // warning covers them.
    dir.write("bad.wpt",
        "Good                    00   N 50.30.00000  W001.15.00000\r\n"
        "Bad degrees             00   N x0.30.00000  W001.15.00000\r\n"
        "Short\r\n"
        "Bad minutes             00   N 50.30.0?000  W001.15.00000\r\n");
    LoadWaypointDatabase("bad");
    ASSERT_EQ(WaypointDbCount, 4);
    EXPECT_DOUBLE_EQ(WaypointDbPoints[2].lat, 0.5);
    EXPECT_DOUBLE_EQ(WaypointDbPoints[2].lon, 1.25);
    EXPECT_EQ(WaypointDbNames[3], "Short");
    EXPECT_EQ(WaypointDbPoints[3], (TPosition { 0, 0 }));
    EXPECT_DOUBLE_EQ(WaypointDbPoints[4].lat, 50);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].kind, "message:warning");
    EXPECT_EQ(ui.shown()[0].text, "Format errors detected in Waypoint database file!");
}

TEST_F(WaypointFileTest, UnwritableFileIsReportedAndTheDatabaseKept)
{
    Add(kName, 50.5, 1.25);
    // The folder "missing" does not exist, so opening fails; the entry in memory stays.
    EXPECT_FALSE(WriteWaypointFile(dir.file("missing/harbour.wpt")));
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].kind, "message:error");
    EXPECT_EQ(ui.shown()[0].text, "Error writing WP database file!");
    EXPECT_EQ(WaypointDbCount, 1);
}

// 24 characters of description, padded or cut; the second argument's first two characters,
// zero-padded ("5" gives "05", empty "00"); then, with the flag set and a non-empty third
// argument, that argument zero-padded to two plus a blank, else three blanks. 24 + 2 + 3 = 29.
TEST(ChartWaypointsTest, NameFieldIsAlwaysTwentyNineCharacters)
{
    EXPECT_EQ(
        MakeWaypointName("Fairway buoy", "13   Fairway Buoy", "01", false), "Fairway buoy            13   ");
    EXPECT_EQ(
        MakeWaypointName("Danger circle", "20   Circle Radius", "5", true), "Danger circle           2005 ");
    EXPECT_EQ(MakeWaypointName("Label", "23", "", true), "Label                   23   ");
    EXPECT_EQ(
        MakeWaypointName("A description longer than 24", "5", "12", true), "A description longer tha0512 ");
    EXPECT_EQ(MakeWaypointName("", "", "", false), std::string(24, ' ') + "00   ");
}

// Only the first 24 characters count. Trailing '@' and blanks drop in any mix, so "Old @ @@" gives
// "Old"; an '@' at the start or between letters stays, as do leading blanks.
TEST(ChartWaypointsTest, DescriptionDropsTrailingAtSignsAndBlanksOnly)
{
    EXPECT_EQ(WaypointDescription("Fairway buoy            13   "), "Fairway buoy");
    EXPECT_EQ(WaypointDescription("Old" + std::string(21, '@') + "0500 "), "Old");
    EXPECT_EQ(WaypointDescription("Old @ @@" + std::string(16, ' ') + "0500 "), "Old");
    // An '@' inside the text is part of it.
    EXPECT_EQ(WaypointDescription("Fish@Chips              00   "), "Fish@Chips");
    EXPECT_EQ(WaypointDescription("@Home@@@                00   "), "@Home");
    EXPECT_EQ(WaypointDescription(" Leading kept           00   "), " Leading kept");
}

} // namespace

// A waypoint file of 10 GB is not read; the box names it, and like a file
// cut short it is replaced only when the user agrees.
TEST_F(WaypointFileTest, FileTooLargeForWaypointsIsRefusedAndKept)
{
    // 10 << 30 bytes written sparse, under a 64 << 20 byte memory limit, so reading it whole would
    // fail.
    const std::string wpt = dir.writeSparse("harbour.wpt", "", 10ull << 30);
    {
        kvtest::MemoryLimit memory(64 << 20);
        LoadWaypointDatabase("harbour");
    }
    EXPECT_EQ(WaypointDbCount, 0);
    EXPECT_EQ(ui.messages(), std::vector<std::string> { wpt + " is too large for a waypoint file" });
    EXPECT_EQ(WaypointFileCutPath, wpt);
}
