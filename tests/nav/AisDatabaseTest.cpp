// The AIS database file "KVAIS.ADB": fixed 824-byte records, appended only.
#include "nav/AisDatabase.h"
#include "nav/NavState.h"

#include "support/FileSizeLimit.h"
#include "support/ShortStringPrint.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace nav;

namespace
{

// Builds the exact bytes one record takes in the file: a default record with only mmsi and name
// set, stored into a zero-filled buffer of kAisRecordSize bytes.
std::string Image(int32_t mmsi, const std::string& name)
{
    AisTargetRecord r;
    r.mmsi = mmsi;
    r.name = name;
    std::string bytes(kAisRecordSize, '\0');
    StoreAisRecord(r, reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
}

TEST(AisDatabase, AppendGoesAfterTheLastWholeRecordAndSearchSkipsAPartialOne)
{
    kvtest::TempDir dir;
    // Two records and the first 100 bytes of a third, as a write cut short leaves them.
    const std::string path
        = dir.write("KVAIS.ADB", Image(1, "ONE") + Image(2, "TWO") + Image(3, "THREE").substr(0, 100));

    // The 100-byte tail is not a whole record, so mmsi 3 is not found even though its first bytes
    // are present.
    EXPECT_FALSE(SearchAisDatabase(path, 3).found);
    const AisDatabaseLookup two = SearchAisDatabase(path, 2);
    EXPECT_TRUE(two.opened);
    ASSERT_TRUE(two.found);
    EXPECT_EQ(two.record.name, "TWO");

    // The append returns 3 and the file then holds exactly three images, so the new record starts
    // at 2 × kAisRecordSize, over the torn tail rather than after it.
    EXPECT_EQ(AppendAisDatabase(path, AisDatabaseRecordFor(SearchAisDatabase(path, 1).record)), 3);
    EXPECT_EQ(dir.read("KVAIS.ADB"), Image(1, "ONE") + Image(2, "TWO") + Image(1, "ONE"));
}

TEST(AisDatabase, AppendThatDoesNotFitLeavesNoTornRecord)
{
    kvtest::TempDir dir;
    const std::string before = Image(1, "ONE") + Image(2, "TWO");
    const std::string path = dir.write("KVAIS.ADB", before);
    {
        // Room for 100 bytes of the third record only.
        kvtest::FileSizeLimit full(2 * kAisRecordSize + 100);
        // With the file capped 100 bytes past the two records, the append throws and leaves the
        // file byte for byte as it was; once the cap is gone, the same append succeeds as record
        // 3.
        EXPECT_THROW(AppendAisDatabase(path, AisDatabaseRecordFor(SearchAisDatabase(path, 1).record)),
            std::runtime_error);
    }
    EXPECT_EQ(dir.read("KVAIS.ADB"), before);
    EXPECT_EQ(AppendAisDatabase(path, AisDatabaseRecordFor(SearchAisDatabase(path, 1).record)), 3);
}

TEST(AisDatabase, FileThatCannotBeOpenedIsReportedNotCreated)
{
    kvtest::TempDir dir;
    const std::string path = dir.file("KVAIS.ADB");
    EXPECT_FALSE(SearchAisDatabase(path, 1).opened);
    // A missing file gives opened false from the search and -1 from the append, and neither call
    // creates it.
    EXPECT_EQ(AppendAisDatabase(path, AisTargetRecord {}), -1);
    EXPECT_FALSE(dir.exists("KVAIS.ADB"));
}

TEST(AisDatabase, PathIsTheApplicationFolderFileInWhateverCaseItHas)
{
    kvtest::TempDir dir;
    ResetNavState();
    AppFolder = dir.path() + "/";
    EXPECT_EQ(AisDatabasePath(), dir.file("KVAIS.ADB"));
    dir.write("Kvais.Adb", "");
    // Once a file of that name exists in other letter case, the path takes that file's own
    // spelling.
    EXPECT_EQ(AisDatabasePath(), dir.file("Kvais.Adb"));
}

} // namespace
