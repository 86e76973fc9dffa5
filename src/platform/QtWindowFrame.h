#pragma once
// Where the window manager keeps a top-level window and the frame it draws
// round it, in Qt's logical pixels, the unit of QWidget::geometry() and
// QScreen::availableGeometry(). Under X11 this is read from the X server
// itself: Qt learns the frame (_NET_FRAME_EXTENTS) and the new size of a
// window in separate events, and between them its frameGeometry() mixes the
// old with the new. The server's figures are device pixels and are scaled
// here, once, when the desktop scales Qt's windows (QT_SCALE_FACTOR or the
// desktop's own setting). Elsewhere it is Qt's own geometry and frame
// geometry.

#include <QByteArray>
#include <QMargins>
#include <QRect>
#include <optional>

class QWidget;

namespace platform
{

struct WindowFrame {
    QRect client; // the window's own area on the screen
    QRect frame; // with the frame the window manager draws round it

    QMargins Margins() const
    {
        return { client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom() };
    }
};

// `device`, a frame in device pixels, in logical pixels: positions scaled
// down by `ratio` (the window's device pixel ratio) about `origin` (the top
// left corner of the window's screen, the same in both units) and rounded to
// the nearest pixel as Qt rounds a window's own geometry, so that the
// window's area is what QWidget::geometry() gives. The frame's edges are
// scaled each on its own.
WindowFrame InLogicalPixels(const WindowFrame& device, double ratio, QPoint origin);

// Nothing while the window has no frame round it: not shown, not yet
// framed by the window manager, or no window manager drawing frames.
std::optional<WindowFrame> FramedWindow(const QWidget* window);

// A window manager runs on the display (under X11 one that announces
// itself, _NET_SUPPORTING_WM_CHECK); true on platforms where the window
// system always manages windows.
bool WindowManagerRunning();

// A native event of a window (QWidget::nativeEvent) that tells of a new
// frame round it or of the place and size the window system has given it:
// under X11 a change of its _NET_FRAME_EXTENTS, or a ConfigureNotify (Qt
// tells of no new geometry where the window system's answer comes to the
// same logical pixels as what Qt asked, though it may lie a device pixel
// elsewhere).
bool IsFrameChangeEvent(const QByteArray& eventType, const void* message);

} // namespace platform
