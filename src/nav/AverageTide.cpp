/*
 * Averages the tidal stream along the leg to the active waypoint by summing one stream vector per
 * whole hour to go. Each sample is taken at a position dead-reckoned an hour further on and at the
 * following tidal hour. Course and speed come from the sources the caller chooses. The summed
 * north and west parts are turned back into a set in whole degrees and a mean rate.
 */
#include "nav/AverageTide.h"

#include "nav/NavMaths.h"
#include "nav/NavState.h"
#include "rtl/Numbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

constexpr int kMaxSamples = 41;
constexpr double kRadPerDeg = std::numbers::pi / 180.0;

} // namespace

AverageTideResult AverageTideAlongLeg(const AverageTideSources& sources)
{
    AverageTideResult result;
    if (RouteCount < 1 || TideStationCount < 1)
        return result;
    result.outcome = AverageTideOutcome::UnderOneHour;
    // HoursToWaypoint is -1 without progress and -2 with the tide stronger
    // than the boat: no hour of the leg can be sampled then.
    const int hours = static_cast<int>(rtl::Trunc(HoursToWaypoint));
    const bool onLeg = ActiveWaypoint >= 1 && ActiveWaypoint <= RouteCount;
    // Off the route no sample is taken; negative hours clamp to 0, and anything above 41 is capped
    // at 41.
    const int samples = onLeg ? std::clamp(hours, 0, kMaxSamples) : 0;
    if (samples == 0)
        return result;

    const TPosition& waypoint = RoutePoints[ActiveWaypoint];
    double lat = CurLat;
    double lon = CurLon;
    int hour = TideHour;
    double north = 0.0;
    double west = 0.0;
    for (int i = 1; i <= samples; ++i) {
        if (i > 1) {
            const double course
                = sources.courseToWaypoint ? BearingDeg(lat, lon, waypoint.lat, waypoint.lon) : NavCourse;
            const double speed = sources.hullSpeed ? ManualSpeed : NavSpeed;
            const double previousLat = lat;
            // At `speed` knots an hour covers speed/60 degrees of latitude; the longitude step is
            // widened by 1/cos(latitude) and subtracted because longitudes are west positive.
            lat += std::cos(course * kRadPerDeg) * speed / 60.0;
            lon = NormalLongitude(lon
                - std::sin(course * kRadPerDeg) * speed / 60.0
                    / std::fabs(std::cos(previousLat * kRadPerDeg)));
        }
        // A sample away from every diamond has no stream, as without an atlas.
        const TideFlow flow = StreamAt(FindNearestDiamond(lat, lon), hour);
        north += flow.rate * std::cos(flow.set * kRadPerDeg);
        west += -flow.rate * std::sin(flow.set * kRadPerDeg);
        // Tidal hours run -6..+6, so +6 wraps to -6.
        hour = hour >= 6 ? -6 : hour + 1;
    }

    // With no stream at all the set defaults to 90.
    int set = 90;
    if (west != 0.0) {
        const int a = static_cast<int>(rtl::Round(std::atan(north / west) / kRadPerDeg));
        // West is positive, so a stream setting 270 gives north 0 and west > 0, hence 0 + 270; a
        // set of 45 gives atan(-1) = -45 and west < 0, hence -45 + 90.
        set = west > 0.0 ? a + 270 : a + 90;
    } else if (north > 0.0) {
        set = 0;
    } else if (north < 0.0) {
        set = 180;
    }
    result.outcome = AverageTideOutcome::Averaged;
    result.samples = samples;
    result.set = set % 360; // a set just west of north rounds to 360
    // The rate is the length of the mean vector, in the same units as the sampled flows, so
    // opposing streams cancel.
    result.rate = static_cast<int>(rtl::Round(std::hypot(north / samples, west / samples)));
    return result;
}
