#pragma once
// Text shown by the windows, shown as it is. Much of it comes from outside
// the program: received sentences, AIS names and call signs, the names of
// files, charts, routes and waypoints, log records. Qt reads markup of its
// own into a label's text and a tool tip when it guesses the text is HTML (a
// leading tag such as "<b>" or "<img src=/some/file>", which then reads the
// file), and into a window title ("[*]" stands for the modified mark and is
// dropped). Every label of the windows is made here, every tool tip and
// window title is set here, so each shows its text character for character.
// scripts/check-plain-text.cmake fails when window code goes around these.

#include <QString>

class QLabel;
class QWidget;

namespace platform
{

// A label showing its text as plain text (pictures are shown as ever).
QLabel* NewLabel(QWidget* parent);
QLabel* NewLabel(const QString& text, QWidget* parent);

// `text` as a tool tip shows it: unchanged when Qt takes it for plain text,
// else written as HTML that reads as `text` (spaces kept, no wrapping).
QString ToolTipText(const QString& text);

// Sets the control's tool tip to be shown as `tip` is.
void SetToolTip(QWidget* control, const QString& tip);

// Sets the window's title to be shown as `title` is (a "[*]" in it is kept).
void SetTitle(QWidget* window, const QString& title);

} // namespace platform
