#pragma once
// Reading a file of a kind whole, as every reader of the program's own files
// does: a file larger than its kind can be is refused with a warning box that
// names it, and reads as a missing one, so the program goes on as it does
// without the file.

#include "rtl/TextFile.h"

#include <optional>
#include <string>

namespace platform
{

std::optional<std::string> ReadFileOfKind(const std::string& path, const rtl::FileKind& kind);
bool OpenFileOfKind(rtl::TextReader& reader, const std::string& path, const rtl::FileKind& kind);

} // namespace platform
