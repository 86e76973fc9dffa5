/*
 * Gives the local date and time and a steady clock, each read from a clock installed by tests or
 * else from the system. It also converts a local date-time to minutes of the day or a day count.
 */
#include "nav/LocalClock.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace
{

// Function-local statics are made on first use, so a clock can be installed or read before or
// during static initialisation.
std::function<LocalDateTime()>& InstalledClock()
{
    static std::function<LocalDateTime()> clock;
    return clock;
}

std::function<double()>& InstalledSteadyClock()
{
    static std::function<double()> clock;
    return clock;
}

LocalDateTime SystemNow()
{
    using namespace std::chrono;
    const system_clock::time_point now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local {};
    // localtime_r converts in the PC's time zone and daylight saving into `local`, not into shared
    // storage.
    localtime_r(&seconds, &local);
    LocalDateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    // A leap second reads as the last second of its minute.
    t.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    t.millisecond = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return t;
}

} // namespace

double LocalDateTime::MinutesOfDay() const
{
    return hour * 60.0 + minute + second / 60.0 + millisecond / 60000.0;
}

double LocalDateTime::DateTimeValue() const
{
    // Days from 1 January 1970 in the proleptic Gregorian calendar
    // (the era-based count, valid for any year), then moved to the epoch of
    // 30 December 1899, 25569 days earlier.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // Years are counted from March, so February's leap day falls at the end of the counted year.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Example: 1 January 1970 gives y = 1969, era 4, yearOfEra 369, dayOfYear 306 and dayOfEra
    // 135080. Then 584388 + 135080 - 719468 = 0 days, and the value at midnight is 25569.
    const double daysSince1970 = era * 146097.0 + dayOfEra - 719468.0;
    return daysSince1970 + 25569.0 + MinutesOfDay() / 1440.0;
}

LocalDateTime LocalNow()
{
    const std::function<LocalDateTime()>& clock = InstalledClock();
    return clock ? clock() : SystemNow();
}

void SetLocalClock(std::function<LocalDateTime()> clock)
{
    InstalledClock() = std::move(clock);
}

double SteadySeconds()
{
    const std::function<double()>& clock = InstalledSteadyClock();
    if (clock)
        return clock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SetSteadyClock(std::function<double()> clock)
{
    InstalledSteadyClock() = std::move(clock);
}
