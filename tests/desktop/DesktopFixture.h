#pragma once
// The program's forms on a real desktop (an X server with the openbox window
// manager, or with none, Qt on xcb; scripts/on-desktop.sh): skipped without
// one, started once the window manager runs, in an application folder holding the demo
// folder. `x` reads the window stack back from the X server; a test installs
// `desktop` to have real dialogs and boxes shown.

#include "ShowManaged.h"
#include "XWindowStack.h"

#include "help/ContextHelp.h"
#include "help/HelpApi.h"
#include "help/HelpDebug.h"
#include "help/HelpKeys.h"
#include "help/HelpViewer.h"
#include "mainwin/MainFormFixture.h"
#include "platform/QtUi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kvtest
{

// The process of `program` whose current folder is `folder` (with its
// trailing '/'); 0 when none.
inline pid_t ProcessIn(const std::string& program, const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code e1, e2;
        const fs::path exe = fs::read_symlink(entry.path() / "exe", e1);
        const fs::path cwd = fs::read_symlink(entry.path() / "cwd", e2);
        if (!e1 && !e2 && exe == fs::path(program) && cwd.string() + "/" == folder)
            return static_cast<pid_t>(std::stol(name));
    }
    return 0;
}

} // namespace kvtest

class DesktopTest : public MainFormTest
{
protected:
    static bool OnDesktop() { return QGuiApplication::platformName() == "xcb"; }
    // The desktop was started without a window manager (KV_DESKTOP_WM=none).
    static bool BareDesktop() { return qgetenv("KV_DESKTOP_WM") == "none"; }

    void SetUp() override
    {
        if (!OnDesktop())
            GTEST_SKIP() << "needs an X display (run through scripts/on-desktop.sh)";
        ASSERT_TRUE(x.Connected());
        if (!BareDesktop()) {
            ASSERT_TRUE(kvtest::WaitFor([this] { return x.WindowManagerRunning(); }, 10000))
                << "no window manager on the display";
            // The window manager announces itself before it takes new
            // windows: a window the test shows in that moment would stay
            // unmanaged. A probe shown until it is managed waits that out.
            QWidget probe;
            probe.resize(16, 16);
            ASSERT_TRUE(kvtest::ShowManaged(probe, x)) << "the window manager takes no window";
        }
        MainFormTest::SetUp();
        CopyDemoFolder();
    }

    void TearDown() override
    {
        if (!OnDesktop())
            return;
        platform::setUi(&ui);
        MainFormTest::TearDown();
    }

    // What the user does, one step after another: each step waits until
    // `ready` holds, at most `stepMs` (then the test fails with what `seen`
    // tells, and every modal dialog or box that comes up after is closed, so
    // a failing test does not hang), and acts. `start` may run the modal
    // loops the steps happen in; steps left when it returns are waited for.
    struct Step {
        std::string what;
        std::function<bool()> ready;
        std::function<void()> act;
        std::function<std::string()> seen = {};
    };
    static void Play(const std::function<void()>& start, const std::vector<Step>& steps, int stepMs = 5000)
    {
        std::size_t next = 0;
        bool gaveUp = false;
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (gaveUp && QApplication::activeModalWidget())
                QApplication::activeModalWidget()->close();
            if (next >= steps.size())
                return;
            const Step& step = steps[next];
            if (step.ready()) {
                ++next;
                waited.restart();
                step.act();
                return;
            }
            if (waited.elapsed() < stepMs)
                return;
            ADD_FAILURE() << step.what << ": " << (step.seen ? step.seen() : "not reached");
            next = steps.size();
            gaveUp = true;
        });
        poll.start();
        start();
        kvtest::WaitFor([&] { return next >= steps.size(); }, std::max(15000, stepMs * 3));
        poll.stop();
    }

    kvtest::XWindowStack x;
    platform::QtUi desktop;
};

// The same with korvex's help set up as korvex sets it up, its F1 keys
// included: the help file of the demo folder, shown in the program's own
// help windows.
class DesktopHelpTest : public DesktopTest
{
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        help::SetModuleLoader({});
        help::InstallHelpViewer();
        help::LoadHtmlHelp();
        help::HelpFuncsInit(app + "korvex", { app + "korvex" }, help::HelpFolders { dir.path(), "", "" });
        qApp->installEventFilter(&f1);
    }

    void TearDown() override
    {
        if (!OnDesktop())
            return;
        qApp->removeEventFilter(&f1);
        DesktopTest::TearDown();
        help::HelpCloseAll();
        help::HelpFuncsDone();
        help::UnloadHtmlHelp();
    }

    help::F1Filter f1;
};
