#include "rtl/NameText.h"

#include <cstdint>

namespace rtl
{

namespace
{

// Length of the UTF-8 sequence starting at `at` and its code point; 0 when
// the bytes there are not a well-formed sequence (overlong forms, surrogates
// and values above U+10FFFF included).
std::size_t Sequence(std::string_view bytes, std::size_t at, uint32_t& code)
{
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(bytes[i]); };
    const uint8_t lead = byte(at);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length = 0;
    uint32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        least = 0x10000;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0u) != 0x80u)
            return 0;
        code = (code << 6) | (byte(at + i) & 0x3Fu);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// The Latin-1 form of a UTF-8 name; false when a character has none (or the
// name is not UTF-8).
bool Latin1Form(std::string_view name, std::string& latin1)
{
    latin1.clear();
    for (std::size_t at = 0; at < name.size();) {
        uint32_t code = 0;
        const std::size_t length = Sequence(name, at, code);
        if (length == 0 || code > 0xFF)
            return false;
        latin1 += static_cast<char>(code);
        at += length;
    }
    return true;
}

} // namespace

bool IsUtf8(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        uint32_t code = 0;
        const std::size_t length = Sequence(bytes, at, code);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string NameFromText(std::string_view text)
{
    if (IsUtf8(text))
        return std::string(text);
    std::string name;
    name.reserve(text.size() * 2);
    for (const char c : text) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte < 0x80) {
            name += c;
        } else {
            name += static_cast<char>(0xC0 | (byte >> 6));
            name += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return name;
}

std::string TextFromName(std::string_view name)
{
    std::string latin1;
    if (Latin1Form(name, latin1) && !IsUtf8(latin1))
        return latin1;
    // ASCII, a character Latin-1 lacks, a Latin-1 text that would read as
    // UTF-8, or bytes that are not UTF-8: stored as they are.
    return std::string(name);
}

std::string ShownName(std::string_view name)
{
    std::string shown;
    shown.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        uint32_t code = 0;
        const std::size_t length = Sequence(name, at, code);
        if (length == 0) {
            shown += name[at++];
            continue;
        }
        shown += code <= 0xFF ? static_cast<char>(code) : '?';
        at += length;
    }
    return shown;
}

} // namespace rtl
