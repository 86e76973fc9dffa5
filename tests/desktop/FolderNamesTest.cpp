// The programs installed as users install them, on a real desktop (an X
// server with the openbox window manager, Qt on xcb): in an application
// folder whose path has an 'é' and a blank, the real file dialogs open the
// tidal atlas and the demo AIS log, Tools > Chart file convertor starts
// gridmerk there, and gridmerk keeps its file names across a restart; in an
// application folder renamed after a first run, the chart is loaded and
// today's logs are written in the folder as it is named now.

#include "DesktopFixture.h"

#include "converter/Apunit1.h"
#include "mainwin/Main.h"
#include "nav/DailyLogs.h"
#include "platform/QtText.h"
#include "platform/QtTimer.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

class FolderNamesTest : public DesktopTest
{
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        // Every box shown on the desktop is read and answered with OK.
        QObject::connect(&boxWatch_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes.push_back(ls(box->text()));
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }
        });
        boxWatch_.start(20);
    }

    // The demo application folder at `folder` (below the test's folder),
    // made the current and application folder.
    void MoveInto(const std::string& folder)
    {
        const std::string to = dir.makeFolder(folder);
        fs::copy(std::string(KV_SOURCE_DIR) + "/demo", to, fs::copy_options::recursive);
        fs::current_path(to);
        app = to + "/";
    }

    // A step that picks `name` in the file dialog that is up, after checking
    // that it opened in `folder`.
    static Step PickFile(const std::string& what, const std::string& folder, const char* utf8Name)
    {
        auto dialog = [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); };
        return { what, [dialog] { return dialog() && dialog()->isVisible(); },
            [dialog, folder, utf8Name] {
                QFileDialog* d = dialog();
                EXPECT_EQ(osname(d->directory().absolutePath()) + "/", folder);
                d->selectFile(QString::fromUtf8(utf8Name));
                QTimer::singleShot(0, d, [d] { static_cast<QDialog*>(d)->accept(); });
            } };
    }

    void StartShown()
    {
        Start();
        FirstTick();
        MainForm->show();
        ASSERT_TRUE(kvtest::WaitFor([] { return MainForm->isVisible(); }));
        platform::setUi(&desktop);
    }

    void Quit()
    {
        platform::setUi(&ui);
        ui.answerYes();
        EXPECT_TRUE(MainForm->close());
        FreeProgramForms();
        ui.clear();
    }

    std::vector<std::string> boxes;

private:
    QTimer boxWatch_;
};

// Types `text` key by key, letters beyond ASCII included (QTest's typing
// knows ASCII keys only).
void Type(QWidget* field, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

TEST_F(FolderNamesTest, DemoFlowInAFolderWithAnAccentAndABlank)
{
    MoveInto("kvx \xC3\xA9 dossier/app");
    fs::create_symlink(KV_GRIDMERK_PROGRAM, app + "gridmerk");
    StartShown();
    ASSERT_EQ(CurrentChartName, "harbour");

    // File > Open File > Tides: the dialog opens in the tides folder.
    Play([] { MainForm->Tides1->trigger(); },
        { PickFile("the tidal atlas dialog", app + "tides/", "harbour.pos") });
    EXPECT_GT(TideStationCount, 0);

    // The demo AIS log played back: its vessels and the base station.
    Play([] { MainForm->PlayAISlog->click(); },
        { PickFile("the AIS log dialog", app + "logs/", "harbour-demo.AIS") });
    ASSERT_TRUE(AisPlayback);
    for (int tick = 0; tick < 2000 && AisPlayback; ++tick)
        emit MainForm->AISplayTime->timeout();
    EXPECT_EQ(AisTargetCount, 13);

    // Tools > Chart file convertor: gridmerk runs in the application folder.
    MainForm->WaypointEditor1->trigger();
    pid_t converter = 0;
    EXPECT_TRUE(kvtest::WaitFor(
        [&] {
            return (converter = kvtest::ProcessIn(fs::canonical(KV_GRIDMERK_PROGRAM).string(), app)) != 0;
        },
        10000));
    if (converter != 0)
        ::kill(converter, SIGTERM);
    EXPECT_EQ(boxes, std::vector<std::string> {});
    Quit();

    // gridmerk's file names kept across a restart, as Latin-1 text in
    // Gmk.pfg; its input and output found under their UTF-8 names.
    platform::setUi(&desktop);
    kvtest::WriteBytes(app + "c\xC3\xB4te.txt", "50.5\t1.5\r\n50.6\t1.6\r\n");
    auto gridmerk = std::make_unique<TForm1>();
    gridmerk->show();
    ASSERT_TRUE(kvtest::WaitFor([&] { return gridmerk->isVisible(); }));
    for (QLineEdit* field : { gridmerk->INFile, gridmerk->Opfile })
        field->clear();
    Type(gridmerk->INFile, QString::fromUtf8("c\u00F4te.txt"));
    Type(gridmerk->Opfile, QString::fromUtf8("charts/c\u00F4te.cht"));
    Play([&] { QTest::mouseClick(gridmerk->start, Qt::LeftButton); }, {});
    EXPECT_TRUE(kvtest::WaitFor([&] { return boxes.size() >= 2; }));
    EXPECT_EQ(boxes, (std::vector<std::string> { "Data Array Written", "File successfully converted" }));
    EXPECT_TRUE(fs::exists(app + "charts/c\xC3\xB4te.cht"));
    EXPECT_TRUE(gridmerk->close());
    EXPECT_EQ(kvtest::ReadBytes(app + "Gmk.pfg"), "c\xF4te.txt\r\ncharts/c\xF4te.cht\r\n0\r\n0\r\n");
    gridmerk = std::make_unique<TForm1>();
    gridmerk->show();
    EXPECT_EQ(gridmerk->INFile->text(), QString::fromUtf8("c\u00F4te.txt"));
    EXPECT_EQ(gridmerk->Opfile->text(), QString::fromUtf8("charts/c\u00F4te.cht"));
    gridmerk->close();
}

TEST_F(FolderNamesTest, RenamedApplicationFolderLoadsItsChartAndWritesTodaysLogsThere)
{
    // A first run saves its charts and logs folders at exit.
    MoveInto("Cartes c\xC3\xB4te/app");
    StartShown();
    Quit();
    const std::string oldApp = app;
    EXPECT_NE(kvtest::ReadBytes(app + "zudeve.cfg").find("Cartes c\xF4te/app/logs/"), std::string::npos);

    fs::current_path(dir.path());
    fs::rename(dir.file("Cartes c\xC3\xB4te"), dir.file("Cartes renamed"));
    fs::current_path(dir.file("Cartes renamed/app"));
    app = dir.file("Cartes renamed/app") + "/";
    fs::remove(app + "logs/" + TodayLogDateText() + ".txt");

    StartShown();
    EXPECT_EQ(CurrentChartName, "harbour");
    EXPECT_EQ(MainForm->MDIChildCount(), 1);
    EXPECT_EQ(ChartPointCount, 48);
    // Said once, at the first tick (through the test's seam, which answers
    // the about box).
    const std::string oldText = dir.path() + "/Cartes c\xF4te/app/";
    EXPECT_EQ(ui.messages(),
        (std::vector<std::string> { "The charts folder " + oldText
                + "charts/ was not found: the charts are now read and written in " + app
                + "charts/.\nThe logs folder " + oldText
                + "logs/ was not found: the logs are now read and written in " + app + "logs/.",
            "Total chart points = 48" }));
    EXPECT_TRUE(fs::exists(app + "logs/" + TodayLogDateText() + ".txt"));

    MainForm->WriteTextLogLine(true);
    EXPECT_EQ(kvtest::CrLfLines(kvtest::ReadBytes(app + "logs/" + TodayLogDateText() + ".txt")).size(), 4u);
    Quit();
    const std::vector<std::string> saved = kvtest::CrLfLines(kvtest::ReadBytes(app + "zudeve.cfg"));
    EXPECT_EQ(saved[35], app + "logs/");
    EXPECT_EQ(saved[44], app + "charts/");
}

} // namespace
