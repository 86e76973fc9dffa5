// The rules that pick the receiver and tell a present fix from one that
// lags, at their limits: the allowance, a fix time over midnight, a gap of
// many hours, a clock set back, and a talker that changes.

#include "nav/LiveFix.h"

#include <gtest/gtest.h>

namespace
{

using nav::FixCurrency;
using nav::ReceiverChoice;

constexpr double kDay = 86400.0;

TEST(LiveFixTest, AFixLaggingMoreThanTheAllowanceIsNotCurrent)
{
    EXPECT_EQ(nav::FixLagAllowance(1000), 2.0);
    EXPECT_EQ(nav::FixLagAllowance(10000), 10.0);

    FixCurrency fixes;
    EXPECT_TRUE(fixes.Current(43200.0, 500.0, 2.0)); // the first fix
    // 10 s passed: a fix 8 s on lags 2 s, one 7.9 s on lags 2.1 s.
    EXPECT_TRUE(fixes.Current(43208.0, 510.0, 2.0));
    EXPECT_FALSE(fixes.Current(43215.9, 520.0, 2.0));
    // The reference stays at the last current fix (43208 at 510): a backlog
    // that creeps on in step with the ticks is still behind.
    EXPECT_FALSE(fixes.Current(43220.0, 530.0, 2.0));
    // A fix older than the last current one lags by more than the time passed.
    EXPECT_FALSE(fixes.Current(43200.0, 511.0, 2.0));
    // The present fix is current again, and ahead of the reference too.
    EXPECT_TRUE(fixes.Current(43230.0, 532.0, 2.0));
    EXPECT_TRUE(fixes.Current(43240.0, 533.0, 2.0));
}

TEST(LiveFixTest, FixTimesOverMidnightAndAfterManyHoursAreCountedRight)
{
    FixCurrency fixes;
    EXPECT_TRUE(fixes.Current(kDay - 1.0, 100.0, 2.0)); // 23:59:59
    EXPECT_TRUE(fixes.Current(1.0, 102.0, 2.0)); // 00:00:01, 2 s later
    EXPECT_FALSE(fixes.Current(3.0, 107.0, 2.0)); // 00:00:03, 5 s later
    // 20 hours without a fix; the fix time of 20:00:06 is that much on.
    EXPECT_TRUE(fixes.Current(20 * 3600.0 + 6.0, 102.0 + 20 * 3600.0 + 5.0, 2.0));
    // And one an hour behind it comes 3 s later: it lags.
    EXPECT_FALSE(fixes.Current(19 * 3600.0 + 9.0, 102.0 + 20 * 3600.0 + 8.0, 2.0));
}

TEST(LiveFixTest, AClockSetBackIsFollowedAfterFifteenSecondsBehind)
{
    FixCurrency fixes;
    EXPECT_TRUE(fixes.Current(43200.0, 0.0, 2.0));
    // The receiver's clock goes back an hour.
    for (int s = 1; s <= 15; ++s)
        EXPECT_FALSE(fixes.Current(39600.0 + s, s, 2.0)) << s;
    EXPECT_TRUE(fixes.Current(39616.0, 16.0, 2.0));
    EXPECT_TRUE(fixes.Current(39617.0, 17.0, 2.0));
    fixes.Forget();
    EXPECT_TRUE(fixes.Current(100.0, 18.0, 2.0));
}

TEST(LiveFixTest, FixesComeFromTheFirstTalkerUntilItHasGivenNoneForThreeSeconds)
{
    ReceiverChoice choice;
    EXPECT_TRUE(choice.Take("$GPGGA,1", true, 0.0));
    EXPECT_FALSE(choice.Take("$GNGGA,1", true, 0.5));
    // The talker in use without a fix: its sentence is still taken, but
    // does not keep it in use.
    EXPECT_TRUE(choice.Take("$GPGGA,2", false, 1.0));
    EXPECT_FALSE(choice.Take("$GNGGA,2", true, 2.9));
    // Another talker's sentence without a fix never takes over.
    EXPECT_FALSE(choice.Take("$GLGGA,3", false, 3.5));
    EXPECT_TRUE(choice.Take("$GNGGA,3", true, 3.5));
    EXPECT_EQ(choice.Talker(), "GN");
    EXPECT_FALSE(choice.Take("$GPGGA,4", true, 4.0));
    choice.Forget();
    EXPECT_TRUE(choice.Take("$GPGGA,5", true, 4.1));
    EXPECT_EQ(choice.Talker(), "GP");
}

} // namespace
