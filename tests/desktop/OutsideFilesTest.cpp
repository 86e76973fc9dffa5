// Files from outside that no reader may wait on or read whole, on a real
// desktop (an X server with the openbox window manager, Qt on xcb): F1 with
// the help file a pipe gives the box of a missing help file and the window
// goes on answering until Exit ends it; korvex with a configuration of 10 GB
// and gridmerk with an option file of 10 GB (nothing on the disk) come up
// with the box that names the file, their memory held far below it.

#include "DesktopFixture.h"

#include "converter/Apunit1.h"
#include "mainwin/Main.h"
#include "platform/QtText.h"
#include "support/MemoryLimit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using platform::ls;

constexpr uint64_t kTenGigabytes = 10ull << 30;
// What the program may take on top of what it holds before it starts: its
// windows, never the file.
constexpr uint64_t kSpareMemory = 512ull << 20;

class OutsideFilesTest : public DesktopHelpTest
{
protected:
    static QMessageBox* Box()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return box && box->isVisible() ? box : nullptr;
    }

    // A step that waits for the box with `text` and answers it with `button`.
    static Step BoxSays(const std::string& text, QMessageBox::StandardButton button = QMessageBox::Ok)
    {
        return { "the box \"" + text + "\"", [text] { return Box() && ls(Box()->text()) == text; },
            [button] { QTest::mouseClick(Box()->button(button), Qt::LeftButton); },
            [] { return Box() ? "the box \"" + ls(Box()->text()) + "\"" : std::string("no box"); } };
    }

    // A step that waits until `window` is up, managed by the window manager and
    // with no box in front of it.
    static Step WindowUp(const char* what, QWidget*& window, kvtest::XWindowStack& x)
    {
        return { what,
            [&window, &x] {
                return window && window->isVisible() && !QApplication::activeModalWidget()
                    && x.Managed(static_cast<uint32_t>(window->winId()));
            },
            [] {} };
    }

    void TearDown() override
    {
        gridmerk.reset();
        DesktopHelpTest::TearDown();
    }

    // Makes and shows a window with real boxes, its memory held to
    // kSpareMemory more than the test holds, and waits for the box that says
    // `said`, then for the window up with no box in front of it.
    void ComesUpSaying(const char* what, const std::string& said, const std::function<QWidget*()>& make)
    {
        platform::setUi(&desktop);
        QWidget* window = nullptr;
        kvtest::MemoryLimit memory(kSpareMemory);
        Play(
            [&] {
                window = make();
                window->show();
            },
            { BoxSays(said), WindowUp(what, window, x) });
    }

    std::unique_ptr<TForm1> gridmerk;
};

} // namespace

TEST_F(OutsideFilesTest, HelpFileThatIsAPipeIsSaidAndTheWindowGoesOnUntilExit)
{
    // Should F1 wait on the pipe after all, the test ends instead of hanging.
    ::alarm(90);
    std::filesystem::remove(app + "KVAIS6.chm");
    ASSERT_EQ(::mkfifo((app + "KVAIS6.chm").c_str(), 0600), 0);
    Start();
    MainForm->show();
    ASSERT_TRUE(kvtest::WaitFor([&] { return x.Managed(static_cast<uint32_t>(MainForm->winId())); }, 10000));
    platform::setUi(&desktop);

    int answered = 0;
    Play(
        [] {
            QApplication::setActiveWindow(MainForm);
            QTest::keyClick(MainForm, Qt::Key_F1);
        },
        { BoxSays("The help file \"" + app + "KVAIS6.chm\" is missing or cannot be read."),
            // The window answers: a menu command after the box, then Exit.
            { "the main window without a box", [] { return QApplication::activeModalWidget() == nullptr; },
                [&] {
                    ++answered;
                    QTimer::singleShot(0, [] { MainForm->FileExitItem->trigger(); });
                } },
            BoxSays("Quit Korvane - Are you sure?", QMessageBox::Yes) });
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(kvtest::WaitFor([] { return !MainForm->isVisible(); }, 5000)) << "Exit did not end it";
    EXPECT_TRUE(help::OpenHelpWindows().empty());
    ::alarm(0);
}

TEST_F(OutsideFilesTest, KorvexWithAConfigurationOfTenGigabytesComesUpAndSaysSo)
{
    const std::string config = dir.writeSparse("zudeve.cfg", "harbour\r\n", kTenGigabytes);
    ComesUpSaying("the main window", config + " is too large for a configuration file", [this] {
        Start();
        return static_cast<QWidget*>(MainForm);
    });
    ASSERT_NE(MainForm, nullptr);
    EXPECT_TRUE(MainForm->isVisible());
}

TEST_F(OutsideFilesTest, GridmerkWithAnOptionFileOfTenGigabytesComesUpAndSaysSo)
{
    const std::string options = dir.writeSparse("Gmk.pfg", "lists/coast.dat\r\n", kTenGigabytes);
    ComesUpSaying("gridmerk's window", options + " is too large for a converter option file", [this] {
        gridmerk = std::make_unique<TForm1>();
        return static_cast<QWidget*>(gridmerk.get());
    });
    ASSERT_TRUE(gridmerk);
    EXPECT_EQ(ls(gridmerk->INFile->text()), "./");
}
