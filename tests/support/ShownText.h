#pragma once
// What a label or a tool tip shows, as Qt decides it: a text in plain format,
// or in automatic format when Qt::mightBeRichText does not take it for HTML,
// is shown as it stands; any other is read as HTML and shows that HTML's text
// ("<b>BOLD</b>" shows "BOLD", "<img src=/dev/zero>" nothing but a picture).

#include "platform/QtText.h"

#include <QLabel>
#include <QString>
#include <QTextDocument>

namespace kvtest
{

inline QString ShownText(const QString& text, Qt::TextFormat format = Qt::AutoText)
{
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument html;
    html.setHtml(text);
    return html.toPlainText();
}

inline std::string ShownText(const QLabel& label)
{
    return platform::ls(ShownText(label.text(), label.textFormat()));
}

} // namespace kvtest
