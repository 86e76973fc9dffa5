/*
 * Builds the text lines of the AIS target information panel from one entry of the 1-based
 * AisTargets table, the own position (CurLat, CurLon) and the clock in an AisInfoContext, and
 * steps the range-ring setting. Each field is formatted by a small helper: age and ETA,
 * '@'-trimmed names, 1/10000-minute positions, and a time of day taken from a date-time fraction.
 * Range and bearing go from the own vessel to the target's newest trail point. RangeRingsNm,
 * RangeRingHint, RingCountUp and RingCountDown share one set of ring-count bands, so a count
 * stepped up or down always has a matching hint and ring list.
 */
#include "nav/AisTargetInfo.h"

#include "nav/AisSelection.h"
#include "nav/NavMaths.h"
#include "nav/NavState.h"
#include "nav/NavUpdate.h"
#include "nav/NmeaTemplate.h"
#include "rtl/NameText.h"
#include "rtl/Numbers.h"

#include <cmath>

namespace nav
{

namespace
{

constexpr uint8_t kBaseStationReport = 4;
constexpr double kMillisecondsPerDay = 86400000.0;
const char* const kNotAvailable = "- Not available";
const char* const kLatNotAvailable = "Lat - Position not available";
const char* const kLongNotAvailable = "Long - Position not available";

// Names, call signs and destinations come '@'-padded to their capacity.
template <std::size_t N> std::string Trimmed(const rtl::ShortString<N>& text)
{
    // The whole capacity N is passed as the field width, so padding anywhere up to the end is
    // trimmed.
    return TrimNameField(text.view(), 1, int(N));
}

std::string OneDecimal(double value)
{
    return rtl::StrReal(value, 0, 1);
}

std::string TwoDigits(int value)
{
    return rtl::ZeroFilledInt(value, 2);
}

const char* NavStatusText(const AisTargetRecord& t)
{
    static const char* const texts[]
        = { "Under way using engine", "At Anchor", "Not under command", "Restricted Manoeuvrability",
              "Constrained by her draught", "Moored", "Aground", "Engaged in fishing", "Under way sailing" };
    // Status 0 is read as "under way using engine" except on a type 4 message, where it marks a
    // base station.
    if (t.navStatus == 0 && t.messageType == kBaseStationReport)
        return "Fixed AIS Base Station";
    // Codes 9 and above have no text of their own and share one label.
    return t.navStatus <= 8 ? texts[t.navStatus] : "NavStat Reserved";
}

// "dd°mm.mmm H" from a position in 1/10000 minute: degrees two wide, minutes
// five wide with three decimals.
std::string PositionText(int32_t value, char positive, char negative)
{
    // Sign is dropped here and shown by the hemisphere letter: 30300000 gives 3030 minutes, 50
    // degrees and 30.000 minutes, "50°30.000 N".
    const double minutes = std::fabs(value / 10000.0);
    const int degrees = int(minutes / 60);
    return rtl::StrInt(degrees, 2) + "\xB0" + rtl::StrFixed(minutes - 60.0 * degrees, 5, 3) + " "
        + (value >= 0 ? positive : negative);
}

bool IsDate(int year, int month, int day)
{
    static const int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // Year 0 or below and out-of-range months are rejected before the table lookup, so days[month
    // - 1] stays in bounds.
    if (year <= 0 || month < 1 || month > 12 || day < 1)
        return false;
    // Gregorian rule: 2000 is a leap year, 1900 is not, so 29 February is accepted only in leap
    // years.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Time of day "hh:nn:ss" of a date-time value.
std::string TimeOfDayText(double dateTime)
{
    const double fraction = dateTime - std::floor(dateTime);
    // The modulo keeps a fraction that rounds up to a whole day at 00:00:00 rather than 24:00:00;
    // a fraction of 0.75 gives 64800 s, "18:00:00".
    const int64_t seconds = int64_t(std::llround(fraction * kMillisecondsPerDay) / 1000) % 86400;
    return TwoDigits(int(seconds / 3600)) + ":" + TwoDigits(int(seconds / 60 % 60)) + ":"
        + TwoDigits(int(seconds % 60));
}

} // namespace

std::string AisAgeText(double age)
{
    // A zero or negative age (a clock behind lastHeard) shows as 00:00.
    const int64_t ms = age > 0 ? std::llround(age * kMillisecondsPerDay) : 0;
    const int64_t seconds = ms / 1000;
    // Only minutes and seconds are kept: 90 seconds gives "01:30".
    return TwoDigits(int(seconds / 60 % 60)) + ":" + TwoDigits(int(seconds % 60));
}

std::string AisEtaText(int32_t eta, int year)
{
    std::string text = "ETA - ";
    // An ETA of 0 prints only the label, with no date or time.
    if (eta == 0)
        return text;
    // ETA bit fields: month in bits 16-19, day in 11-15, hour in 6-10, minute in 0-5;
    // (3<<16)|(14<<11)|(9<<6)|30 gives "ETA - 03/14 09:30".
    const int month = (eta >> 16) & 0xF;
    const int day = (eta >> 11) & 0x1F;
    const int hour = (eta >> 6) & 0x1F;
    const int minute = eta & 0x3F;
    // The date is checked against `year` so 29/02 shows only in a leap year; an invalid date is
    // left out while a valid time still shows.
    if (IsDate(year, month, day))
        text += TwoDigits(month) + "/" + TwoDigits(day) + " ";
    if (hour < 24 && minute < 60)
        text += TwoDigits(hour) + ":" + TwoDigits(minute);
    return text;
}

const char* AisRangeUnit(double distanceFactor)
{
    // Nautical miles and any unit not listed fall through to " Nm".
    switch (DistanceUnitOf(distanceFactor)) {
    case DistanceUnit::Kilometres:
        return " Km";
    case DistanceUnit::StatuteMiles:
        return " Mls";
    case DistanceUnit::NauticalMiles:
        break;
    }
    return " Nm";
}

std::vector<std::string> AisTargetInfoLines(int i, const AisInfoContext& context)
{
    // The index is checked against both the live count and the table size, so a count above
    // kMaxAisTargets cannot read past the table.
    if (i < 1 || i > AisTargetCount || i > kMaxAisTargets)
        return {};
    const AisTargetRecord& t = AisTargets[i];
    std::vector<std::string> lines;
    lines.push_back("Target " + std::to_string(i) + " of " + std::to_string(AisTargetCount));
    lines.push_back("Age " + AisAgeText(context.now.DateTimeValue() - t.lastHeard));
    lines.push_back("MMSI - " + std::to_string(t.mmsi));
    lines.push_back("Call Sign - " + Trimmed(t.callSign));
    lines.push_back("Name " + Trimmed(t.name));
    lines.push_back("Type of Ship - " + std::to_string(t.shipType));
    lines.push_back("Length - " + std::to_string(t.toBow + t.toStern) + " Mtrs.");
    lines.push_back("Beam - " + std::to_string(t.toPort + t.toStarboard) + " Mtrs.");
    lines.push_back("Max Draft - " + OneDecimal(t.draught / 10.0) + " Mtrs.");
    lines.push_back(NavStatusText(t));
    lines.push_back("SOG " + (AisSpeedAvailable(t) ? OneDecimal(t.speedOverGround / 10.0) : kNotAvailable));
    lines.push_back("COG " + (AisCourseAvailable(t) ? OneDecimal(t.courseOverGround / 10.0) : kNotAvailable));
    lines.push_back("TrueHeading "
        + (AisHeadingAvailable(t) ? std::to_string(t.trueHeading) : std::string(kNotAvailable)));
    // A position that is not available or not valid (latitude 91, longitude
    // 181, exactly 0 N 0 E, or from a positioning system that is
    // inoperative) is said so, and has no range or bearing.
    const bool positioned = AisHasPosition(t);
    lines.push_back(positioned ? "Lat " + PositionText(t.latitude, 'N', 'S') : kLatNotAvailable);
    lines.push_back(positioned ? "Long " + PositionText(t.longitude, 'E', 'W') : kLongNotAvailable);
    lines.push_back("Destination " + Trimmed(t.destination));
    lines.push_back(AisEtaText(t.eta, CurrentYear));

    if (positioned) {
        // From the vessel to the newest trail entry (a target known only by
        // its static data has none: its record position stands in).
        double lat = t.latitude / 600000.0, lonEast = t.longitude / 600000.0;
        // The trail is 1-based with the newest entry at trailCount; a count outside
        // 1..kAisTrailLength keeps the record position.
        if (t.trailCount >= 1 && t.trailCount <= kAisTrailLength) {
            lat = t.trail[t.trailCount].lat;
            lonEast = t.trail[t.trailCount].lon;
        }
        // The longitude is negated because the distance and bearing routes take longitudes west
        // positive; the nautical-mile range is scaled by DistanceFactor, and the unit text comes
        // from the same factor.
        const double range = FlatDistanceNm(CurLat, CurLon, lat, -lonEast) * DistanceFactor;
        const double bearing = BearingDeg(CurLat, CurLon, lat, -lonEast);
        lines.push_back("Range " + OneDecimal(range) + AisRangeUnit(DistanceFactor));
        lines.push_back("Bearing " + OneDecimal(bearing) + " \xB0T");
    } else {
        lines.push_back("Range - Not available");
        lines.push_back("Bearing - Not available");
    }
    // The time shown is the last fix time FixTime, not the time the target was heard.
    lines.push_back("Timed at: " + TimeOfDayText(FixTime) + (context.fixTimeUtc ? " UTC" : " Local"));
    // During playback the date line shows the playback name instead of the clock's date.
    if (!context.playbackName.empty())
        lines.push_back("Date: " + rtl::ShownName(context.playbackName));
    else
        lines.push_back("Date: " + TwoDigits(context.now.day) + "/" + TwoDigits(context.now.month) + "/"
            + std::to_string(context.now.year));
    return lines;
}

std::vector<double> RangeRingsNm(int ringCount)
{
    // Counts are banded: 1-4, 5-8, 9-12 and 13 or more each give one ring set, and 0 or below
    // gives none.
    if (ringCount <= 0)
        return {};
    if (ringCount <= 4)
        return { 0.5, 1, 2, 3, 4 };
    if (ringCount <= 8)
        return { 1, 2, 4, 6, 8 };
    if (ringCount <= 12)
        return { 2, 4, 6, 8, 10, 12 };
    return { 4, 8, 12, 16, 20 };
}

const char* RangeRingHint(int ringCount)
{
    // These hints follow the same bands as RangeRingsNm, so the two must be changed together.
    if (ringCount <= 0)
        return "Rings off|";
    if (ringCount <= 4)
        return "Rings 0.5,1,2,3,4 Nm|";
    if (ringCount <= 8)
        return "Rings 1,2,4,6,8 Nm|";
    if (ringCount <= 12)
        return "Rings 2,4,6,8,10,12 Nm|";
    return "Rings 4,8,12,16,20 Nm|";
}

int RingCountUp(int ringCount)
{
    // Steps of two stop once the count reaches 15, so 13 becomes 15 and 15 stays 15.
    return ringCount < 15 ? ringCount + 2 : ringCount;
}

int RingCountDown(int ringCount)
{
    // 2 steps down to 0 (rings off) and 3 to 1; 1 or below stays.
    return ringCount > 1 ? ringCount - 2 : ringCount;
}

} // namespace nav
