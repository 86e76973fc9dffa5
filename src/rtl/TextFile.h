#pragma once
// Text files as the original runtime read and wrote them: Latin-1 bytes
// (std::string holds the bytes unchanged; the degree sign is 0xB0), lines
// written with CR LF and read with CR LF or LF.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rtl
{

// What a reader knows of its kind of file: the name messages give the kind
// ("route") and the most bytes a file of it can hold. A larger file is not
// read at all: whatever it holds, it is not one of the kind, and read whole
// it could take all the memory there is.
struct FileKind {
    const char* name;
    uint64_t maxBytes;
};

// The longest line our text files hold: a folder or file name of the
// system's longest (PATH_MAX), with its CR LF. A text kind of n lines is no
// larger than n of these, whatever its lines hold.
constexpr uint64_t kLongestTextLine = 4096 + 2;

// The one message for a file refused by its size: "<name> is too large for
// a <kind> file", the name as ShownName shows it.
std::string TooLargeText(const std::string& path, const FileKind& kind);

// Line-by-line reader over a whole file read at open. Reading past the end
// gives empty lines and numbers read as 0, as the runtime's Readln did.
class TextReader
{
public:
    TextReader() = default;
    explicit TextReader(std::string contents);

    // Opens a file of `kind` (matching its name without regard to case, see
    // OpenPath). False when it does not exist, cannot be read or is larger
    // than the kind can be (then tooLarge()).
    bool open(const std::string& path, const FileKind& kind);
    bool isOpen() const { return open_; }
    bool tooLarge() const { return tooLarge_; }

    bool eof() const;
    // Next line without its end (CR LF or LF; a lone CR stays in the line).
    // At the end of the file: false and an empty line.
    bool readLine(std::string& line);
    std::string readLine();
    // Reads a line and parses it; a line that does not parse reads as 0 and
    // reading goes on with the next line.
    double readRealLine(bool* ok = nullptr);
    int64_t readIntLine(bool* ok = nullptr);

private:
    std::string data_;
    std::size_t pos_ = 0;
    bool open_ = false;
    bool tooLarge_ = false;
};

// Splits bytes that arrive block by block into lines as TextReader reads
// them: LF ends a line and a CR just before it is dropped; a lone CR stays
// in the line. A line longer than `keep` is handed on cut to its first
// `keep` bytes. A line that lies whole in one block is handed on where it
// lies, without a copy.
class LineSplitter
{
public:
    explicit LineSplitter(std::size_t keep = 65536)
        : keep_(keep)
    {
    }

    template <typename OnLine> void feed(std::string_view block, OnLine&& onLine)
    {
        while (!block.empty()) {
            const void* lf = std::memchr(block.data(), '\n', block.size());
            if (!lf) {
                take(block);
                pending_ = true;
                return;
            }
            const auto end = static_cast<std::size_t>(static_cast<const char*>(lf) - block.data());
            std::string_view whole = block.substr(0, end);
            if (!pending_ && end <= keep_) {
                if (whole.ends_with('\r'))
                    whole.remove_suffix(1);
                onLine(whole);
            } else {
                take(whole);
                if (!cut_ && line_.ends_with('\r'))
                    line_.pop_back();
                onLine(std::string_view(line_));
                line_.clear();
                pending_ = cut_ = false;
            }
            block.remove_prefix(end + 1);
        }
    }

    // The bytes after the last LF (cut to `keep`): a last line without its
    // end, as a reader of the whole file would take it.
    bool hasPartial() const { return pending_; }
    const std::string& partial() const { return line_; }

private:
    void take(std::string_view bytes)
    {
        const std::size_t room = line_.size() < keep_ ? keep_ - line_.size() : 0;
        if (bytes.size() > room)
            cut_ = true;
        line_.append(bytes.substr(0, room));
    }

    std::size_t keep_;
    std::string line_; // the start of a line that runs on past a block
    bool pending_ = false; // bytes of a line without its LF yet
    bool cut_ = false; // the line ran past `keep`
};

// Hands each line of a file (matched as OpenPath matches) to `onLine`, as
// TextReader reads it, while reading the file block by block: a huge file
// costs one block and one line of memory, and a line longer than `keep` is
// handed on cut to its first `keep` bytes. False when the file cannot be
// opened or read.
bool ForEachLine(
    const std::string& path, const std::function<void(std::string_view)>& onLine, std::size_t keep = 65536);

// Reads a file line by line as TextReader does, but block by block as the
// lines are asked for: for a log, which may be of any size (a week of fixes
// a second), so that it costs one block and the lines of it in memory. A
// line longer than `keep` is handed on cut to its first `keep` bytes.
class LineFileReader
{
public:
    explicit LineFileReader(std::size_t keep = 65536)
        : lines_(keep)
    {
    }
    // Opens a file (matched as OpenPath matches). False when it does not
    // exist or cannot be read.
    bool open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    // No line is left (or none was opened).
    bool eof();
    // Next line without its end; at the end: false and an empty line.
    bool readLine(std::string& line);

private:
    struct Close {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Close> file_;
    LineSplitter lines_;
    std::vector<std::string> ready_; // lines of the last block, not yet asked for
    std::size_t next_ = 0;
};

// A file read as it grows, such as a log that another part of the program
// appends to: each read() hands on only the bytes appended since the last
// one. A file that shrank, was replaced by another (a rename over it) or
// whose first bytes changed is read again from its start, after `restart`
// has been called so that the caller drops what it built from the old bytes.
class AppendedReader
{
public:
    // False when the file cannot be opened or read: then it is forgotten,
    // and the next read that finds it starts again (after `restart`).
    bool read(const std::string& path, const std::function<void()>& restart,
        const std::function<void(std::string_view)>& take);
    // Bytes handed on since the last start.
    uint64_t offset() const { return offset_; }

private:
    void forget();

    bool known_ = false;
    std::string path_;
    uint64_t device_ = 0, inode_ = 0, offset_ = 0;
    std::string head_; // the file's first bytes as they were read
};

// std::fopen for a file that is regular or does not exist yet (modes r, r+,
// a, a+, w, w+, with or without 'b'); `path` is used as it stands. A FIFO,
// device, socket or folder is refused at once (nullptr) instead of blocking.
std::FILE* OpenRegularFile(const std::string& path, const char* mode);

// Reads every line of a file of `kind`. nullopt when the file cannot be
// opened or is larger than the kind can be (`tooLarge` is then set).
std::optional<std::vector<std::string>> ReadAllLines(
    const std::string& path, const FileKind& kind, bool* tooLarge = nullptr);

// Writes a file whole: the lines go to a temporary file beside it, and commit()
// renames that over the old file, so a failure never leaves a half-written
// file. Destroying the writer without commit() removes the temporary file;
// the temporary files of earlier saves of the same file that were killed
// part way are removed when the next save of it begins.
class AtomicTextWriter
{
public:
    AtomicTextWriter() = default;
    ~AtomicTextWriter();
    AtomicTextWriter(const AtomicTextWriter&) = delete;
    AtomicTextWriter& operator=(const AtomicTextWriter&) = delete;

    // Creates the temporary file for `path` (see CreatePath for the name
    // used). False when it cannot be created.
    bool create(const std::string& path);
    void write(std::string_view text);
    void writeLine(std::string_view line); // appends CR LF
    // Flushes, syncs and renames over the target. False on any write error.
    bool commit();
    const std::string& targetPath() const { return target_; }
    // The system's error number of the first step that failed (0 when none
    // failed, or none set one).
    int error() const { return error_; }

private:
    std::string target_;
    std::string temp_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    int error_ = 0;
};

// Writes a whole file atomically from bytes. False on failure (old file kept).
bool WriteFileAtomic(const std::string& path, std::string_view bytes);
// Reads a whole file of `kind` as bytes (matched as OpenPath matches).
// nullopt when it cannot be opened or read, or when it holds more bytes than
// the kind can (`tooLarge` is then set); such a file is not read.
std::optional<std::string> ReadFileBytes(
    const std::string& path, const FileKind& kind, bool* tooLarge = nullptr);
// The first `count` bytes of a file, all of a shorter one (matched as
// OpenPath matches): for a kind whose readers take a fixed number of
// records and leave what follows unread. nullopt when it cannot be opened.
std::optional<std::string> ReadFileStart(const std::string& path, uint64_t count);

// Appends lines, each with CR LF, to a file (matched as OpenPath matches),
// all or none: when they do not all fit (a full disk) the file is cut back
// to where it ended, so a log always ends at its last whole line. A last
// line left without its end by an older writer is ended first, so the new
// lines are not glued to it. An ExistingFile append to a missing file fails.
// False on any failure.
enum class AppendTo { AnyFile, ExistingFile };
bool AppendLines(
    const std::string& path, const std::vector<std::string>& lines, AppendTo to = AppendTo::AnyFile);

} // namespace rtl
