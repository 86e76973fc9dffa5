// Text from outside the program, shown by the widgets the platform makes and
// sets: labels, tool tips and window titles show it character for character,
// whatever markup it holds.

#include "platform/QtPlainText.h"
#include "platform/QtHint.h"
#include "support/ShownText.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

using kvtest::ShownText;

namespace
{

// Markup Qt would read, and text that only looks like it.
const QString kTexts[] = {
    "!AIVDM,1,1,,A,<img src=/dev/zero>,0",
    "<b>BOLD</b>",
    "!AIVDM,1,1,,A,<h1>0000000000000000000,0*1B",
    "  <i>two  spaces</i>  ",
    "&lt;b&gt; is escaped",
    "Fish & Chips <quay>",
    "C\u00F4te [*] \"quoted\" 'single'",
    "first line\n<b>second</b>",
    "",
};

TEST(QtPlainTextTest, LabelsShowMarkupAsTextAtTheHeightOfOneLine)
{
    QWidget window;
    QLabel* plain = platform::NewLabel("0000", &window);
    const int lineHeight = plain->sizeHint().height();
    for (const QString& text : kTexts) {
        SCOPED_TRACE(text.toStdString());
        std::unique_ptr<QLabel> label(platform::NewLabel(text, nullptr));
        EXPECT_EQ(ShownText(*label), platform::ls(text));
        if (!text.contains('\n')) {
            EXPECT_EQ(label->sizeHint().height(), lineHeight);
        }
        QLabel* empty = platform::NewLabel(&window);
        empty->setText(text);
        EXPECT_EQ(ShownText(*empty), platform::ls(text));
    }
}

TEST(QtPlainTextTest, ToolTipsAndHintsShowMarkupAsText)
{
    QPushButton button;
    for (const QString& text : kTexts) {
        SCOPED_TRACE(text.toStdString());
        platform::SetToolTip(&button, text);
        EXPECT_EQ(ShownText(button.toolTip()), text);
        if (text.contains('|'))
            continue;
        SetHint(&button, text + "|" + text);
        EXPECT_EQ(ShownText(button.toolTip()), text);
        EXPECT_EQ(button.statusTip(), text);
        EXPECT_EQ(Hint(&button), text + "|" + text);
    }
    // Text Qt takes as plain already is kept as it is.
    SetHint(&button, "Open Chart|");
    EXPECT_EQ(button.toolTip(), "Open Chart");
}

TEST(QtPlainTextTest, WindowTitlesKeepTheModifiedMarkPlaceholder)
{
    for (const QString& title :
        { QString("Chart[*]"), QString("[*][*] x [*]"), QString("<b>harbour</b> (cfg)") }) {
        SCOPED_TRACE(title.toStdString());
        QWidget window;
        platform::SetTitle(&window, title);
        window.winId(); // the window the desktop shows
        EXPECT_EQ(window.windowHandle()->title(), title);
        if (title.contains("[*]")) {
            window.setWindowModified(true);
            EXPECT_EQ(window.windowHandle()->title(), title);
        }
    }
}

} // namespace
