/*
 * Helps the user type a latitude or longitude into a line edit and checks it before it is taken.
 * LatLonTypingAid runs as the text changes: it adds the degree sign and the decimal point when the
 * degrees and whole minutes are complete, and drops a second copy of either if the user types it
 * too. LatLonFieldReadable reads the whole text through the nav readers and refuses it with a
 * worded example when it is unreadable or out of range. `degreeDigits` ties the two together: 2
 * means latitude, anything else longitude.
 */
#include "dialogs/LatLonEdit.h"

#include "dialogs/NumberField.h"
#include "nav/LatLonText.h"
#include "platform/QtText.h"

#include <QLineEdit>

namespace
{

constexpr char kDegreeSign = '\xB0';

// The same separator typed again just after the one the field put in its
// place: the second is dropped.
bool DropRepeatedSeparator(QLineEdit& field, const std::string& text, std::size_t degreeDigits)
{
    // The character just typed is the one before the caret, so the caret must be past it and past
    // the one before it: caret at least 2, and not beyond the text.
    const int caret = field.cursorPosition();
    if (caret < 2 || static_cast<std::size_t>(caret) > text.size())
        return false;
    const auto typed = static_cast<std::size_t>(caret - 1);
    const char c = text[typed];
    // The separators sit at fixed places: the degree sign at index degreeDigits and the point
    // three further on. With degreeDigits 2, "50°49." has the point at 5, so a second '.' typed at
    // 6 is dropped.
    const bool inPlace
        = (c == kDegreeSign && typed - 1 == degreeDigits) || (c == '.' && typed - 1 == degreeDigits + 3);
    if (!inPlace || text[typed - 1] != c)
        return false;
    field.setText(qs(text.substr(0, typed) + text.substr(typed + 1)));
    // The caret goes back to where the dropped character was, just after the kept separator.
    field.setCursorPosition(static_cast<int>(typed));
    return true;
}

} // namespace

void LatLonTypingAid(QLineEdit& field, int degreeDigits)
{
    const std::string text = ls(field.text());
    const auto digits = static_cast<std::size_t>(degreeDigits);
    if (DropRepeatedSeparator(field, text, digits))
        return;
    std::string added;
    // The separator is added only when the length is exactly right. For latitude, "50" becomes
    // "50°" and "50°49" (five characters) becomes "50°49.".
    if (text.size() == digits)
        added = kDegreeSign;
    else if (text.size() == digits + 3)
        added = ".";
    if (added.empty())
        return;
    field.setText(qs(text + added));
    field.setCursorPosition(static_cast<int>(text.size() + 1));
}

bool LatLonFieldReadable(QLineEdit& field, const std::string& caption, int degreeDigits)
{
    // Two degree digits mean latitude; any other count is read as longitude.
    const bool latitude = degreeDigits == 2;
    const std::string text = ls(field.text());
    const LatLonReading reading = latitude ? ReadLatitudeWhole(text) : ReadLongitudeWhole(text);
    if (reading == LatLonReading::Whole)
        return true;
    const std::string deg(1, kDegreeSign);
    std::string message = caption + " \"" + text + "\" ";
    // Out of range and unreadable get different messages; each ends with an example in the form
    // the typing aid builds.
    if (reading == LatLonReading::OutOfRange)
        message += latitude ? "is outside 90" + deg + "S to 90" + deg + "N."
                            : "is outside 180" + deg + "W to 180" + deg + "E.";
    else
        message += latitude
            ? "cannot be read. Type degrees, minutes and N or S, such as 50" + deg + "49.12345N."
            : "cannot be read. Type degrees, minutes and W or E, such as 001" + deg + "15.00000W.";
    RefuseField(field, message);
    return false;
}
