// korvex ends when the user quits it, whatever windows are open: run after
// run, each in a process of its own on a real desktop (an X server with the
// openbox window manager, Qt on xcb), the user opens help with F1, shows
// the AIS target data window, opens the raster image viewer and
// Preferences (and in the first runs starts gridmerk), then quits with
// File > Exit or the close button of the main window's title bar and
// answers Yes. The process must end within a few seconds, having saved
// zudeve.cfg; gridmerk, a program of its own, goes on running.
//
// Which window Qt closes first when a program quits changes from process to
// process, so a fault that shows in one run of two is caught only by
// running many: ten runs, each a new process.

#include "DesktopFixture.h"

#include "chartwin/Childwin.h"
#include "chartwin/ViewList.h"
#include "dialogs/AISInfo.h"
#include "dialogs/AboutBox.h"
#include "dialogs/Cviewer.h"
#include "dialogs/GlobalDlg.h"
#include "help/HelpViewer.h"
#include "mainwin/Main.h"
#include "mainwin/ProgramForms.h"
#include "platform/QtText.h"
#include "support/ChildProcess.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{

namespace fs = std::filesystem;

constexpr int kRuns = 10;
// How long korvex may take to end once Exit has been answered Yes.
constexpr int kEndMs = 5000;
// How long one run may take up to that answer.
constexpr int kRunMs = 40000;

class ProgramExitTest : public DesktopTest
{
protected:
    bool Shown(QWidget* window)
    {
        return window && window->isVisible() && x.Managed(static_cast<uint32_t>(window->winId()));
    }

    // Shown and with the keyboard, ready for what the user types or clicks.
    bool InFront(QWidget* window)
    {
        return Shown(window) && window->isActiveWindow() && window->windowHandle()->isExposed();
    }

    // What is up modally, for a step that is not reached.
    static std::string Modal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return "no modal window up";
        auto* box = qobject_cast<QMessageBox*>(modal);
        return std::string(modal->metaObject()->className()) + " up" + (box ? ": " + ls(box->text()) : "");
    }

    static std::string Env(const char* name)
    {
        const char* value = std::getenv(name);
        return value ? value : "";
    }

    // In the child: korvex run as its main() runs it, in the application
    // folder KV_EXIT_APP, and played as a user plays it. Quits by
    // KV_EXIT_WAY ("menu" or "title bar"); starts gridmerk first when
    // KV_EXIT_GRIDMERK is set; writes the file KV_EXIT_MARK as it answers
    // Yes.
    void PlayOneRun()
    {
        const std::string folder = Env("KV_EXIT_APP");
        fs::current_path(folder);
        const bool byMenu = Env("KV_EXIT_WAY") == "menu";
        const bool gridmerk = !Env("KV_EXIT_GRIDMERK").empty();
        auto noModal = [] { return QApplication::activeModalWidget() == nullptr; };

        auto box = [](const std::string& text) {
            auto* up = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return up && up->isVisible() && ls(up->text()) == text ? up : nullptr;
        };
        std::vector<Step> steps {
            { "the box of the chart loaded at the start",
                [&] { return InFront(box("Total chart points = 48")); },
                [&] {
                    QTest::mouseClick(
                        box("Total chart points = 48")->button(QMessageBox::Ok), Qt::LeftButton);
                },
                Modal },
            { "the about box of the start",
                [&] { return InFront(AboutBox) && QApplication::activeModalWidget() == AboutBox; },
                [] { QTest::keyClick(AboutBox, Qt::Key_Escape); }, Modal },
            { "the main window with the harbour chart",
                [&] { return noModal() && InFront(MainForm) && chartwin::ViewCount() > 0; },
                [] { QTest::keyClick(MainForm, Qt::Key_F1); } },
            { "the help window",
                [&] {
                    const std::vector<help::THelpWindow*> open = help::OpenHelpWindows();
                    return !open.empty() && Shown(open.front());
                },
                [] { QTest::mouseClick(chartwin::View(0)->ShowAIS, Qt::LeftButton); } },
            { "the AIS target data window", [&] { return Shown(AISInfo); },
                [] { MainForm->ChartletViewer1->trigger(); } },
            { "the raster image viewer", [&] { return Shown(Cviewer); },
                [] { QTimer::singleShot(0, MainForm, [] { MainForm->Global1->trigger(); }); } },
            { "Preferences",
                [&] { return InFront(GlobalDlg) && QApplication::activeModalWidget() == GlobalDlg; },
                [] { QTest::keyClick(GlobalDlg, Qt::Key_Escape); } },
        };
        if (gridmerk) {
            steps.push_back({ "Preferences closed", [&] { return noModal() && !GlobalDlg->isVisible(); },
                [] { MainForm->WaypointEditor1->trigger(); } });
            steps.push_back({ "gridmerk running",
                [&] {
                    return kvtest::ProcessIn(fs::canonical(KV_GRIDMERK_PROGRAM).string(), folder + "/") != 0;
                },
                [] {} });
        }
        steps.push_back({ "korvex with no dialog up", [&] { return noModal() && !GlobalDlg->isVisible(); },
            [this, byMenu] {
                if (byMenu)
                    QTimer::singleShot(0, MainForm, [] { MainForm->FileExitItem->trigger(); });
                else
                    x.AskToClose(static_cast<uint32_t>(MainForm->winId()));
            } });
        const std::string question = "Quit Korvane - Are you sure?";
        steps.push_back({ "the question \"" + question + "\"", [&] { return InFront(box(question)); },
            [&] {
                std::ofstream(Env("KV_EXIT_MARK")) << "answered\n";
                QTest::mouseClick(box(question)->button(QMessageBox::Yes), Qt::LeftButton);
            },
            Modal });

        int exitCode = -1;
        Play([&] { exitCode = RunProgram({ "korvex" }); }, steps);
        EXPECT_EQ(exitCode, 0);
    }
};

TEST_F(ProgramExitTest, ExitEndsKorvexWhateverWindowsAreOpen)
{
    if (kvtest::InTestChild()) {
        PlayOneRun();
        return;
    }
    const std::string gridmerk = fs::canonical(KV_GRIDMERK_PROGRAM).string();
    for (int run = 0; run < kRuns && !HasFailure(); ++run) {
        const std::string way = run % 2 == 0 ? "menu" : "title bar";
        SCOPED_TRACE("run " + std::to_string(run + 1) + ", quit by the " + way);
        const std::string folder = dir.makeFolder("run" + std::to_string(run));
        fs::copy(std::string(KV_SOURCE_DIR) + "/demo", folder, fs::copy_options::recursive);
        const bool withGridmerk = run < 2;
        if (withGridmerk)
            fs::create_symlink(KV_GRIDMERK_PROGRAM, folder + "/gridmerk");
        const std::string config = folder + "/zudeve.cfg";
        fs::last_write_time(config, fs::file_time_type::clock::now() - std::chrono::hours(24));
        const fs::file_time_type before = fs::last_write_time(config);
        const std::string mark = folder + ".answered";

        kvtest::TestChild child({ "KV_EXIT_APP=" + folder, "KV_EXIT_WAY=" + way, "KV_EXIT_MARK=" + mark,
            "KV_EXIT_GRIDMERK=" + std::string(withGridmerk ? "1" : "") });
        const bool answered = kvtest::WaitFor([&] { return fs::exists(mark) || child.WaitEnded(0); }, kRunMs);
        ASSERT_TRUE(answered && fs::exists(mark)) << "Exit was not reached:\n" << child.Result().output;
        // One that still runs is killed as `child` goes.
        const bool ended = child.WaitEnded(kEndMs);
        EXPECT_TRUE(ended) << "korvex still runs " << kEndMs << " ms after Exit was answered Yes:\n"
                           << child.Result().output;
        if (ended) {
            EXPECT_TRUE(child.Result().passed) << child.Result().output;
        }
        EXPECT_GT(fs::last_write_time(config), before) << "zudeve.cfg not saved";

        if (withGridmerk) {
            const pid_t converter = kvtest::ProcessIn(gridmerk, folder + "/");
            EXPECT_NE(converter, 0) << "gridmerk ended with korvex";
            if (converter != 0)
                ::kill(converter, SIGTERM);
        }
    }
}

} // namespace
