#include "converter/ConversionRun.h"

#include "nav/ChartConfig.h"
#include "nav/ChartStore.h"
#include "platform/Ui.h"
#include "rtl/NameText.h"
#include "rtl/Numbers.h"
#include "rtl/Paths.h"
#include "rtl/TextFile.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace converter
{

namespace
{

// Thousandths of a minute to degrees.
constexpr double kOffsetUnitsPerDegree = 60000.0;
// The home zoom of a converted chart's configuration.
constexpr double kHomeZoom = 2.0;
// The configuration is written only for a last point of line style 0.
constexpr double kLineStyleZeroLimit = 100.0;

// Line numbers of the lines that gave no position, named in the report.
constexpr std::size_t kNamedSkippedLines = 5;

// A line beginning with it is a comment: it lifts the pen.
constexpr std::string_view kComment = "#";

// Whether a converted point goes into the chart: a line reading 0° 0° and a
// grid position outside the grid area give none.
bool MakesAPoint(const ChartPoint& point, int lineStyleOffset)
{
    const bool readAsZero = point.lat.value() == lineStyleOffset && point.lon.value() == 0.0;
    return !readAsZero && !IsPenUp(point);
}

// Reads the next line of the list into `line`; with `filter` the first of
// each pair of data lines is dropped. Returns the file lines read.
int ReadListLine(rtl::TextReader& input, bool filter, std::string& line)
{
    input.readLine(line);
    if (filter && !line.empty() && !line.starts_with(kComment)) {
        input.readLine(line);
        return 2;
    }
    return 1;
}

// A line that lifts the pen without being converted: empty, or led by the
// separator (comments are told apart by the caller).
bool LiftsThePen(const std::string& line, const std::optional<char>& separator)
{
    return line.empty() || (separator && line.front() == *separator);
}

// The positions in the rest of a list that no longer fits in the chart,
// taken as the run would take them.
int64_t PositionsLeft(rtl::TextReader& input, bool filter, const TLineOptions& options)
{
    int64_t left = 0;
    std::string line;
    while (!input.eof()) {
        ReadListLine(input, filter, line);
        if (LiftsThePen(line, options.separator) || line.starts_with(kComment))
            continue;
        ChartPoint point = PenUpPoint;
        if (!ConvertLine(line, options, point).unreadable && MakesAPoint(point, options.lineStyleOffset))
            ++left;
    }
    return left;
}

// 12000 as "12 000": counts in the thousands are read at a glance.
std::string GroupedCount(int64_t count)
{
    const std::string digits = rtl::StrInt(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}

// A position list with its lines ended by CR alone (old Mac files) read as
// one ending them with LF; CR LF and LF ends are kept.
std::string WithLoneCrAsLf(std::string text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            text[i] = '\n';
    }
    return text;
}

// "3 lines give no position and make no point: lines 2, 5, 9", naming the
// first few lines.
std::string SkippedLinesReport(int64_t count, const std::vector<int64_t>& lines)
{
    std::string text = count == 1 ? "1 line gives no position and makes no point: line "
                                  : rtl::StrInt(count) + " lines give no position and make no point: lines ";
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? "" : ", ") + rtl::StrInt(lines[i]);
    if (count > static_cast<int64_t>(lines.size()))
        text += ", ...";
    return text;
}

} // namespace

std::string ConfigFileFor(const std::string& chartFile)
{
    return ChartConfigPath(chartFile);
}

TConverter::TConverter()
    : store_(kStoreRecords + 1, PenUpPoint)
{
}

std::string TConverter::ChartImage(double latOffset, double lonOffset) const
{
    std::string image;
    image.reserve(static_cast<std::size_t>(count_) * ChartPoint::storedSize);
    for (int i = 1; i <= count_; ++i) {
        ChartPoint record = store_[static_cast<std::size_t>(i)];
        if (!IsPenUp(record)) {
            record.lat = rtl::Real6(record.lat.value() + latOffset);
            // West positive, the offset east positive.
            record.lon = rtl::Real6(record.lon.value() - lonOffset);
        }
        uint8_t bytes[ChartPoint::storedSize];
        record.store(bytes);
        image.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    return image;
}

bool TConverter::Run(const TRunOptions& options, const TRunDisplay& display)
{
    int64_t skip = 0;
    if (!rtl::ParseInt(options.skipFirst, skip)) {
        platform::MessageError("'" + options.skipFirst + "' is not a valid integer value");
        return false;
    }
    TLineOptions lineOptions;
    lineOptions.format = options.format;
    lineOptions.reverse = options.reverse;
    lineOptions.separator = SeparatorOf(options.separator);
    const bool needsSeparator
        = options.format == TInputFormat::DecimalDegrees || options.format == TInputFormat::DegreesMinutes;
    if (needsSeparator && !lineOptions.separator) {
        platform::MessageError("Choose a separator for the input format");
        return false;
    }
    // Typed names may separate folders with '\' (".\charts\bs.cht").
    const std::string inputFile = rtl::SlashPath(options.inputFile);
    const std::string chartFile = rtl::SlashPath(options.outputFile);
    if (options.createFile && rtl::ExtractFileName(chartFile).empty()) {
        platform::MessageError("Choose an output file");
        return false;
    }
    // A list has no record limit of its own (positions past a full chart are
    // counted), but it is read whole: it is held to 256 MB, more than a month
    // of fixes at one a second.
    static constexpr rtl::FileKind kPositionList { "position list", 256 * 1024 * 1024 };
    bool tooLarge = false;
    const std::optional<std::string> inputText = rtl::ReadFileBytes(inputFile, kPositionList, &tooLarge);
    if (!inputText) {
        platform::MessageError(tooLarge ? rtl::TooLargeText(options.inputFile, kPositionList)
                                        : "Cannot open the input file " + rtl::ShownName(options.inputFile));
        return false;
    }
    rtl::TextReader input(WithLoneCrAsLf(*inputText));
    const std::string configFile = ConfigFileFor(chartFile);

    display.clearResults();
    if (options.lineStyle >= 0 && options.lineStyle <= 6)
        lineStyleOffset_ = 200 * options.lineStyle;
    lineOptions.lineStyleOffset = lineStyleOffset_;
    const double latOffset = options.latOffset / kOffsetUnitsPerDegree;
    const double lonOffset = options.lonOffset / kOffsetUnitsPerDegree;
    count_ = 0;
    while (count_ < kLeadingPenUps)
        store_[static_cast<std::size_t>(++count_)] = PenUpPoint;

    int64_t lineCount = 0;
    int64_t fileLine = 0; // the line's number in the file
    int64_t skippedCount = 0;
    std::vector<int64_t> skippedLines;
    int64_t positions = 0; // records that hold a point
    // The last position this file gave: the home of its chart configuration.
    std::optional<ChartPoint> lastPosition;
    std::string line;
    while (!input.eof() && count_ < kLastLineRecord) {
        fileLine += ReadListLine(input, options.filter, line);
        ++lineCount;
        display.showProgress(rtl::StrInt(lineCount, 4));
        if (lineCount <= skip)
            continue;
        ChartPoint& record = store_[static_cast<std::size_t>(++count_)];
        record = PenUpPoint;
        const bool shown = lineCount < skip + kShownLines;
        if (line.empty())
            continue;
        if (line.starts_with(kComment)) {
            if (shown)
                display.addResult("Penup1");
            continue;
        }
        if (LiftsThePen(line, lineOptions.separator)) {
            if (shown)
                display.addResult("Penup2");
            continue;
        }
        const TLineResult result = ConvertLine(line, lineOptions, current_);
        if (result.rejected) {
            platform::Beep();
            display.addResult(*result.rejected);
        }
        if (shown)
            display.addResult(result.display);
        if (result.unreadable) {
            if (skippedLines.size() < kNamedSkippedLines)
                skippedLines.push_back(fileLine);
            ++skippedCount;
            continue;
        }
        if (MakesAPoint(current_, lineStyleOffset_)) {
            record = current_;
            lastPosition = current_;
            ++positions;
        }
    }
    // The chart is full: the rest of the list is counted, not taken.
    const int64_t positionsLeft = PositionsLeft(input, options.filter, lineOptions);
    for (int i = 0; i < kTrailingPenUps; ++i)
        store_[static_cast<std::size_t>(++count_)] = PenUpPoint;

    // A list without a position of its own (the wrong file picked, a format
    // that does not match) converts to nothing: an existing chart of that
    // name, and its configuration, stay as they were.
    if (!lastPosition) {
        platform::Beep();
        const std::string skipped = skip == 1 ? "1 line" : rtl::StrInt(skip) + " lines";
        platform::MessageWarning(rtl::ShownName(options.inputFile) + " had no readable position"
            + (skip > 0 ? " after skipping " + skipped : "") + ": nothing converted"
            + (options.createFile ? ", " + rtl::ShownName(options.outputFile) + " not written" : ""));
        return false;
    }

    // Said only once the chart file is written whole.
    std::vector<std::pair<platform::MessageKind, std::string>> ending;
    if (positionsLeft > 0) {
        ending.emplace_back(platform::MessageKind::Warning,
            GroupedCount(positions) + " of " + GroupedCount(positions + positionsLeft)
                + (options.createFile ? " positions written" : " positions would be written")
                + ": the chart is full");
    }
    if (options.createFile) {
        if (!rtl::WriteFileAtomic(chartFile, ChartImage(latOffset, lonOffset))) {
            platform::MessageError(
                "Error writing chart file " + rtl::ShownName(options.outputFile) + ": the file is unchanged");
            return false;
        }
        // A point of line style 0 only: korvex's home view is a plain
        // latitude.
        if (lastPosition->lat.value() < kLineStyleZeroLimit) {
            const ChartConfigValues home { lastPosition->lat.value(), lastPosition->lon.value(), kHomeZoom, 0,
                latOffset, lonOffset };
            if (!WriteChartConfigFile(configFile, home)) {
                ending.emplace_back(platform::MessageKind::Error,
                    "Error Writing Chart Config File " + rtl::ShownName(configFile) + ": it is unchanged, "
                        + rtl::ShownName(options.outputFile) + " was written");
            }
        }
        if (ending.empty())
            ending.emplace_back(platform::MessageKind::Information, "File successfully converted");
    }

    platform::Beep();
    platform::MessageInformation("Data Array Written");
    if (skippedCount > 0)
        platform::MessageInformation(SkippedLinesReport(skippedCount, skippedLines));
    for (const auto& [kind, text] : ending) {
        platform::Beep();
        platform::ui().message(kind, text, {});
    }
    return ending.empty() || ending.back().first != platform::MessageKind::Error;
}

} // namespace converter
