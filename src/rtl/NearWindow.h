#pragma once
// Where a program started by korvex opens: korvex names its own window on
// the command line, "-near=<left>,<top>,<width>,<height>", the window with
// its frame in the desktop's pixels (the units the program started shares
// with korvex: the same screen and scale). gridmerk opens over it.

#include <optional>
#include <string>
#include <vector>

namespace rtl
{

struct NearWindow {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// "-near=10,20,800,600".
std::string NearWindowArgument(const NearWindow& window);

// The window named by the last "-near=" argument; nothing when there is
// none or it is not four whole numbers with a width and height above 0.
std::optional<NearWindow> FindNearWindow(const std::vector<std::string>& args);

} // namespace rtl
