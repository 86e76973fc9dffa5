#include "platform/QtPlainText.h"

#include <QLabel>
#include <QTextDocument>
#include <QWidget>

namespace platform
{

QLabel* NewLabel(QWidget* parent)
{
    return NewLabel(QString(), parent);
}

QLabel* NewLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QString ToolTipText(const QString& text)
{
    // Qt shows a tool tip as rich text when Qt::mightBeRichText says so, and
    // gives no other choice.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}

void SetToolTip(QWidget* control, const QString& tip)
{
    control->setToolTip(ToolTipText(tip));
}

void SetTitle(QWidget* window, const QString& title)
{
    // Qt drops a "[*]" standing alone (or shows the modified mark there) and
    // shows "[*][*]" as one "[*]".
    QString shown = title;
    shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    window->setWindowTitle(shown);
}

} // namespace platform
