/*
 * Reads and writes the converter's four-line option file in a given folder. Reading opens the file
 * with a size limit of four text lines and turns the stored texts back into file names. Writing
 * goes through an atomic writer, so the old file is replaced only once commit succeeds.
 */
#include "converter/ConverterOptionFile.h"

#include "platform/FileOfKind.h"
#include "platform/SerialError.h"
#include "rtl/NameText.h"
#include "rtl/Paths.h"
#include "rtl/TextFile.h"

namespace converter
{

std::optional<TConverterOptions> ReadOptionFile(const std::string& folder)
{
    // Four lines: the two file names and the two offsets.
    static constexpr rtl::FileKind kOptionFile { "converter option", 4 * rtl::kLongestTextLine };
    rtl::TextReader file;
    // A file that cannot be opened, or is too large, gives nullopt.
    if (!platform::OpenFileOfKind(file, rtl::JoinPath(folder, kOptionFileName), kOptionFile))
        return std::nullopt;
    TConverterOptions options;
    options.inputFile = rtl::NameFromText(file.readLine());
    options.outputFile = rtl::NameFromText(file.readLine());
    options.latOffset = file.readLine();
    options.lonOffset = file.readLine();
    return options;
}

bool WriteOptionFile(const std::string& folder, const TConverterOptions& options, std::string* reason)
{
    rtl::AtomicTextWriter file;
    // When create fails, nothing is written and the commit is skipped.
    bool written = file.create(rtl::JoinPath(folder, kOptionFileName));
    if (written) {
        file.writeLine(rtl::TextFromName(options.inputFile));
        file.writeLine(rtl::TextFromName(options.outputFile));
        file.writeLine(options.latOffset);
        file.writeLine(options.lonOffset);
        written = file.commit();
    }
    // The failure reason is filled in only when the caller passed somewhere to put it.
    if (!written && reason)
        // The system's words may be in the desktop's language, in UTF-8.
        *reason = rtl::ShownName(platform::SystemErrorText(file.error()));
    return written;
}

} // namespace converter
