// gridmerk's option file "Gmk.pfg" on arbitrary bytes, read from a scratch
// folder as the window reads it at start: the four texts never hold a line
// end, the file names read are system names (UTF-8) whatever bytes the file
// holds, the offsets read as numbers or as 0, and the options written back
// read back as the same four texts. The same bytes as the place korvex
// names on gridmerk's command line ("-near=..."): found or not, never a
// window without area, and written back alike.
#include "ScratchFolder.h"

#include "converter/ConverterOptionFile.h"
#include "rtl/NameText.h"
#include "rtl/NearWindow.h"
#include "rtl/Numbers.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

bool OneLine(const std::string& text)
{
    return text.find('\n') == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (const auto near = rtl::FindNearWindow({ "gridmerk", bytes })) {
        if (near->width <= 0 || near->height <= 0)
            std::abort();
        const auto again = rtl::FindNearWindow({ rtl::NearWindowArgument(*near) });
        if (!again || again->left != near->left || again->top != near->top || again->width != near->width
            || again->height != near->height)
            std::abort();
    }

    const std::string folder = (fuzz::ScratchFolder() / "gridmerk").string();
    std::filesystem::create_directories(folder);
    fuzz::WriteScratchFile(std::string("gridmerk/") + converter::kOptionFileName, data, size);

    const auto options = converter::ReadOptionFile(folder);
    if (!options)
        std::abort();
    if (!OneLine(options->inputFile) || !OneLine(options->outputFile) || !OneLine(options->latOffset)
        || !OneLine(options->lonOffset))
        std::abort();
    if (!rtl::IsUtf8(options->inputFile) || !rtl::IsUtf8(options->outputFile))
        std::abort();
    (void)rtl::IntOr(options->latOffset);
    (void)rtl::IntOr(options->lonOffset);

    if (!converter::WriteOptionFile(folder, *options))
        std::abort();
    const auto again = converter::ReadOptionFile(folder);
    if (!again || again->inputFile != options->inputFile || again->outputFile != options->outputFile
        || again->latOffset != options->latOffset || again->lonOffset != options->lonOffset)
        std::abort();
    return 0;
}
