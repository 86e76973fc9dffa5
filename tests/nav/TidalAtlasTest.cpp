#include "nav/TidalAtlas.h"
#include "nav/NavState.h"
#include "nav/NavUpdate.h"
#include "platform/Ui.h"
#include "rtl/TextFile.h"
#include "support/MemoryLimit.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace
{

using Messages = std::vector<std::string>;

// Station i lies at 50 + i/100 N, 1 + i/100 W.
std::string StationFile(int count)
{
    std::string out;
    for (int i = 1; i <= count; ++i) {
        uint8_t record[12];
        TidePosition { rtl::Real6(50.0 + i / 100.0), rtl::Real6(1.0 + i / 100.0) }.store(record);
        out.append(reinterpret_cast<const char*>(record), sizeof record);
    }
    return out;
}

// Station i sets i degrees at every hour; the rate in tenths is the hour entry 1..13.
std::string FlowFile(int count)
{
    std::string out;
    for (int i = 1; i <= count; ++i)
        for (int hour = 1; hour <= 13; ++hour) {
            out += static_cast<char>(i & 0xFF);
            out += static_cast<char>(i >> 8);
            out += static_cast<char>(hour);
            out += '\0';
        }
    return out;
}

class TidalAtlasTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetNavState(); }
    void TearDown() override { ResetNavState(); }

    // Writes an atlas; an empty extension leaves that file out.
    std::string WriteAtlas(
        int stations, int flows, const std::string& flo = "FLO", const std::string& stp = "STP")
    {
        const std::string path = dir.write("solent.pos", StationFile(stations));
        if (!flo.empty())
            dir.write("solent." + flo, FlowFile(flows));
        if (!stp.empty())
            dir.write("solent." + stp, "Portsmouth\r\nsecond line\r\n");
        return path;
    }

    platform::ScriptedUi ui;
    kvtest::TempDir dir;
};

TEST_F(TidalAtlasTest, LoadsStationsStreamsAndStandardPort)
{
    LoadTidalData(WriteAtlas(3, 3));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(TideStationCount, 3);
    EXPECT_EQ(StandardPort, "Portsmouth");
    EXPECT_NEAR(TideStations[2].lat, 50.02, 1e-9);
    EXPECT_NEAR(TideStations[2].lon, 1.02, 1e-9);
    EXPECT_EQ(TideStreams[3][1], (TideFlow { 3, 1 })); // 6 hours before high water
    EXPECT_EQ(TideStreams[3][7], (TideFlow { 3, 7 })); // high water
    EXPECT_EQ(TideStreams[3][13], (TideFlow { 3, 13 }));
}

TEST_F(TidalAtlasTest, FlowsAreLittleEndianWords)
{
    std::string flows = FlowFile(1);
    flows.replace(0, 4, std::string("\x02\x01\xFA\x00", 4));
    EXPECT_TRUE(DecodeTidalAtlas(StationFile(1), flows).empty());
    EXPECT_EQ(TideStreams[1][1], (TideFlow { 0x0102, 250 }));
}

// Streams no tide has (a negative rate would turn the stream round, 3276.7
// kn is a damaged word) are said in one box naming the file (as it is named
// on the disk), the diamond and the hour, and not used: that hour of that diamond has no stream; the rest
// of the atlas loads as before. A set of 360 and a rate of 25.0 kn are
// streams.
TEST_F(TidalAtlasTest, StreamsThatCannotBeAreSaidOnceAndNotUsed)
{
    std::string flows = FlowFile(3);
    const auto put = [&](int station, int hour, const char word[4]) {
        flows.replace((station - 1) * 52 + (hour + 6) * 4, 4, std::string(word, 4));
    };
    put(1, -6, "\x68\x01\xFA\x00"); // 360, 25.0 kn
    put(2, 3, "\x4B\x00\xF2\xFF"); // rate -1.4 kn
    put(2, 4, "\x4B\x00\xFF\x7F"); // rate 3276.7 kn
    put(3, 0, "\xD0\x02\x05\x00"); // set 720
    put(3, -2, "\xA6\xFF\xFB\x00"); // set -90, rate 25.1 kn
    const std::string path = WriteAtlas(3, 3, "flo");
    dir.write("solent.flo", flows);
    LoadTidalData(path);

    EXPECT_EQ(ui.messages(),
        Messages { dir.file("solent.flo")
            + "\nStreams no tide can have are not used; at these hours these diamonds have no stream:"
              "\ndiamond 2 at HW+3: rate -1.4 kn"
              "\ndiamond 2 at HW+4: rate 3276.7 kn"
              "\ndiamond 3 at HW-2: set -90\xB0, rate 25.1 kn"
              "\ndiamond 3 at HW: set 720\xB0" });
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown().back().kind, "message:warning");
    EXPECT_EQ(TideStationCount, 3);
    EXPECT_EQ(StandardPort, "Portsmouth");
    EXPECT_EQ(TideStreams[1][1], (TideFlow { 360, 250 }));
    EXPECT_EQ(TideStreams[2][10], TideFlow {});
    EXPECT_EQ(TideStreams[2][11], TideFlow {});
    EXPECT_EQ(TideStreams[3][5], TideFlow {});
    EXPECT_EQ(TideStreams[3][7], TideFlow {});
    EXPECT_EQ(TideStreams[2][9], (TideFlow { 2, 9 }));
    EXPECT_EQ(TideStreams[3][6], (TideFlow { 3, 6 }));

    // An atlas damaged throughout names a few and counts the rest.
    dir.write("solent.flo", std::string(3 * 52, '\xFF'));
    ui.clear();
    LoadTidalData(path);
    ASSERT_EQ(ui.messages().size(), 1u);
    const std::string said = ui.messages().front();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1 + 12 + 1) << said;
    EXPECT_TRUE(said.ends_with("\ndiamond 1 at HW+5: set -1\xB0, rate -0.1 kn\nand 27 more")) << said;
}

// The first 100 records of each file are read, whatever follows: files with
// 10 GB of nothing after their records load as without it.
TEST_F(TidalAtlasTest, LongFilesAreReadForTheirFirstHundredRecords)
{
    const std::string path = WriteAtlas(3, 3);
    dir.writeSparse("solent.pos", StationFile(3), 10ull << 30);
    dir.writeSparse("solent.FLO", FlowFile(3), 10ull << 30);
    dir.writeSparse("solent.STP", "Portsmouth\r\n", 10ull << 30);
    {
        kvtest::MemoryLimit memory(64 << 20);
        LoadTidalData(path);
    }
    EXPECT_EQ(TideStationCount, kMaxTideStations);
    EXPECT_EQ(StandardPort, "Portsmouth");
    EXPECT_EQ(TideStreams[2][9], (TideFlow { 2, 9 }));
}

// The demo harbour's diamond 3 with its ebb at HW+3 turned round (rate
// -1.3 kn): a boat there on a 045 leg was steered into the stream; now that
// hour of that diamond has no stream, and the heading is the leg's.
TEST_F(TidalAtlasTest, ARateTurnedRoundSteersNoOneIntoTheStream)
{
    const std::string demo = std::string(KV_SOURCE_DIR) + "/demo/tides/harbour.";
    std::string flows = kvtest::ReadBytes(demo + "FLO");
    ASSERT_EQ(flows.substr(2 * 52 + 9 * 4, 4), std::string("\xFF\x00\x0D\x00", 4)); // 255, 1.3 kn
    flows.replace(2 * 52 + 9 * 4 + 2, 2, std::string("\xF3\xFF", 2));
    dir.write("harbour.pos", kvtest::ReadBytes(demo + "pos"));
    dir.write("harbour.FLO", flows);
    LoadTidalData(dir.file("harbour.pos"));

    ManualTideOff = true;
    ManualSpeed = 6.0;
    TideHour = 3;
    CurLat = TideStations[3].lat;
    CurLon = TideStations[3].lon;
    RoutePoints[1] = { CurLat + 5.0 / 60 * std::cos(std::numbers::pi / 4),
        CurLon - 5.0 / 60 * std::sin(std::numbers::pi / 4) / std::cos(CurLat * std::numbers::pi / 180) };
    RouteCount = 1;
    ActiveWaypoint = 1;
    UpdateNavigationData();
    EXPECT_EQ(TideDrift, 0.0);
    EXPECT_NEAR(Heading, WaypointBearing, 1e-9);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages().front().ends_with("\ndiamond 3 at HW+3: rate -1.3 kn"));
}

TEST_F(TidalAtlasTest, FortyFlowsForFortyTwoStationsGiveForty)
{
    LoadTidalData(WriteAtlas(42, 40));
    EXPECT_EQ(TideStationCount, 40);
    LoadTidalData(WriteAtlas(40, 42));
    EXPECT_EQ(TideStationCount, 40);
}

TEST_F(TidalAtlasTest, HundredAndTwentyStationsLoadTheFirstHundred)
{
    LoadTidalData(WriteAtlas(120, 120));
    EXPECT_EQ(TideStationCount, 100);
    EXPECT_NEAR(TideStations[100].lat, 51.0, 1e-9);
    EXPECT_EQ(TideStreams[100][5], (TideFlow { 100, 5 }));
}

TEST_F(TidalAtlasTest, PartialRecordsAreIgnored)
{
    DecodeTidalAtlas(StationFile(3) + "12345", FlowFile(3) + "xy");
    EXPECT_EQ(TideStationCount, 3);
    DecodeTidalAtlas(StationFile(3), FlowFile(3).substr(0, 2 * 52 + 51));
    EXPECT_EQ(TideStationCount, 2);
}

TEST_F(TidalAtlasTest, MissingStationFileKeepsTheLoadedAtlas)
{
    LoadTidalData(WriteAtlas(3, 3));
    dir.write("other.FLO", FlowFile(5));
    LoadTidalData(dir.file("other.pos"));
    EXPECT_EQ(ui.messages(), Messages { "Non existant File" });
    EXPECT_EQ(ui.shown().back().kind, "message:warning");
    EXPECT_EQ(TideStationCount, 3);
    EXPECT_EQ(StandardPort, "Portsmouth");
}

TEST_F(TidalAtlasTest, MissingFlowFileKeepsTheLoadedAtlas)
{
    LoadTidalData(WriteAtlas(3, 3));
    dir.write("other.pos", StationFile(5));
    LoadTidalData(dir.file("other.pos"));
    EXPECT_EQ(ui.messages(), Messages { "No FlowRate File" });
    EXPECT_EQ(ui.shown().back().kind, "message:warning");
    EXPECT_EQ(TideStationCount, 3);
    EXPECT_NEAR(TideStations[1].lat, 50.01, 1e-9);
}

TEST_F(TidalAtlasTest, MissingPortFileLeavesThePortEmpty)
{
    LoadTidalData(WriteAtlas(3, 3, "FLO", ""));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(TideStationCount, 3);
    EXPECT_EQ(StandardPort, "");
}

TEST_F(TidalAtlasTest, CompanionFilesAreFoundWithoutRegardToCase)
{
    LoadTidalData(WriteAtlas(2, 2, "flo", "Stp"));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(TideStationCount, 2);
    EXPECT_EQ(StandardPort, "Portsmouth");
}

} // namespace

// The flow file's name is the system's (UTF-8); the box shows Latin-1 text.
TEST(TidalAtlasMessage, NamesAFolderWithAnAccentInTheBoxsLatin1)
{
    const std::string said
        = ImpossibleStreamsMessage("/home/jos\xC3\xA9/solent.flo", { { 2, 3, { 75, -14 } } });
    EXPECT_EQ(said.substr(0, said.find('\n')), "/home/jos\xE9/solent.flo");
}
