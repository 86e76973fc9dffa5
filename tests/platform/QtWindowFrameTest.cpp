#include "platform/QtWindowFrame.h"

#include <gtest/gtest.h>

namespace
{

using platform::InLogicalPixels;
using platform::WindowFrame;

// A window as the X server reports it: its area and the widths of the frame
// round it (left, top, right, bottom), in device pixels.
WindowFrame Framed(const QRect& client, const QMargins& widths)
{
    return { client, client.marginsAdded(widths) };
}

// The main window filling a 1366x768 and a 2560x1600 screen with an openbox
// frame round it, and a window on a second screen to the right of the first:
// the window's area as Qt has it at that scale, and its frame past the
// screen's edge where it is so in device pixels (768 device pixels at 1.5
// are 512 logical ones, 769 are 512 2/3).
TEST(QtWindowFrame, DevicePixelsScaleToQtsLogicalPixels)
{
    struct Case {
        const char* what;
        double ratio;
        QPoint origin;
        WindowFrame device;
        QRect client;
        QRect frame;
    };
    const Case cases[] = {
        { "scale 1", 1.0, {}, Framed({ 2, 30, 1362, 735 }, { 2, 30, 2, 3 }), { 2, 30, 1362, 735 },
            { 0, 0, 1366, 768 } },
        { "scale 1.5", 1.5, {}, Framed({ 2, 30, 1362, 735 }, { 2, 30, 2, 3 }), { 1, 20, 908, 490 },
            { 0, 0, 911, 512 } },
        { "scale 1.5, a frame a device pixel lower than the screen", 1.5, {},
            Framed({ 2, 20, 1362, 744 }, { 1, 20, 3, 5 }), { 1, 13, 908, 496 }, { 1, 0, 910, 513 } },
        { "scale 2", 2.0, {}, Framed({ 2, 44, 2556, 1550 }, { 2, 44, 2, 6 }), { 1, 22, 1278, 775 },
            { 0, 0, 1280, 800 } },
        { "scale 2, a frame one pixel wide", 2.0, {}, Framed({ 1, 21, 1000, 600 }, { 1, 21, 1, 1 }),
            { 1, 11, 500, 300 }, { 0, 0, 501, 311 } },
        { "scale 2 on a screen at (2560, 0)", 2.0, { 2560, 0 },
            Framed({ 2562, 44, 800, 600 }, { 2, 44, 2, 6 }), { 2561, 22, 400, 300 }, { 2560, 0, 402, 325 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowFrame logical = InLogicalPixels(c.device, c.ratio, c.origin);
        EXPECT_EQ(logical.client, c.client);
        EXPECT_EQ(logical.frame, c.frame);
    }
}

} // namespace
