#pragma once
// File and folder names are the operating system's bytes, UTF-8 on every
// desktop the programs run on (Qt's file-name encoding, QFile::encodeName,
// is UTF-8 there too). The contents of the programs' text files are Latin-1.
// A name kept inside a text file (the configuration's chart, route, program
// and folder names, gridmerk's Gmk.pfg) crosses between the two here, by one
// rule that reads back whatever it wrote and whatever older runs wrote:
//
//  - written: the name as Latin-1 text ("Cartes côte" as the byte 0xF4), when
//    every character of it has a Latin-1 form and that text would not read
//    back as UTF-8; otherwise (a 'œ', which Latin-1 lacks, or the rare text
//    such as "Ã©" whose Latin-1 bytes are valid UTF-8) the name's own bytes.
//  - read: text whose bytes are valid UTF-8 is a name as it stands (older
//    runs stored names unconverted, and the writer above falls back to
//    them); any other text is Latin-1 and is converted to UTF-8, once.
//
// Plain ASCII is the same in all three forms. Names that are not valid UTF-8
// on disk are kept as they are when written; they cannot be told from Latin-1
// text on reading.

#include <string>
#include <string_view>

namespace rtl
{

// True when `bytes` is well-formed UTF-8 (ASCII included).
bool IsUtf8(std::string_view bytes);

// The OS name of a name read from a text file.
std::string NameFromText(std::string_view text);
// The text to store for an OS name in a text file.
std::string TextFromName(std::string_view name);
// An OS name to be shown inside a Latin-1 text (a message, a caption): every
// character that Latin-1 lacks reads '?'; bytes that are not UTF-8 stay.
std::string ShownName(std::string_view name);

} // namespace rtl
