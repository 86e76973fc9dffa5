/*
 * Picks which talker's fix sentences are taken and whether a taken fix is the present position,
 * each object keeping its state between calls. Times are steady seconds, and fix times are seconds
 * of the UTC day.
 */
#include "nav/LiveFix.h"

#include <algorithm>
#include <cmath>

namespace nav
{

namespace
{

constexpr double kSecondsPerDay = 86400.0;

} // namespace

bool ReceiverChoice::Take(std::string_view line, bool validFix, double now)
{
    // The talker is characters 1 and 2 of the sentence, "GP" of "$GPGGA".
    const std::string_view talker = line.substr(1, 2);
    if (talker_.empty() || (validFix && talker != talker_ && now - validAt_ >= kTalkerChangeSeconds)) {
        talker_ = talker;
        validAt_ = now;
        return true;
    }
    if (talker != talker_)
        return false;
    if (validFix)
        validAt_ = now;
    return true;
}

void ReceiverChoice::Forget()
{
    talker_.clear();
}

double FixLagAllowance(int fixIntervalMs)
{
    return std::max(2.0, fixIntervalMs / 1000.0);
}

bool FixCurrency::Current(double fixTime, double now, double allowance)
{
    if (anchored_) {
        // Example: 30 s pass while the fix time runs over midnight from 86390 to 20, a difference
        // of -86370. The lag is fmod(30 + 86370, 86400) = 0, so the fix is current.
        double lag = std::fmod((now - anchorAt_) - (fixTime - anchorTime_), kSecondsPerDay);
        if (lag >= kSecondsPerDay / 2)
            lag -= kSecondsPerDay;
        else if (lag < -kSecondsPerDay / 2)
            lag += kSecondsPerDay;
        if (lag > allowance) {
            if (!behind_) {
                behind_ = true;
                behindSince_ = now;
            }
            if (now - behindSince_ < kFixBehindSeconds)
                return false;
        }
    }
    anchored_ = true;
    anchorAt_ = now;
    anchorTime_ = fixTime;
    behind_ = false;
    return true;
}

void FixCurrency::Forget()
{
    anchored_ = false;
    behind_ = false;
}

} // namespace nav
