// Fuzz target for the position sentence decoder: any bytes as one serial
// line go through the checksum check, both decoding modes (live and AIS log
// playback) and into the navigation state, and its time field through the
// time reader. A valid fix must always carry a position, a sentence that
// failed must never claim a fix, no position read lies off the earth, and a
// time read is a time of day (a leap second at most).
#include "nav/NavState.h"
#include "nav/NmeaDecode.h"
#include "nav/NmeaField.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace nav;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    (void)NmeaLineIntact(line);
    // Blanks after a checksum are the only thing taken off, and only at the end.
    const std::string_view trimmed = WithoutBlanksAfterChecksum(line);
    if (line.substr(0, trimmed.size()) != trimmed
        || line.substr(trimmed.size()).find_first_not_of(" \t") != std::string_view::npos)
        std::abort();
    (void)IsReceiverFixSentence(line, "GGA");
    if (const std::optional<NmeaTimeOfDay> t = ReadNmeaTime(GetNmeaField(line, 1)))
        if (t->hour < 0 || t->hour > 23 || t->minute < 0 || t->minute > 59 || !(t->second >= 0)
            || !(t->second < 61))
            std::abort();
    for (bool playback : { false, true }) {
        const NmeaDecodeResult d = DecodeNmeaSentence(line, playback);
        if (d.fixValid && (d.failed || !d.lat || !d.lon))
            std::abort();
        if ((d.lat && !(std::abs(*d.lat) <= 90)) || (d.lon && !(std::abs(*d.lon) <= 180)))
            std::abort();
        if (d.monitorLog && !(playback && d.fixValid))
            std::abort();
        if (!d.failed)
            ApplyNmeaDecode(d);
    }
    return 0;
}
