/*
 * Rounds, truncates, formats and parses numbers with a decimal point under any locale, using
 * std::to_chars and std::from_chars rather than locale-dependent C calls. Formatting gets raw
 * digits from CharsOf, then StrReal rounds them again as decimal text with RoundDecimalText, and
 * PadLeft right-aligns the result; the zero-filled forms then turn the pad blanks into zeros.
 * Parsing first scans the text by hand to check its grammar and note where the leading significant
 * digit sits, then lets from_chars compute the value. That scan decides what an out-of-range
 * result means. RealOr and IntOr wrap the parsers with a fallback.
 */
#include "rtl/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace rtl
{

namespace
{

// More decimals than a double can carry add nothing but zeros.
constexpr int kMaxDecimals = 40;
// 2^63 is exact as a double; any value at or above it would overflow the cast, while -2^63 itself
// still fits and casts directly.
constexpr double kInt64Top = 9223372036854775808.0; // 2^63

int64_t Clamped(double integral)
{
    if (integral >= kInt64Top)
        return std::numeric_limits<int64_t>::max();
    if (integral < -kInt64Top)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(integral);
}

// Pads, never cuts: "42" at width 5 gives "   42", and a width of 0 or less, or one the text
// already reaches, returns it unchanged.
std::string PadLeft(std::string text, int width)
{
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string NonFiniteText(double value)
{
    if (std::isnan(value))
        return "Nan";
    return value < 0 ? "-Inf" : "+Inf";
}

// The digits of a finite value in the C library's "%.*f" (fixed) or "%.*e"
// (scientific) form, rounded half to even on the exact binary value, always
// with a decimal point: numbers in files and sentences never take the
// desktop's decimal comma.
std::string CharsOf(double value, std::chars_format format, int precision)
{
    char buf[512]; // 309 integer digits, the point and at most 70 decimals
    const auto result = std::to_chars(buf, buf + sizeof buf, value, format, precision);
    return std::string(buf, result.ptr);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Only blank, tab and CR are trimmed, so a text holding LF stays unparseable.
std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Drops surrounding blanks and steps `i` past a leading sign; true for '-'.
bool TrimAndTakeSign(std::string_view& text, std::size_t& i)
{
    text = TrimBlanks(text);
    i = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        i = 1;
        return text[0] == '-';
    }
    return false;
}

std::string BlanksToZeros(std::string text)
{
    for (char& c : text)
        if (c == ' ')
            c = '0';
    return text;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Rounds the plain decimal text of a non-negative number ("123.4567...") to
// `decimals` places, half away from zero.
std::string RoundDecimalText(const std::string& digits, int decimals)
{
    const std::size_t point = digits.find('.');
    std::string intPart = digits.substr(0, point);
    std::string fracPart = point == std::string::npos ? std::string() : digits.substr(point + 1);
    const std::size_t keep = static_cast<std::size_t>(decimals);
    // The rounding decision looks at the single digit just past the kept ones; the 30 extra places
    // StrReal asks for make a digit of 5 or more mean at least half.
    bool roundUp = fracPart.size() > keep && fracPart[keep] >= '5';
    // Pads with zeros when there are fewer decimals than asked for, so "3" at 2 decimals gives
    // "3.00".
    fracPart.resize(keep, '0');
    std::string all = intPart + fracPart;
    // Carries through the joined digits: "9.96" at 1 decimal gives "99", then "00", then "100"
    // after the leading 1 is inserted, and finally "10.0".
    if (roundUp) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[static_cast<std::size_t>(i)] == '9')
            all[static_cast<std::size_t>(i--)] = '0';
        if (i < 0)
            all.insert(0, 1, '1');
        else
            ++all[static_cast<std::size_t>(i)];
    }
    std::string out = all.substr(0, all.size() - keep);
    if (keep > 0)
        out += "." + all.substr(all.size() - keep);
    return out;
}

} // namespace

int64_t Round(double x)
{
    if (std::isnan(x))
        return 0;
    const double lower = std::floor(x);
    const double diff = x - lower; // exact for every double
    double r = lower;
    // Ties go to the even neighbour: for 2.5 the floor is 2 and stays; for -2.5 the floor is -3,
    // which is odd, so -2. For ±Inf, diff is NaN, both tests fail and Clamped receives the
    // infinity.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(lower, 2.0) != 0.0))
        r = lower + 1.0;
    return Clamped(r);
}

int64_t Trunc(double x)
{
    if (std::isnan(x))
        return 0;
    return Clamped(std::trunc(x));
}

double Frac(double x)
{
    return x - std::trunc(x);
}

std::string StrInt(int64_t value, int width)
{
    return PadLeft(std::to_string(value), width);
}

std::string StrReal(double value, int width, int decimals)
{
    if (!std::isfinite(value))
        return PadLeft(NonFiniteText(value), width);
    if (decimals < 0)
        return PadLeft(RealText(value), width);
    // The decimal expansion far enough past the last kept digit that an exact
    // half is told apart from a value just below or above it, then rounded
    // half away from zero.
    if (decimals > kMaxDecimals)
        decimals = kMaxDecimals;
    const int precision = decimals + 30;
    std::string text
        = RoundDecimalText(CharsOf(std::fabs(value), std::chars_format::fixed, precision), decimals);
    if (value < 0)
        text.insert(0, 1, '-');
    return PadLeft(std::move(text), width);
}

std::string StrFixed(double value, int width, int decimals)
{
    if (!std::isfinite(value))
        return PadLeft(NonFiniteText(value), width);
    // A negative decimals count becomes 0 here, unlike StrReal, where it selects RealText.
    return PadLeft(CharsOf(value, std::chars_format::fixed, std::clamp(decimals, 0, kMaxDecimals)), width);
}

std::string RealText(double value)
{
    // Non-finite texts are padded to 23 so they keep the width of a finite RealText.
    if (!std::isfinite(value))
        return PadLeft(NonFiniteText(value), 23);
    // "d.dddddddddddddde+xx", two or three exponent digits.
    const std::string digits = CharsOf(std::fabs(value), std::chars_format::scientific, 14);
    const std::size_t e = digits.find('e');
    int exponent = 0;
    // Skips 'e' and the exponent sign to read the digits; the sign itself is copied as written.
    // For 16.780192674, "1.67801926740000e+01" gives exponent 1 and so "E+0001".
    std::from_chars(digits.data() + e + 2, digits.data() + digits.size(), exponent);
    return std::string(1, value < 0 ? '-' : ' ') + digits.substr(0, e) + "E" + digits[e + 1]
        + ZeroFilledInt(exponent, 4);
}

bool HoldsNonFiniteText(std::string_view text)
{
    // Matches the case-sensitive substrings anywhere, so "+Inf" and "-Inf" both hit "Inf".
    return text.find("Nan") != std::string_view::npos || text.find("Inf") != std::string_view::npos;
}

std::string ZeroFilledReal(double value, int width, int decimals)
{
    return BlanksToZeros(StrReal(value, width, decimals));
}

std::string ZeroFilledInt(int64_t value, int width)
{
    return BlanksToZeros(StrInt(value, width));
}

bool ParseReal(std::string_view text, double& out)
{
    std::size_t i = 0;
    const bool negative = TrimAndTakeSign(text, i);
    const std::size_t numberStart = i;
    std::size_t intDigits = 0, fracDigits = 0;
    // Counts integer digits from the first non-zero one, or is minus the zeros after the point
    // before it: "123.4" gives 3 and "0.004" gives -2.
    long leadingPlace = 0; // decimal place of the first non-zero digit, for range checks
    bool seenNonZero = false;
    while (i < text.size() && IsDigit(text[i])) {
        if (text[i] != '0' && !seenNonZero) {
            seenNonZero = true;
            leadingPlace = 0;
        }
        if (seenNonZero)
            ++leadingPlace;
        ++i;
        ++intDigits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            if (text[i] != '0' && !seenNonZero) {
                seenNonZero = true;
                leadingPlace = -static_cast<long>(fracDigits);
            }
            ++i;
            ++fracDigits;
        }
    }
    // The hand scan demands at least one digit, so "inf", "nan" or a lone "." are refused even
    // where from_chars would take them.
    if (intDigits + fracDigits == 0)
        return false;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            expNegative = text[i++] == '-';
        if (i >= text.size() || !IsDigit(text[i]))
            return false;
        while (i < text.size() && IsDigit(text[i])) {
            // Stops growing past 100000 so long cannot overflow; any such exponent is already far
            // outside double's range.
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (expNegative)
            exponent = -exponent;
    }
    if (i != text.size())
        return false;

    double value = 0.0;
    const char* first = text.data() + numberStart;
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    // Adding the exponent tells underflow from overflow: "1e-400" gives 1 - 400 < 0 and reads as
    // 0, while "1e400" is refused.
    if (result.ec == std::errc::result_out_of_range) {
        // Too small to hold reads as 0; too large does not parse.
        if (!seenNonZero || leadingPlace + exponent < 0)
            value = 0.0;
        else
            return false;
    } else if (result.ec != std::errc() || result.ptr != last) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

bool ParseInt(std::string_view text, int64_t& out)
{
    std::size_t i = 0;
    const bool negative = TrimAndTakeSign(text, i);
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    // Nothing left after the sign or '$' does not parse.
    if (i >= text.size())
        return false;
    uint64_t magnitude = 0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(first, last, magnitude, base);
    if (result.ec != std::errc() || result.ptr != last)
        return false;
    // Negatives may reach 2^63, so "-9223372036854775808" parses.
    const uint64_t limit = negative ? uint64_t { 1 } << 63 : (uint64_t { 1 } << 63) - 1;
    if (base == 10 && magnitude > limit)
        return false;
    if (base == 16 && magnitude > limit) {
        // Hexadecimal texts give the bit pattern, as the runtime did ($FFFFFFFFFFFFFFFF = -1).
        if (negative)
            return false;
        out = static_cast<int64_t>(magnitude);
        return true;
    }
    // Unsigned negation wraps to the two's-complement pattern, and 2^63 becomes the minimum
    // int64_t.
    out = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

double RealOr(std::string_view text, double fallback)
{
    double value = fallback;
    return ParseReal(text, value) ? value : fallback;
}

int64_t IntOr(std::string_view text, int64_t fallback)
{
    int64_t value = fallback;
    return ParseInt(text, value) ? value : fallback;
}

} // namespace rtl
