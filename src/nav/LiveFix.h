#pragma once
// Which fix sentences of a live receiver line are taken, and whether the fix
// a fix tick takes is the present position. Times passed in are seconds of
// a steady clock (SteadySeconds, nav/LocalClock.h), never the PC's date.

#include <string>
#include <string_view>

namespace nav
{

// Seconds the talker in use may give no valid fix before another talker's
// fixes are taken.
constexpr double kTalkerChangeSeconds = 3.0;

// The one receiver fixes are taken from where two or more share a line (a
// GPS and an AIS transponder's GPS on one multiplexer, some metres apart):
// the talker of the first fix sentence heard ("GP" of "$GPGGA") is kept as
// long as it gives valid fixes. Once it has given none for
// kTalkerChangeSeconds, the next talker's valid fix is taken and that talker
// kept from then on; so a receiver that changes its own talker as the
// satellite systems it uses change ("$GPGGA" to "$GNGGA" and back) loses at
// most those seconds.
class ReceiverChoice
{
public:
    // True when the fix sentence `line`, with or without a valid fix, heard
    // at `now` (seconds), is to be taken.
    bool Take(std::string_view line, bool validFix, double now);
    // The next fix sentence heard chooses anew.
    void Forget();
    const std::string& Talker() const { return talker_; }

private:
    std::string talker_;
    double validAt_ = 0.0; // the talker's last valid fix, or when it was chosen
};

// Seconds a fix may lag before it is not taken as the present position:
// the fix interval, and never less than 2 s, which covers a 1 Hz receiver's
// fix arriving anywhere in its second and the line's delay.
double FixLagAllowance(int fixIntervalMs);

// Whether a valid fix taken at a tick is the present position. With T0 the
// steady time and t0 the fix time (seconds of the UTC day) of the last fix
// found current, a fix of time t taken at T lags by
//   lag = (T - T0) - (t - t0),
// brought into -12 h .. +12 h by whole days, so a fix time that runs over
// midnight, or a gap of many hours, is counted right. The fix is current
// when lag <= allowance, and then becomes the reference; the first fix is
// current. A fix from a backlog (the program stopped while the receiver went
// on) lags by about as long as the program was stopped and is not current;
// the reference stays. When the fixes taken have lagged for
// kFixBehindSeconds on end (the receiver's clock was set back), the fix then
// taken is current and the reference starts again from it.
class FixCurrency
{
public:
    static constexpr double kFixBehindSeconds = 15.0;

    bool Current(double fixTime, double now, double allowance);
    // The next fix is taken as the first.
    void Forget();

private:
    bool anchored_ = false;
    double anchorAt_ = 0.0; // T0
    double anchorTime_ = 0.0; // t0
    bool behind_ = false;
    double behindSince_ = 0.0; // when the first of the fixes lagging on end was taken
};

} // namespace nav
