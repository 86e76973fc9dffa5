/*
 * Checks the Qt side of the platform layer: converting file filters, BGR colours and Latin-1
 * strings, mapping exec codes to ModalResult, and QtUi's real message boxes and file dialogs. A
 * modal call blocks in its own event loop, so each test first queues a zero-delay timer. The timer
 * fires inside that loop, finds the active modal widget, records or answers it and closes it, and
 * the blocking call then returns.
 */
#include "platform/QtUi.h"
#include "platform/QtColour.h"
#include "platform/QtText.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

namespace
{

// What a message box showed, copied out before it closes so the test can check it after the call
// returns.
struct SeenBox {
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format = Qt::AutoText;
};

// Once the event loop of the next modal box runs, records what it shows and
// presses `press`.
void PressWhenShown(SeenBox& seen, QMessageBox::StandardButton press)
{
    // A zero-delay single shot runs at the first pass of the next event loop, the modal box's own;
    // `seen` must outlive that call.
    QTimer::singleShot(0, [&seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        seen.format = box->textFormat();
        // Pressing the button ends the box's exec with that button, which becomes the seam call's
        // answer.
        box->button(press)->click();
    });
}

} // namespace

TEST(QtUiTest, FilterFormIsConvertedToQts)
{
    // Descriptions and patterns alternate between '|'; pairs join with ";;", "*.*" becomes "*",
    // and ';' between patterns becomes a blank.
    EXPECT_EQ(
        QtFileFilter("Chart files (*.cht)|*.cht|All files (*.*)|*.*"), "Chart files (*.cht);;All files (*)");
    // A description without parentheses gets its patterns appended in them.
    EXPECT_EQ(QtFileFilter("Routes|*.rte;*.prn"), "Routes (*.rte *.prn)");
    EXPECT_EQ(QtFileFilter("Images (*.bmp;*.jpg)|*.bmp; *.jpg"), "Images (*.bmp *.jpg)");
    EXPECT_EQ(QtFileFilter(""), "");
    // A description with no pattern after it yields nothing.
    EXPECT_EQ(QtFileFilter("Dangling description"), "");
    EXPECT_EQ(QtFileFilter("|*.txt"), "(*.txt)");
}

TEST(QtUiTest, ColoursSwapBetweenBgrAndRgb)
{
    // In BGR the low byte is red: 0x40 red, 0x80 green, 0xFF blue.
    EXPECT_EQ(QColorFromBgr(0x00FF8040), QColor(0x40, 0x80, 0xFF));
    EXPECT_EQ(BgrFromQColor(QColor(0x12, 0x34, 0x56)), 0x00563412u);
}

TEST(QtUiTest, Latin1TextsCrossUnchanged)
{
    const std::string degree = "51\xB0 30.5' N";
    // qs reads each byte as the code point of the same value and ls writes it back; a character
    // beyond Latin-1 becomes '?', and an embedded NUL is kept (size 3).
    EXPECT_EQ(qs(degree), QString::fromUtf8("51\u00B0 30.5' N"));
    EXPECT_EQ(ls(qs(degree)), degree);
    EXPECT_EQ(ls(QString::fromUtf8("\u20AC5")), "?5");
    EXPECT_EQ(qs(std::string("a\0b", 3)).size(), 3);
}

// A file dialog in a folder whose name has an 'é' and a blank: it opens in
// that folder and hands back the chosen file under the system's name (UTF-8
// bytes), not as Latin-1 text.
TEST(QtUiTest, FileDialogsTakeAndGiveTheSystemsNames)
{
    kvtest::TempDir dir;
    const std::string folder = dir.makeFolder("kvx \xC3\xA9 dossier");
    dir.write("kvx \xC3\xA9 dossier/c\xC3\xB4te.pos", "x");
    // qname and osname convert between the system's UTF-8 names and QString and round-trip the
    // folder unchanged.
    EXPECT_EQ(osname(qname(folder)), folder);
    EXPECT_EQ(qname("c\xC3\xB4te"), QString::fromUtf8("c\u00F4te"));

    QtUi seam;
    QString shownFolder;
    QTimer::singleShot(0, [&shownFolder] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownFolder = dialog->directory().absolutePath();
        // Chosen by its QString name; the result must come back as the UTF-8 bytes on disk.
        dialog->selectFile(QString::fromUtf8("c\u00F4te.pos"));
        static_cast<QDialog*>(dialog)->accept();
    });
    FileDialogRequest request;
    request.title = "Open Tide File";
    request.initialFolder = folder;
    request.filter = "All files (*.*)|*.*";
    const std::optional<std::string> chosen = seam.openFile(request);
    EXPECT_EQ(shownFolder, QString::fromUtf8(folder.c_str()));
    EXPECT_EQ(chosen, std::optional<std::string>(folder + "/c\xC3\xB4te.pos"));
}

TEST(QtUiTest, ModalResultsMapFromExec)
{
    EXPECT_EQ(ModalResultFromExec(QDialog::Accepted), ModalResult::Ok);
    // 6 maps to Yes; a value with no ModalResult, such as 42, maps to None.
    EXPECT_EQ(ModalResultFromExec(6), ModalResult::Yes);
    EXPECT_EQ(ModalResultFromExec(42), ModalResult::None);

    QtUi seam;
    QDialog dialog;
    // The dialog is the timer's context, so the lambda runs only while it exists; done(No) must
    // come back as No, and reject as Cancel.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.done(static_cast<int>(ModalResult::No)); });
    EXPECT_EQ(seam.showModal(dialog), ModalResult::No);
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
    EXPECT_EQ(seam.showModal(dialog), ModalResult::Cancel);
    EXPECT_EQ(QtDialogClassName(dialog), "QDialog");
}

TEST(QtUiTest, MessageBoxesShowExactTextUnderTheApplicationTitle)
{
    // The title is global: set here for the caption, cleared at the end so later tests see none.
    SetApplicationTitle("KV AIS Velta");
    QtUi seam;
    SeenBox seen;
    PressWhenShown(seen, QMessageBox::Ok);
    seam.message(MessageKind::Error, "Error creating config file !", "");
    EXPECT_EQ(seen.caption, "KV AIS Velta");
    EXPECT_EQ(seen.text, "Error creating config file !");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
    EXPECT_EQ(seen.format, Qt::PlainText) << "texts like <name> must not be taken for markup";

    PressWhenShown(seen, QMessageBox::No);
    // A non-empty caption replaces the application title.
    EXPECT_FALSE(seam.askYesNo("Clear all data?", "Own caption"));
    EXPECT_EQ(seen.caption, "Own caption");
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    PressWhenShown(seen, QMessageBox::Yes);
    EXPECT_TRUE(seam.askYesNo("Clear all data?", ""));

    PressWhenShown(seen, QMessageBox::Cancel);
    EXPECT_EQ(seam.askYesNoCancel("Save chart?", ""), ModalResult::Cancel);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);

    PressWhenShown(seen, QMessageBox::Ok);
    // The Latin-1 degree byte reaches the box as the matching Unicode character.
    seam.message(MessageKind::Warning, "51\xB0 N", "");
    EXPECT_EQ(seen.text, QString::fromUtf8("51\u00B0 N"));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    SetApplicationTitle("");
}

TEST(QtUiTest, ScriptedUiNamesDialogsByClassWhenAsked)
{
    ScriptedUi ui;
    // With nameModal set, ScriptedUi records a modal as "modal:" plus what QtDialogClassName
    // returns for it.
    ui.nameModal = QtDialogClassName;
    ui.answerModal(nullptr);
    QDialog dialog;
    ui.showModal(dialog);
    EXPECT_EQ(ui.shown().back().kind, "modal:QDialog");
}
