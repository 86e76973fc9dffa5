// Numbers typed in the dialogs on a desktop of any language: each test runs
// in a child process started on a C desktop and again on a German one (a
// locale the suite makes for itself, whose numbers have a decimal comma), so
// that the toolkit takes its number format from the environment as it does
// for a user. "0.2" reads as 0.2 on both; a comma, or a point in a whole
// number, is refused and never read as another number.

#include "dialogs/AlarmDialog.h"
#include "dialogs/GlobalDlg.h"
#include "dialogs/View_ZoomDlg.h"
#include "dialogs/WPeditDlg.h"
#include "nav/NavState.h"
#include "platform/QtText.h"
#include "support/ChildProcess.h"
#include "support/DecimalComma.h"
#include "support/ScriptedUi.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <cstdlib>
#include <gtest/gtest.h>

namespace
{

// True in the child started on a German desktop.
bool OnGermanDesktop()
{
    const char* language = std::getenv("LC_ALL");
    return language && std::string(language) == kvtest::kDecimalCommaLocale;
}

// Runs the calling test again in two children, on a C and on a German
// desktop, which run the checks.
void RunOnEachDesktop()
{
    const std::string folder = kvtest::DecimalCommaLocaleFolder();
    if (folder.empty())
        GTEST_SKIP() << kvtest::kNoLocaledef;
    for (const bool german : { false, true }) {
        const kvtest::ChildRun child = kvtest::RunTestInChild(kvtest::DesktopLanguage(german, folder));
        EXPECT_TRUE(child.passed) << (german ? "German" : "C") << " desktop:\n" << child.output;
    }
}

void Type(QWidget* field, const char* keys)
{
    for (const char* k = keys; *k; ++k) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(*k)));
        QCoreApplication::sendEvent(field, &press);
    }
}

// Types `keys` over the whole text of a spin box; returns what it shows.
std::string TypeInto(QSpinBox* box, const char* keys)
{
    box->setValue(7);
    box->selectAll();
    Type(box, keys);
    return box->text().toStdString();
}

void Leave(QLineEdit* field)
{
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(field, &out);
}

class DesktopLanguageTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetNavState(); }
};

TEST_F(DesktopLanguageTest, WholeNumberBoxesRefuseAPointOrACommaAndShowPlainDigits)
{
    if (!kvtest::InTestChild())
        return RunOnEachDesktop();
    ASSERT_EQ(kvtest::CurrentDecimalPoint(), OnGermanDesktop() ? "," : ".");
    TGlobalDlg preferences;
    TAlarmDialog timing;
    TView_ZoomDlg view;
    for (QSpinBox* box :
        { preferences.LatOffs, preferences.Deadband, timing.TimeZone, view.xZoom, view.Nshow }) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(TypeInto(box, "0.2"), "02");
        EXPECT_EQ(TypeInto(box, "0,2"), "02");
        EXPECT_EQ(box->value(), 2);
    }
    // Where the range passes 1000 the toolkit's own box would take a typed
    // point or comma as the desktop's group separator.
    for (QSpinBox* box : { preferences.LatOffs, view.xZoom, view.Nshow }) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(TypeInto(box, "1.000"), "1000");
        EXPECT_EQ(TypeInto(box, "1,000"), "1000");
        EXPECT_EQ(box->value(), 1000);
    }
    preferences.LatOffs->setValue(-2500);
    EXPECT_EQ(preferences.LatOffs->text().toStdString(), "-2500");
    view.Nshow->setValue(100000);
    EXPECT_EQ(view.Nshow->text().toStdString(), "100000");
}

TEST_F(DesktopLanguageTest, HighlightValueReadsThePointAndRefusesAComma)
{
    if (!kvtest::InTestChild())
        return RunOnEachDesktop();
    ASSERT_EQ(kvtest::CurrentDecimalPoint(), OnGermanDesktop() ? "," : ".");
    platform::ScriptedUi ui;
    TView_ZoomDlg dialog;
    auto* ok = dialog.findChild<QPushButton*>("OKBtn");
    dialog.show();
    dialog.HiLite->setText("0.2");
    ok->click();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_DOUBLE_EQ(HighlightLimit(dialog.Controls()), 0.2);

    dialog.show();
    dialog.HiLite->setText("0,2");
    ok->click();
    EXPECT_EQ(ui.messages(),
        std::vector<std::string> {
            "Highlight value \"0,2\" cannot be read. Type a number with a decimal point, such as 1000.00." });
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.HiLite->selectedText().toStdString(), "0,2");
    dialog.reject();
}

TEST_F(DesktopLanguageTest, GridFieldsReadThePointAndRefuseAComma)
{
    if (!kvtest::InTestChild())
        return RunOnEachDesktop();
    ASSERT_EQ(kvtest::CurrentDecimalPoint(), OnGermanDesktop() ? "," : ".");
    platform::ScriptedUi ui;
    TWPeditDlg dlg;
    dlg.show();
    // 451410.50 E, 113177.25 N: a position near 50.9 N, 1.3 W.
    dlg.Easting->setText("451410.50");
    dlg.Northing->setText("113177.25");
    Leave(dlg.Northing);
    const std::string lat = ls(dlg.Latitude->text());
    EXPECT_EQ(lat.substr(0, 3), "50\xB0");
    EXPECT_EQ(ls(dlg.Longitude->text()).substr(0, 4), "001\xB0");

    // A decimal comma converts nothing, and OK names the field.
    dlg.Easting->setText("451410,50");
    Leave(dlg.Easting);
    EXPECT_EQ(ls(dlg.Latitude->text()), lat);
    dlg.BitBtn1->click();
    EXPECT_EQ(ui.messages(),
        std::vector<std::string> {
            "Easting \"451410,50\" cannot be read. Type a number with a decimal point, such as 451410.00." });
    EXPECT_TRUE(dlg.isVisible());
    dlg.reject();
}

} // namespace
