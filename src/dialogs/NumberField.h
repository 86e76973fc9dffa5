#pragma once
// The check a dialog makes on a field that holds a number before it takes
// it: numbers are typed as the program writes them, with a decimal point on
// every desktop, and a text that does not read as one (a decimal comma among
// them) is refused, never taken as another number.

#include <string>

class QLineEdit;

// Refuses a field's text: says `message` in an error box, then gives the
// field the keyboard with its text selected.
void RefuseField(QLineEdit& field, const std::string& message);

// True when the field's text reads as a number, or is blank (which reads as
// 0). Otherwise refuses it, naming the field by `caption` and showing
// `example` as the form to type, and returns false.
bool NumberFieldReadable(QLineEdit& field, const std::string& caption, const std::string& example);
