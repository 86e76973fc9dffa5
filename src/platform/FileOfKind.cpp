/*
 * Reads a file under the size limit of its kind and shows a warning naming the file when it is too
 * large. The reader's result is returned either way, so a refused file looks missing to the
 * caller.
 */
#include "platform/FileOfKind.h"

#include "platform/Ui.h"

namespace platform
{

namespace
{

void SayIfTooLarge(bool tooLarge, const std::string& path, const rtl::FileKind& kind)
{
    if (tooLarge)
        MessageWarning(rtl::TooLargeText(path, kind));
}

} // namespace

std::optional<std::string> ReadFileOfKind(const std::string& path, const rtl::FileKind& kind)
{
    bool tooLarge = false;
    auto bytes = rtl::ReadFileBytes(path, kind, &tooLarge);
    SayIfTooLarge(tooLarge, path, kind);
    return bytes;
}

bool OpenFileOfKind(rtl::TextReader& reader, const std::string& path, const rtl::FileKind& kind)
{
    const bool opened = reader.open(path, kind);
    SayIfTooLarge(reader.tooLarge(), path, kind);
    return opened;
}

} // namespace platform
