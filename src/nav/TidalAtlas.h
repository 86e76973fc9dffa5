#pragma once
// The tidal atlas, made by a separate atlas editor: three files of one name.
//   <name>.pos  one 12-byte record per tidal diamond: latitude and longitude
//               (west positive), each a 6-byte real
//   <name>.FLO  one 52-byte record per diamond, in the same order: 13 streams
//               for the hours -6 to +6 from high water at the standard port,
//               each a 16-bit set in degrees true and a 16-bit rate in
//               tenths of a knot, little-endian
//   <name>.STP  text; its first line names the standard port
// At most 100 diamonds are used; further records are not read.

#include "nav/NavTypes.h"

#include <string>
#include <string_view>
#include <vector>

// False for a stream no tidal diamond has: a set outside 0..360 degrees, or
// a rate below 0 or above kMaxTideRate (a negative rate would turn the
// stream round; 3276.7 kn is a damaged word).
constexpr int kMaxTideRate = 250; // tenths of a knot
bool TideFlowPossible(const TideFlow& flow);

// A stream of the atlas that was not used: the diamond (1..100) and the hour
// from high water (-6..+6) it was given for, and the value as read.
struct ImpossibleStream {
    int station = 0;
    int hour = 0;
    TideFlow flow;
};

// Decodes the station and flow records into TideStations and TideStreams;
// TideStationCount becomes the number of diamonds that have both (at most
// 100). A trailing partial record is ignored. A stream that cannot be
// (TideFlowPossible) is not used: that hour of that diamond has no stream
// (set 0, rate 0); those of the diamonds in use are returned in the order of
// the file.
std::vector<ImpossibleStream> DecodeTidalAtlas(std::string_view stationBytes, std::string_view flowBytes);

// The one warning that names the flow file `flowPath` and each stream of it
// that was not used, by diamond and hour, a line each: "diamond 3 at HW+3:
// rate -1.4 kn", "diamond 5 at HW: set 720\xB0"; the first
// kMaxImpossibleStreamsNamed of them, then how many more.
constexpr std::size_t kMaxImpossibleStreamsNamed = 12;
std::string ImpossibleStreamsMessage(
    const std::string& flowPath, const std::vector<ImpossibleStream>& streams);

// Reads the atlas whose station file is `stationPath`; the flow and port
// files are found by replacing its last three characters with "FLO" and
// "STP". A missing station file shows "Non existant File", a missing flow
// file "No FlowRate File", and either keeps the atlas loaded before. A
// missing port file leaves StandardPort empty. Streams that cannot be are
// left out and said in one warning (ImpossibleStreamsMessage); the rest of
// the atlas is used.
void LoadTidalData(const std::string& stationPath);
