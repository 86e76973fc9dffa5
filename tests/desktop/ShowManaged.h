#pragma once
// Showing a top-level window on a desktop whose window manager may still be
// starting: a window mapped in that moment can be left unmanaged (openbox
// announces itself before it takes new windows), so it is shown again each
// second until the window manager has it.

#include "XWindowStack.h"
#include "support/QtWait.h"

#include <QElapsedTimer>
#include <QWidget>

namespace kvtest
{

inline bool ShowManaged(QWidget& window, XWindowStack& x, int waitMs = 10000)
{
    const auto id = static_cast<uint32_t>(window.winId());
    QElapsedTimer shown;
    return WaitFor(
        [&] {
            if (x.Managed(id))
                return true;
            if (!shown.isValid() || shown.elapsed() > 1000) {
                window.hide();
                window.show();
                shown.start();
            }
            return false;
        },
        waitMs);
}

} // namespace kvtest
