/*
 * Keeps a file of fixed-size vessel records in the application folder. A search reads every record
 * in blocks and keeps the last one whose MMSI matches. An append writes one record after the last
 * whole record and returns the new record count. The two copy helpers move the static vessel
 * fields between a live target and a database record.
 */
#include "nav/AisDatabase.h"

#include "nav/NavState.h"
#include "rtl/NameText.h"
#include "rtl/Paths.h"
#include "rtl/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <limits>
#include <memory>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nav
{

namespace
{

constexpr const char* kDatabaseName = "KVAIS.ADB";
// Records read per block while scanning.
constexpr std::size_t kScanBlock = 64;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// For example, bytes 4 to 7 of 0x15, 0xCD, 0x5B, 0x07 give 0x075BCD15, which is 123456789.
int32_t MmsiOf(const uint8_t* image)
{
    // Offset 4, 32-bit little-endian.
    const uint32_t v
        = uint32_t(image[4]) | uint32_t(image[5]) << 8 | uint32_t(image[6]) << 16 | uint32_t(image[7]) << 24;
    return static_cast<int32_t>(v);
}

} // namespace

std::string AisDatabasePath()
{
    return rtl::OpenPath(rtl::JoinPath(AppFolder, kDatabaseName));
}

AisDatabaseLookup SearchAisDatabase(const std::string& path, int32_t mmsi)
{
    AisDatabaseLookup result;
    File file(rtl::OpenRegularFile(path, "rb"));
    if (!file) {
        // A folder, FIFO or unreadable file in the database's place is an
        // error; only a missing database is not.
        struct stat st;
        if (::stat(path.c_str(), &st) == 0)
            throw std::runtime_error("Error reading AIS database file " + rtl::ShownName(path));
        // A missing database gives a result with opened and found both false.
        return result;
    }
    result.opened = true;
    std::unique_ptr<uint8_t[]> block(new uint8_t[kScanBlock * kAisRecordSize]);
    for (;;) {
        // fread counts only whole records, so a partial record at the end of the file is never
        // matched.
        const std::size_t records = std::fread(block.get(), kAisRecordSize, kScanBlock, file.get());
        for (std::size_t i = 0; i < records; ++i) {
            const uint8_t* image = block.get() + i * kAisRecordSize;
            // A later record of the same vessel overrides an earlier one.
            if (MmsiOf(image) == mmsi) {
                result.found = true;
                result.record = LoadAisRecord(image);
            }
        }
        // A short block ends the scan, whether it came from end of file or from an error; ferror
        // below tells the two apart.
        if (records < kScanBlock)
            break;
    }
    if (std::ferror(file.get()))
        throw std::runtime_error("Error reading AIS database file " + rtl::ShownName(path));
    return result;
}

AisTargetRecord AisDatabaseRecordFor(const AisTargetRecord& target)
{
    AisTargetRecord record;
    record.mmsi = target.mmsi;
    record.imoNumber = target.imoNumber;
    record.name = target.name;
    record.callSign = target.callSign;
    record.shipType = target.shipType;
    record.toBow = target.toBow;
    record.toStern = target.toStern;
    record.toPort = target.toPort;
    record.toStarboard = target.toStarboard;
    record.draught = target.draught;
    return record;
}

// The target's mmsi and any other fields are left as they were; only the static data is taken.
void TakeAisDatabaseData(const AisTargetRecord& dbRecord, AisTargetRecord& target)
{
    target.imoNumber = dbRecord.imoNumber;
    target.name = dbRecord.name;
    target.callSign = dbRecord.callSign;
    target.shipType = dbRecord.shipType;
    target.toBow = dbRecord.toBow;
    target.toStern = dbRecord.toStern;
    target.toPort = dbRecord.toPort;
    target.toStarboard = dbRecord.toStarboard;
    target.draught = dbRecord.draught;
}

int32_t AppendAisDatabase(const std::string& path, const AisTargetRecord& record)
{
    // Without O_CREAT, a missing file returns -1 and nothing is created. O_NONBLOCK keeps a FIFO
    // in this place from blocking the open; fstat then rejects it.
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer { fd };
    const std::string error = "Error writing AIS database file " + rtl::ShownName(path);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw std::runtime_error(error);
    // Rounds down to whole records, so a partial tail is overwritten. For example, a size of 2.5
    // records starts the write at 2 records and gives a count of 3.
    const off_t whole = st.st_size / static_cast<off_t>(kAisRecordSize);
    const off_t start = whole * static_cast<off_t>(kAisRecordSize);
    uint8_t image[kAisRecordSize];
    StoreAisRecord(record, image);
    std::size_t written = 0;
    while (written < kAisRecordSize) {
        const ssize_t n
            = ::pwrite(fd, image + written, kAisRecordSize - written, start + static_cast<off_t>(written));
        // An interrupted write is retried. A write of zero bytes counts as a failure, so the loop
        // cannot spin.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A full disk or a size limit: no torn record is left behind.
            (void)!::ftruncate(fd, start);
            throw std::runtime_error(error);
        }
        written += static_cast<std::size_t>(n);
    }
    // Returns the record count after the append, capped at the int32_t maximum.
    const long long count = static_cast<long long>(whole) + 1;
    return count > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                       : static_cast<int32_t>(count);
}

} // namespace nav
