/*
 * Reads file version numbers and names the releases they match. VersionFromBytes finds a four-byte
 * marker in a file's raw bytes and reads four 16-bit parts after it. GetFileVersion feeds it a
 * file read from disk, and GetIEVersion adjusts the layout of old browser versions. CompareVersion
 * orders versions part by part, and the friendly-name functions walk tables ordered newest first
 * to name the release a version reaches.
 */
#include "help/HelpVersion.h"

#include "rtl/LittleEndian.h"
#include "rtl/TextFile.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace help
{

namespace
{

// Views the same bytes as unsigned for the little-endian loads.
const uint8_t* Bytes(std::string_view bytes)
{
    return reinterpret_cast<const uint8_t*>(bytes.data());
}

// Formats four parts as "a.b.c.d", so {5, 2, 3626, 0} gives "5.2.3626.0".
std::string Join(const std::array<int, 4>& p)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", p[0], p[1], p[2], p[3]);
    return text;
}

// A version's four parts and the name shown for it.
struct NamedVersion {
    std::array<int, 4> version;
    const char* name;
};

// Help control releases, newest first.
constexpr NamedVersion kHelpReleases[] = {
    { { 5, 2, 3626, 0 }, "1.4" },
    { { 4, 74, 9273, 0 }, "1.33" },
    { { 4, 74, 8857, 0 }, "1.32" },
    { { 4, 74, 8793, 0 }, "1.31" },
    { { 4, 74, 8702, 0 }, "1.3" },
    { { 4, 73, 8561, 0 }, "1.22" },
    { { 4, 73, 8474, 0 }, "1.21a" },
    { { 4, 73, 8412, 0 }, "1.21" },
    { { 4, 73, 8252, 0 }, "1.2" },
    { { 4, 72, 8164, 0 }, "1.1b" },
    { { 4, 72, 7325, 0 }, "1.1a" },
    { { 4, 72, 7323, 0 }, "1.1" },
    { { 4, 72, 7290, 0 }, "1.0" },
};

// Browser component releases by the version of "Shdocvw.dll", newest first.
constexpr NamedVersion kBrowserReleases[] = {
    { { 6, 0, 3790, 0 }, "Internet Explorer 6 (Windows Server 2003)" },
    { { 6, 0, 2900, 2180 }, "Internet Explorer 6 (Windows XP SP2)" },
    { { 6, 0, 2800, 1106 }, "Internet Explorer 6 SP1" },
    { { 6, 0, 2600, 0 }, "Internet Explorer 6 (Windows XP)" },
    { { 6, 0, 2462, 0 }, "Internet Explorer 6 Public Preview (Beta)" },
    { { 5, 50, 4807, 2300 }, "Internet Explorer 5.5 Service Pack 2" },
    { { 5, 50, 4522, 1800 }, "Internet Explorer 5.5 Service Pack 1" },
    { { 5, 50, 4134, 600 }, "Internet Explorer 5.5" },
    { { 5, 50, 3825, 1300 }, "Internet Explorer 5.5 Developer Preview (Beta)" },
    { { 5, 0, 3103, 1000 }, "Internet Explorer 5.01 SP1 (Windows 2000)" },
    { { 5, 0, 2920, 0 }, "Internet Explorer 5.01 (Windows 2000)" },
    { { 5, 0, 2919, 6307 }, "Internet Explorer 5.01" },
    { { 5, 0, 2614, 3500 }, "Internet Explorer 5 (Windows 98 Second Edition)" },
    { { 5, 0, 2314, 1003 }, "Internet Explorer 5" },
    { { 4, 72, 3612, 1713 }, "Internet Explorer 4.01 Service Pack 2" },
    { { 4, 72, 3110, 8 }, "Internet Explorer 4.01 Service Pack 1" },
    { { 4, 72, 2106, 8 }, "Internet Explorer 4.01" },
    { { 4, 71, 1712, 6 }, "Internet Explorer 4.0" },
    { { 4, 70, 1300, 0 }, "Internet Explorer 3.02" },
    { { 4, 70, 1215, 0 }, "Internet Explorer 3.01" },
    { { 4, 70, 1155, 0 }, "Internet Explorer 3.0" },
    { { 4, 40, 520, 0 }, "Internet Explorer 2.0" },
    { { 4, 40, 308, 0 }, "Internet Explorer 1.0 (Plus!)" },
};

} // namespace

FileVersion VersionFromBytes(std::string_view bytes)
{
    static constexpr char kSignature[] = { '\xBD', '\x04', '\xEF', '\xFE' };
    const std::string_view signature(kSignature, sizeof kSignature);
    FileVersion version;
    // Records sit on 32-bit boundaries inside the version resource.
    for (std::size_t at = bytes.find(signature); at != std::string_view::npos;
         at = bytes.find(signature, at + 1)) {
        // Only hits at 4-aligned offsets with 16 bytes from the marker onward are read; find only
        // gives offsets inside the data, so the subtraction cannot wrap.
        if (at % 4 != 0 || bytes.size() - at < 16)
            continue;
        // Two little-endian words at offsets 8 and 12 hold the parts, high half first: 0x00050002
        // and 0x0E2A0000 give 5.2.3626.0.
        const uint32_t ms = rtl::LoadLE<uint32_t>(Bytes(bytes) + at + 8);
        const uint32_t ls = rtl::LoadLE<uint32_t>(Bytes(bytes) + at + 12);
        version.parts = { static_cast<int>(ms >> 16), static_cast<int>(ms & 0xFFFF),
            static_cast<int>(ls >> 16), static_cast<int>(ls & 0xFFFF) };
        version.text = Join(version.parts);
        // The first readable hit wins; with none the version stays empty, with empty text.
        return version;
    }
    return version;
}

FileVersion GetFileVersion(const std::string& path)
{
    // A program file larger than this is not looked into: its version reads
    // as none, as that of a missing file.
    static constexpr rtl::FileKind kProgramFile { "program", 256 * 1024 * 1024 };
    const std::optional<std::string> bytes = rtl::ReadFileBytes(path, kProgramFile);
    // A file that cannot be read, or is too large, gives an empty version.
    return bytes ? VersionFromBytes(*bytes) : FileVersion {};
}

std::string GetFileVersionStr(const std::string& path)
{
    return GetFileVersion(path).text;
}

FileVersion GetIEVersion(const std::string& systemFolder)
{
    FileVersion version = GetFileVersion(systemFolder + "/Shdocvw.dll");
    auto& p = version.parts;
    // For 4.x versions with minor at most 70 and third part 0, the build sits in the fourth part
    // and is moved to the third: 4.70.0.1155 becomes 4.70.1155.0, matching the "Internet Explorer
    // 3.0" entry.
    if (!version.text.empty() && p[0] == 4 && p[1] <= 70 && p[2] == 0) {
        p = { p[0], p[1], p[3], 0 };
        version.text = Join(p);
    }
    return version;
}

// Compares part by part from the first, giving 1, -1 or 0: 4.74.9273.0 against 4.74.8857.0 first
// differs at the third part, so 1.
int CompareVersion(const std::array<int, 4>& file, const std::array<int, 4>& ref)
{
    for (std::size_t i = 0; i < 4; ++i) {
        if (file[i] != ref[i])
            return file[i] > ref[i] ? 1 : -1;
    }
    return 0;
}

std::string GetHelpFriendlyVersion(const FileVersion& version)
{
    if (version.text.empty())
        return {};
    // Exactly this version reads "1.4a" and any later one "> 1.4a"; earlier ones go to the table.
    const int latest = CompareVersion(version.parts, { 5, 2, 3669, 0 });
    if (latest > 0)
        return "> 1.4a";
    if (latest == 0)
        return "1.4a";
    // The table is newest first, so the first entry not newer than the version names it:
    // 4.73.8500.0 passes 4.73.8561.0 and stops at 4.73.8474.0, "1.21a"; a version below every
    // entry reads "< 1.0".
    for (const NamedVersion& release : kHelpReleases)
        if (CompareVersion(version.parts, release.version) >= 0)
            return release.name;
    return "< 1.0";
}

std::string GetIEFriendlyVersion(const FileVersion& version)
{
    if (version.text.empty())
        return {};
    // Any major part above 6 is named from the version text, with no table entry.
    if (version.parts[0] > 6)
        return ">= Internet Explorer " + version.text;
    for (const NamedVersion& release : kBrowserReleases)
        if (CompareVersion(version.parts, release.version) >= 0)
            return release.name;
    return "< Internet Explorer 1.0 (Plus!)";
}

} // namespace help
