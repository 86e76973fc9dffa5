#pragma once
// Showing a window the user may have minimised, and one the user opens.

class QWidget;

namespace platform
{

// Shows a top-level window, brought back first if it lies minimised, above
// the program's other windows and with the keyboard: a command that shows a
// window means the user wants to see it and work in it.
void ShowRestored(QWidget& window);

// Raises a top-level window the user has just opened and gives it the
// keyboard. A window manager may do that for a window it maps, but none
// does it where there is no window manager (a kiosk, a bare X session), and
// a window shown again stays where it lay. Asked before the window system
// has mapped the window, the keyboard follows once it has.
void TakeKeyboard(QWidget& window);

} // namespace platform
