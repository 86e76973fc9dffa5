// Where gridmerk's window opens on a desktop with a panel that reserves a
// strip of the screen (1024x768 under openbox, a 300 pixel panel on the
// left: the test is registered with a screen of that size). Started by
// korvex from a window on the right, it lies whole in the area the panel
// leaves, over korvex's window.

#include "DesktopFixture.h"
#include "ShowManaged.h"

#include "converter/Apunit1.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <sstream>

namespace
{

std::string Describe(const kvtest::XRect& r)
{
    std::ostringstream out;
    out << r.width << "x" << r.height << " at (" << r.x << ", " << r.y << ")";
    return out.str();
}

class GridmerkPlaceTest : public DesktopTest
{
};

TEST_F(GridmerkPlaceTest, OpensOverKorvexInsideTheAreaAPanelLeaves)
{
    ASSERT_EQ(x.Screen().width, 1024);
    QWidget panel;
    panel.setGeometry(0, 0, 300, x.Screen().height);
    const auto panelId = static_cast<uint32_t>(panel.winId());
    x.ReserveLeftStrip(panelId, 300);
    ASSERT_TRUE(kvtest::ShowManaged(panel, x)) << "panel not managed";
    // The window manager leaves the strip to the panel and Qt learns of it.
    ASSERT_TRUE(kvtest::WaitFor([this] {
        return x.WorkArea().x == 300 && QGuiApplication::primaryScreen()->availableGeometry().left() == 300;
    })) << "work area "
        << Describe(x.WorkArea());
    const kvtest::XRect area = x.WorkArea();

    const QRect korvex(560, 100, 460, 600);
    TForm1 gridmerk;
    gridmerk.PlaceOnScreen(korvex);
    ASSERT_TRUE(kvtest::ShowManaged(gridmerk, x)) << "not managed";
    const auto id = static_cast<uint32_t>(gridmerk.winId());
    ASSERT_TRUE(kvtest::WaitFor([&] { return x.Frame(id).width > gridmerk.width(); })) << "not framed";
    // Placed again once framed.
    kvtest::WaitFor([] { return false; }, 500);
    const kvtest::XRect frame = x.Frame(id);
    EXPECT_TRUE(frame.Inside(area)) << Describe(frame) << " in " << Describe(area);
    EXPECT_TRUE(frame.Intersects({ korvex.x(), korvex.y(), korvex.width(), korvex.height() }))
        << Describe(frame);
}

} // namespace
