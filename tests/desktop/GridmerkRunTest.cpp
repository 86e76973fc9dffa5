// gridmerk on a real desktop (an X server with the openbox window manager,
// Qt on xcb), used as a surveyor uses it: a good list converted to
// charts/out.cht, then the wrong list picked for the same name, then a survey
// line longer than a chart holds. Each run ends in the boxes the window shows;
// the wrong list leaves out.cht byte for byte, and korvex opens it with its
// points.

#include "DesktopFixture.h"

#include "converter/Apunit1.h"
#include "mainwin/Main.h"
#include "nav/ChartStore.h"
#include "platform/QtText.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace
{

// A conversion of a full chart repaints the line count some 10 000 times:
// a machine busy with other work may take its time.
constexpr int kSlowMachineStepMs = 20000;

class GridmerkRunTest : public DesktopTest
{
protected:
    static QMessageBox* Box()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return box && box->isVisible() ? box : nullptr;
    }

    // A step that waits for the box of a run and answers it with OK.
    static Step BoxSays(const std::string& text, QMessageBox::Icon icon)
    {
        return { "the box \"" + text + "\"", [text] { return Box() && ls(Box()->text()) == text; },
            [icon] {
                EXPECT_EQ(Box()->icon(), icon);
                QTest::mouseClick(Box()->button(QMessageBox::Ok), Qt::LeftButton);
            },
            [] { return Box() ? "the box \"" + ls(Box()->text()) + "\"" : std::string("no box"); } };
    }

    // A step that, with no box up, converts `list` to `chart` by the Start
    // button.
    static Step Convert(TForm1& gridmerk, const char* list, const char* chart)
    {
        return { std::string("gridmerk without a box, to convert ") + list,
            [] { return QApplication::activeModalWidget() == nullptr; },
            [&gridmerk, list, chart] {
                gridmerk.INFile->setText(list);
                gridmerk.Opfile->setText(chart);
                QPushButton* start = gridmerk.start;
                QTimer::singleShot(0, start, [start] { QTest::mouseClick(start, Qt::LeftButton); });
            },
            [] {
                return Box() ? "the box \"" + ls(Box()->text()) + "\" still up" : std::string("a dialog up");
            } };
    }
};

TEST_F(GridmerkRunTest, WrongListKeepsTheChartAndALongListSaysWhatWasLeftOut)
{
    // The harbour approach, longitude first as the window's default reads it.
    dir.write("good.dat", "1.2980\t50.8000\r\n1.2950\t50.8050\r\n1.2900\t50.8100\r\n");
    dir.write("bad.dat", "Waypoint list exported 12/05/24\r\nname;lat;lon\r\n");
    std::string survey;
    for (int i = 0; i < 12000; ++i)
        survey += "1.3\t" + std::to_string(50.8 + i / 1000000.0) + "\r\n";
    dir.write("survey.dat", survey);

    TForm1 gridmerk;
    gridmerk.show();
    ASSERT_TRUE(kvtest::WaitFor(
        [&] { return gridmerk.isVisible() && x.Managed(static_cast<uint32_t>(gridmerk.winId())); }, 10000));
    platform::setUi(&desktop);

    std::string converted;
    Play([] {},
        { Convert(gridmerk, "good.dat", "charts/out.cht"),
            BoxSays("Data Array Written", QMessageBox::Information),
            BoxSays("File successfully converted", QMessageBox::Information),
            { "out.cht written", [] { return true; }, [&] { converted = dir.read("charts/out.cht"); } },
            Convert(gridmerk, "bad.dat", "charts/out.cht"),
            BoxSays("bad.dat had no readable position: nothing converted, charts/out.cht not written",
                QMessageBox::Warning),
            Convert(gridmerk, "survey.dat", "charts/survey.cht"),
            BoxSays("Data Array Written", QMessageBox::Information),
            BoxSays("10 789 of 12 000 positions written: the chart is full", QMessageBox::Warning) },
        kSlowMachineStepMs);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    platform::setUi(&ui);

    EXPECT_EQ(converted.size(), (6u + 3 + 5) * ChartPoint::storedSize);
    EXPECT_EQ(dir.read("charts/out.cht"), converted);
    // The survey line's first 10 789 positions fill its chart.
    EXPECT_EQ(dir.read("charts/survey.cht").size(), 10800u * ChartPoint::storedSize);

    // korvex opens the good chart with its points.
    Start();
    ui.answerFile(app + "charts/out.cht");
    MainForm->FileOpenItemClick();
    EXPECT_EQ(ui.messages(), std::vector<std::string> { "Total chart points = 13" });
    ASSERT_EQ(ChartPointCount, 13);
    // Records from 1: six pen-ups, then the three positions, west positive.
    EXPECT_NEAR(ChartPoints[7].lat.value(), 50.8, 1e-9);
    EXPECT_NEAR(ChartPoints[9].lon.value(), -1.29, 1e-9);
}

} // namespace
