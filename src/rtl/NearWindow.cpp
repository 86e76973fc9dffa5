/*
 * Builds and reads the "-near=" command-line option, which carries a window's left, top, width and
 * height.
 */
#include "rtl/NearWindow.h"

#include "rtl/Numbers.h"

#include <charconv>
#include <string_view>

namespace rtl
{

namespace
{

constexpr std::string_view kOption = "-near=";

// Needs exactly four integers separated by single commas, with no spaces, no '+' and nothing after
// them. For example, "10,20,800" fails on the fourth pass because at reaches end, "1,2,3,4x" fails
// because text is left over, and "-5,0,800,600" parses.
std::optional<NearWindow> ParseNearWindow(std::string_view text)
{
    int values[4] = {};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (at == end || *at != ',')
                return std::nullopt;
            ++at;
        }
        const auto [next, error] = std::from_chars(at, end, values[i]);
        if (error != std::errc() || next == at)
            return std::nullopt;
        at = next;
    }
    if (at != end || values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return NearWindow { values[0], values[1], values[2], values[3] };
}

} // namespace

std::string NearWindowArgument(const NearWindow& window)
{
    return std::string(kOption) + StrInt(window.left) + "," + StrInt(window.top) + "," + StrInt(window.width)
        + "," + StrInt(window.height);
}

std::optional<NearWindow> FindNearWindow(const std::vector<std::string>& args)
{
    std::optional<NearWindow> found;
    // Every matching argument is parsed again, so the last one decides the result. A malformed
    // last "-near=" gives nothing, even when an earlier one was valid.
    for (const std::string& arg : args)
        if (std::string_view(arg).substr(0, kOption.size()) == kOption)
            found = ParseNearWindow(std::string_view(arg).substr(kOption.size()));
    return found;
}

} // namespace rtl
