// The main window on a small screen (1024x768 under openbox: the test is
// registered with a screen of that size). Started as korvex starts, then
// restored from maximised, its frame as the window manager draws it lies on
// the screen. At the smallest size it allows, with and without the data
// trend plot, every figure of the navigation panel is shown whole inside the
// window, the status bar's panels lie side by side each at its width, and
// the window with its frame still fits the screen.
//
// On screens the desktop scales (registered with QT_SCALE_FACTOR): on a
// laptop's 1366x768 at 1.5 the window starts whole on the screen, its status
// bar with the cursor readout on it, the navigation panel scrolling, and its
// smallest size fits 1024x768 at that scale; on 2560x1600 at 2, restored
// from maximised, it can be made smaller than the screen.

#include "DesktopFixture.h"

#include "mainwin/Main.h"
#include "mainwin/PanelScroller.h"
#include "mainwin/ProgramForms.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <sstream>

namespace
{

class MainWindowFitTest : public DesktopTest
{
protected:
    // korvex as it starts on the demo folder, the window maximised and then
    // restored as the title bar's button restores it.
    void StartAndRestore()
    {
        Start();
        FirstTick();
        ShowMainForm();
        id = static_cast<uint32_t>(MainForm->winId());
        // Maximised by the window manager, its frame covering the screen,
        // and shown as such by Qt.
        ASSERT_TRUE(kvtest::WaitFor([this] {
            const kvtest::XRect frame = x.Frame(id);
            const kvtest::XRect screen = x.Screen();
            return x.Managed(id) && x.Maximised(id) && frame.x == 0 && frame.y == 0
                && frame.width == screen.width && frame.height == screen.height
                && MainForm->windowHandle()->isExposed() && Near(MainForm->frameGeometry(), LogicalScreen());
        })) << "not maximised";
        MainForm->showNormal();
        // Qt takes the state at once; the window manager's restore follows.
        ASSERT_TRUE(kvtest::WaitFor([this] { return !x.Maximised(id); })) << "not restored";
    }

    // The screen in Qt's logical pixels.
    static QRect LogicalScreen() { return MainForm->screen()->geometry(); }

    // Within a pixel, as logical pixels scaled by 1.5 round.
    static bool Near(const QRect& a, const QRect& b)
    {
        return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1
            && std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
    }

    static std::string Describe(const kvtest::XRect& r)
    {
        std::ostringstream out;
        out << r.width << "x" << r.height << " at (" << r.x << ", " << r.y << ")";
        return out.str();
    }

    uint32_t id = 0;
};

// Where a widget lies in the main window.
QRect InMainWindow(const QWidget* w)
{
    return QRect(w->mapTo(MainForm, QPoint(0, 0)), w->size());
}

QString Name(const QWidget* w)
{
    QString name = w->objectName();
    if (auto* label = qobject_cast<const QLabel*>(w); label && name.isEmpty())
        name = "\"" + label->text() + "\"";
    return QString("%1 %2").arg(w->metaObject()->className(), name);
}

// The figures of the navigation panel that are cut off, squeezed below the
// height they ask for, or outside the window's room between the tool bar
// and the status bar.
QStringList PanelFaults()
{
    QStringList faults;
    QWidget* centre = MainForm->centralWidget();
    const QRect room = InMainWindow(centre) & MainForm->rect();
    for (QWidget* w : MainForm->NavPanel->findChildren<QWidget*>()) {
        // The panel's own figures and those of the data trend plot, not the
        // parts they are made of.
        if (!w->isVisibleTo(MainForm)
            || (w->parentWidget() != MainForm->NavPanel && w->parentWidget() != MainForm->Data_Panel))
            continue;
        const int asks = w->sizeHint().expandedTo(w->minimumSize()).boundedTo(w->maximumSize()).height();
        const QRect at = InMainWindow(w);
        if (!room.contains(at))
            faults << QString("%1 at (%2, %3) %4x%5 lies outside (%6, %7) %8x%9")
                          .arg(Name(w))
                          .arg(at.x())
                          .arg(at.y())
                          .arg(at.width())
                          .arg(at.height())
                          .arg(room.x())
                          .arg(room.y())
                          .arg(room.width())
                          .arg(room.height());
        else if (w->height() < asks)
            faults << QString("%1 is %2 high, needs %3").arg(Name(w)).arg(w->height()).arg(asks);
    }
    return faults;
}

// The status bar's panels narrower than they are made, or overlapping.
QStringList StatusFaults()
{
    QStringList faults;
    const std::vector<QLabel*> panels
        = { MainForm->StatusLine, MainForm->GPSIndicator, MainForm->PosnPanel, MainForm->TimePanel };
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const QLabel* panel = panels[i];
        if (panel->width() < panel->minimumWidth())
            faults << QString("%1 is %2 wide, needs %3")
                          .arg(Name(panel))
                          .arg(panel->width())
                          .arg(panel->minimumWidth());
        if (!MainForm->rect().contains(InMainWindow(panel)))
            faults << Name(panel) + " lies outside the window";
        for (std::size_t j = i + 1; j < panels.size(); ++j)
            if (InMainWindow(panel).intersects(InMainWindow(panels[j])))
                faults << Name(panel) + " overlaps " + Name(panels[j]);
    }
    return faults;
}

TEST_F(MainWindowFitTest, RestoredWindowFitsTheScreenFrameIncluded)
{
    const kvtest::XRect screen = x.Screen();
    StartAndRestore();
    EXPECT_TRUE(kvtest::WaitFor([&] { return x.Frame(id).width > 0 && x.Frame(id).Inside(screen); }))
        << "frame " << Describe(x.Frame(id)) << " on a screen of " << Describe(screen);
}

TEST_F(MainWindowFitTest, SmallestWindowShowsTheWholeNavigationPanel)
{
    const kvtest::XRect screen = x.Screen();
    ASSERT_EQ(screen.width, 1024);
    ASSERT_EQ(screen.height, 768);
    Start();
    FirstTick();
    MainForm->show();
    id = static_cast<uint32_t>(MainForm->winId());
    ASSERT_TRUE(kvtest::WaitFor([this] { return x.Managed(id) && MainForm->windowHandle()->isExposed(); }))
        << "not shown";
    for (const bool plot : { false, true }) {
        SCOPED_TRACE(plot ? "with the data trend plot" : "without the data trend plot");
        if (plot)
            MainForm->DataPlot1Click();
        ASSERT_EQ(MainForm->DataPlot1->isChecked(), plot);
        // The smallest size: what the window asks the window manager for,
        // asked again should a late answer of the window manager undo it.
        MainForm->layout()->activate();
        const QSize smallest = MainForm->minimumSize();
        ASSERT_TRUE(kvtest::WaitFor([&] {
            if (MainForm->size() != smallest)
                MainForm->resize(smallest);
            const kvtest::XRect frame = x.Frame(id);
            const QSize margins = MainForm->frameGeometry().size() - MainForm->size();
            return MainForm->size() == smallest && frame.width == smallest.width() + margins.width()
                && frame.height == smallest.height() + margins.height();
        })) << "not shrunk to "
            << smallest.width() << "x" << smallest.height() << ": " << Describe(x.Frame(id)) << ", "
            << MainForm->width() << "x" << MainForm->height();
        QApplication::processEvents();
        EXPECT_EQ(PanelFaults().join("\n").toStdString(), "");
        EXPECT_EQ(StatusFaults().join("\n").toStdString(), "");
        const kvtest::XRect frame = x.Frame(id);
        EXPECT_LE(frame.width, screen.width) << Describe(frame);
        EXPECT_LE(frame.height, screen.height) << Describe(frame);
    }
}

// The status bar's panels as a user sees them on the screen: whole, inside
// the screen's free area.
QStringList StatusOffScreen()
{
    QStringList faults;
    const QRect area = MainForm->screen()->availableGeometry();
    for (QLabel* panel :
        { MainForm->StatusLine, MainForm->GPSIndicator, MainForm->PosnPanel, MainForm->TimePanel }) {
        const QRect at(panel->mapToGlobal(QPoint(0, 0)), panel->size());
        if (!panel->isVisible() || !area.contains(at))
            faults << QString("%1 at (%2, %3) %4x%5 is not on the screen's (%6, %7) %8x%9")
                          .arg(Name(panel))
                          .arg(at.x())
                          .arg(at.y())
                          .arg(at.width())
                          .arg(at.height())
                          .arg(area.x())
                          .arg(area.y())
                          .arg(area.width())
                          .arg(area.height());
    }
    return faults;
}

TEST_F(MainWindowFitTest, StartsWholeOnALowScaledScreen)
{
    const kvtest::XRect screen = x.Screen();
    const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    ASSERT_EQ(ratio, 1.5);
    Start();
    FirstTick();
    ShowMainForm();
    id = static_cast<uint32_t>(MainForm->winId());
    ASSERT_TRUE(kvtest::WaitFor([this] { return x.Managed(id) && x.Maximised(id); })) << "not maximised";
    EXPECT_TRUE(kvtest::WaitFor([&] {
        return x.Frame(id).Inside(screen) && MainForm->windowHandle()->isExposed()
            && StatusOffScreen().isEmpty();
    })) << "frame "
        << Describe(x.Frame(id)) << " on a screen of " << Describe(screen) << "\n"
        << StatusOffScreen().join("\n").toStdString();
    EXPECT_TRUE(MainForm->NavScroller->Scrolls());

    // Its smallest size, frame included, on the smallest screen it is for.
    const QSize smallestScreen(1024, 768);
    for (const bool plot : { false, true }) {
        SCOPED_TRACE(plot ? "with the data trend plot" : "without the data trend plot");
        if (plot != MainForm->DataPlot1->isChecked())
            MainForm->DataPlot1Click();
        MainForm->layout()->activate();
        const QRect frame = MainForm->frameGeometry();
        const QRect inside = MainForm->geometry();
        const QSize margins = frame.size() - inside.size();
        const QSize smallest = MainForm->minimumSize() + margins;
        EXPECT_LE(std::lround(smallest.width() * ratio), smallestScreen.width())
            << smallest.width() << "x" << smallest.height() << " with the frame";
        EXPECT_LE(std::lround(smallest.height() * ratio), smallestScreen.height())
            << smallest.width() << "x" << smallest.height() << " with the frame";
    }
}

TEST_F(MainWindowFitTest, RestoredWindowResizesSmallerOnAScaledScreen)
{
    const kvtest::XRect screen = x.Screen();
    const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    ASSERT_EQ(ratio, 2.0);
    StartAndRestore();
    ASSERT_TRUE(kvtest::WaitFor([&] { return x.Frame(id).width > 0 && x.Frame(id).Inside(screen); }))
        << "frame " << Describe(x.Frame(id)) << " on a screen of " << Describe(screen);
    // The user drags the corner in: 1600x1000 device pixels, or the smallest
    // the window allows if that is more.
    MainForm->layout()->activate();
    const QSize wanted = QSize(1600 / 2, 1000 / 2).expandedTo(MainForm->minimumSize());
    ASSERT_LT(wanted.width() * ratio, screen.width);
    ASSERT_LT(wanted.height() * ratio, screen.height);
    auto resized = [&] {
        const kvtest::XRect frame = x.Frame(id);
        return MainForm->size() == wanted && frame.width >= wanted.width() * ratio
            && frame.width < wanted.width() * ratio + 40 && frame.height >= wanted.height() * ratio
            && frame.height < wanted.height() * ratio + 80;
    };
    // Asked again should a late answer of the window manager to the restore
    // undo it.
    EXPECT_TRUE(kvtest::WaitFor([&] {
        if (MainForm->size() != wanted)
            MainForm->resize(wanted);
        return resized();
    })) << "asked for "
        << wanted.width() << "x" << wanted.height() << ", frame " << Describe(x.Frame(id)) << ", window "
        << MainForm->width() << "x" << MainForm->height();
    // And it stays so once the window manager has answered.
    QTest::qWait(300);
    EXPECT_TRUE(resized()) << "asked for " << wanted.width() << "x" << wanted.height() << ", frame "
                           << Describe(x.Frame(id));
}

} // namespace
