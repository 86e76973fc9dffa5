/*
 * Decodes a tidal atlas from its station and flow files into the shared TideStations, TideStreams
 * and TideStationCount, and reads the standard port's name. LoadTidalData reads both files before
 * changing anything. DecodeTidalAtlas then fills the 1-based arrays, blanks each stream that
 * TideFlowPossible rejects and returns the rejected ones. ImpossibleStreamsMessage turns them into
 * one warning.
 */
#include "nav/TidalAtlas.h"

#include "nav/NavState.h"
#include "platform/Ui.h"
#include "rtl/NameText.h"
#include "rtl/Numbers.h"
#include "rtl/Paths.h"
#include "rtl/TextFile.h"

#include <algorithm>
#include <cstdint>

namespace
{

// One diamond's streams for every tide hour, stored back to back.
constexpr std::size_t kFlowRecordSize = kTideHours * TideFlow::storedSize; // 52

std::string CompanionName(const std::string& stationPath, const char* extension)
{
    // Replaces the last three characters, so "tides.pos" gives "tides.FLO"; a path shorter than
    // three characters is replaced whole.
    return stationPath.substr(0, stationPath.size() - std::min<std::size_t>(stationPath.size(), 3))
        + extension;
}

int WholeRecords(std::string_view bytes, std::size_t recordSize)
{
    // Counts whole records only, capped at kMaxTideStations: 130 bytes of 12-byte records give 10,
    // and the last 10 bytes are ignored.
    return static_cast<int>(std::min<std::size_t>(bytes.size() / recordSize, kMaxTideStations));
}

} // namespace

bool TideFlowPossible(const TideFlow& flow)
{
    // Both bounds are inclusive, so a set of 360 or a rate of exactly kMaxTideRate is kept.
    return flow.set >= 0 && flow.set <= 360 && flow.rate >= 0 && flow.rate <= kMaxTideRate;
}

std::vector<ImpossibleStream> DecodeTidalAtlas(std::string_view stationBytes, std::string_view flowBytes)
{
    const int stations = WholeRecords(stationBytes, TidePosition::storedSize);
    const auto* stationData = reinterpret_cast<const uint8_t*>(stationBytes.data());
    // Slot 0 of each array is never written; diamond i comes from record i - 1. Entries past the
    // new count keep what an earlier atlas put there.
    for (int i = 1; i <= stations; ++i)
        TideStations[i] = TidePosition::load(stationData + (i - 1) * TidePosition::storedSize);

    const int flows = WholeRecords(flowBytes, kFlowRecordSize);
    const auto* flowData = reinterpret_cast<const uint8_t*>(flowBytes.data());
    for (int i = 1; i <= flows; ++i) {
        const uint8_t* record = flowData + (i - 1) * kFlowRecordSize;
        for (int hour = 1; hour <= kTideHours; ++hour)
            TideStreams[i][hour] = TideFlow::load(record + (hour - 1) * TideFlow::storedSize);
    }
    // A diamond without its streams (or streams without a diamond) is of no use.
    TideStationCount = static_cast<int16_t>(std::min(stations, flows));

    std::vector<ImpossibleStream> impossible;
    // Only the diamonds in use are checked, so bad streams in an unmatched tail are neither
    // blanked nor reported.
    for (int i = 1; i <= TideStationCount; ++i)
        for (int hour = 1; hour <= kTideHours; ++hour) {
            TideFlow& flow = TideStreams[i][hour];
            if (TideFlowPossible(flow))
                continue;
            // Hour slots 1..13 map to -6..+6 from high water: slot 1 is -6 and slot 7 is HW.
            impossible.push_back({ i, hour - 7, flow });
            // The bad value is copied into the report first; the slot then holds a default
            // TideFlow.
            flow = TideFlow {};
        }
    return impossible;
}

std::string ImpossibleStreamsMessage(
    const std::string& flowPath, const std::vector<ImpossibleStream>& streams)
{
    std::string text = rtl::ShownName(flowPath)
        + "\nStreams no tide can have are not used; at these hours these diamonds have no stream:";
    for (std::size_t n = 0; n < streams.size() && n < kMaxImpossibleStreamsNamed; ++n) {
        const ImpossibleStream& s = streams[n];
        std::string hour = "HW";
        // Hour 0 reads "HW", 3 reads "HW+3", and -2 reads "HW-2", taking StrInt's own minus sign.
        if (s.hour != 0)
            hour += (s.hour > 0 ? "+" : "") + rtl::StrInt(s.hour);
        text += "\ndiamond " + rtl::StrInt(s.station) + " at " + hour + ":";
        const bool badSet = s.flow.set < 0 || s.flow.set > 360;
        if (badSet)
            text += " set " + rtl::StrInt(s.flow.set) + "\xB0";
        if (s.flow.rate < 0 || s.flow.rate > kMaxTideRate)
            text
                += std::string(badSet ? "," : "") + " rate " + rtl::StrReal(s.flow.rate / 10.0, 0, 1) + " kn";
    }
    // With 15 streams, 12 are listed and "and 3 more" follows.
    if (streams.size() > kMaxImpossibleStreamsNamed)
        text += "\nand " + rtl::StrInt(static_cast<int64_t>(streams.size() - kMaxImpossibleStreamsNamed))
            + " more";
    return text;
}

void LoadTidalData(const std::string& stationPath)
{
    // The first 100 records of each file are read and what follows is
    // left unread, however long the file.
    const auto stationBytes
        = rtl::ReadFileStart(rtl::OpenPath(stationPath), kMaxTideStations * TidePosition::storedSize);
    // Both files are read before DecodeTidalAtlas runs, so returning here or at the flow check
    // leaves the loaded atlas as it was.
    if (!stationBytes) {
        platform::MessageWarning("Non existant File");
        return;
    }
    // The file as it is named on the disk, for the warning to name.
    const std::string flowPath = rtl::OpenPath(CompanionName(stationPath, "FLO"));
    const auto flowBytes = rtl::ReadFileStart(flowPath, kMaxTideStations * kFlowRecordSize);
    if (!flowBytes) {
        platform::MessageWarning("No FlowRate File");
        return;
    }
    const std::vector<ImpossibleStream> impossible = DecodeTidalAtlas(*stationBytes, *flowBytes);

    // Its first line names the port.
    const auto port
        = rtl::ReadFileStart(rtl::OpenPath(CompanionName(stationPath, "STP")), rtl::kLongestTextLine);
    // This runs after decoding, so a missing port file empties StandardPort even though the
    // streams have already been replaced.
    StandardPort = port ? rtl::TextReader(*port).readLine() : std::string();
    if (!impossible.empty())
        platform::MessageWarning(ImpossibleStreamsMessage(flowPath, impossible));
}
