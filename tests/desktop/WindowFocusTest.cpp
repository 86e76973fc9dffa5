// The windows the user opens come up with the keyboard, as the X server has
// it, with a window manager and without one (a kiosk or a bare X session:
// the test is registered both ways): the main window as korvex starts it,
// the raster image viewer and the help window from the menu, the viewer
// again once the user has turned back to the main window, and Preferences.

#include "DesktopFixture.h"

#include "dialogs/Cviewer.h"
#include "dialogs/GlobalDlg.h"
#include "help/ContextHelp.h"
#include "help/HelpApi.h"
#include "help/HelpDebug.h"
#include "help/HelpViewer.h"
#include "mainwin/Main.h"
#include "mainwin/ProgramForms.h"

#include <QAction>
#include <QApplication>
#include <QWindow>
#include <sstream>

namespace
{

class WindowFocusTest : public DesktopHelpTest
{
protected:
    // The X server sends the keyboard to `w` and Qt has it as the active window.
    bool HasKeyboard(QWidget* w)
    {
        return w && w->isVisible() && x.InputFocus() == static_cast<uint32_t>(w->winId())
            && w->isActiveWindow();
    }

    std::string Describe(QWidget* w)
    {
        std::ostringstream out;
        out << "keyboard at 0x" << std::hex << x.InputFocus();
        if (w)
            out << ", the window is 0x" << w->winId() << (w->isActiveWindow() ? " (active in Qt)" : "");
        else
            out << ", the window did not come up";
        return out.str();
    }
};

QWidget* HelpWindow()
{
    const auto windows = help::OpenHelpWindows();
    return windows.size() == 1 && windows.front()->isVisible() ? windows.front() : nullptr;
}

TEST_F(WindowFocusTest, WindowTheUserOpensTakesTheKeyboard)
{
    Start();
    FirstTick();
    ShowMainForm();
    ASSERT_TRUE(kvtest::WaitFor([this] { return HasKeyboard(MainForm); }, 5000))
        << "the main window: " << Describe(MainForm);

    MainForm->ChartletViewer1->trigger();
    EXPECT_TRUE(kvtest::WaitFor([this] { return HasKeyboard(Cviewer); }, 5000))
        << "the viewer: " << Describe(Cviewer);

    MainForm->KVHelp1->trigger();
    EXPECT_TRUE(kvtest::WaitFor([this] { return HasKeyboard(HelpWindow()); }, 5000))
        << "the help window: " << Describe(HelpWindow());

    // Back at the main window, the user opens the viewer, which is up.
    MainForm->activateWindow();
    ASSERT_TRUE(kvtest::WaitFor([this] { return HasKeyboard(MainForm); }, 5000)) << Describe(MainForm);
    MainForm->ChartletViewer1->trigger();
    EXPECT_TRUE(kvtest::WaitFor([this] { return HasKeyboard(Cviewer); }, 5000))
        << "the viewer again: " << Describe(Cviewer);

    platform::setUi(&desktop);
    Play([] { MainForm->Global1->trigger(); },
        { { "Preferences with the keyboard", [this] { return HasKeyboard(GlobalDlg); },
            [] { GlobalDlg->reject(); }, [this] { return Describe(GlobalDlg); } } });
}

} // namespace
