#include "platform/QtWindowState.h"

#include "platform/QtWindowFrame.h"

#include <QWidget>

namespace platform
{

void ShowRestored(QWidget& window)
{
    const bool up = window.isVisible() && !(window.windowState() & Qt::WindowMinimized);
    if (window.windowState() & Qt::WindowMinimized)
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    // A window manager brings up a window it maps with the keyboard; one
    // that is up already stays where it lies unless asked.
    if (up || !WindowManagerRunning())
        TakeKeyboard(window);
}

void TakeKeyboard(QWidget& window)
{
    window.raise();
    window.activateWindow();
}

} // namespace platform
