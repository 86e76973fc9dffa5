// The place korvex names on gridmerk's command line.
#include "rtl/NearWindow.h"

#include <gtest/gtest.h>

namespace
{

// FindNearWindow passes over other arguments such as -debug and reads back exactly the text that
// NearWindowArgument writes.
TEST(NearWindow, ArgumentReadsBackAndAnythingElseIsNoPlace)
{
    const auto found = rtl::FindNearWindow({ "-debug", rtl::NearWindowArgument({ -1280, 24, 1280, 1000 }) });
    ASSERT_TRUE(found);
    EXPECT_EQ(found->left, -1280);
    EXPECT_EQ(found->top, 24);
    EXPECT_EQ(found->width, 1280);
    EXPECT_EQ(found->height, 1000);
    EXPECT_EQ(rtl::NearWindowArgument({ 10, 20, 800, 600 }), "-near=10,20,800,600");

    // Each refused text breaks one rule: four comma-separated integers with no spaces or extra
    // characters, a positive width and height, and values within range.
    for (const char* bad :
        { "-near=", "-near=10,20,800", "-near=10,20,800,600,1", "-near=10,20,0,600", "-near=10,20,800,-6",
            "-near=10, 20,800,600", "-near=10,20,800,600x", "-near=a,b,c,d", "-near=99999999999,0,1,1" })
        EXPECT_FALSE(rtl::FindNearWindow({ bad })) << bad;
    EXPECT_FALSE(rtl::FindNearWindow({}));
    EXPECT_FALSE(rtl::FindNearWindow({ "near=10,20,800,600" }));
}

} // namespace
