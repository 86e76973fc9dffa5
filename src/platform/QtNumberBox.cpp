/*
 * Gives the spin box the C locale without group separators. Before the base check, it refuses any
 * character between prefix and suffix that is not a digit, sign or space, so "0,2" is refused as
 * it is typed.
 */
#include "platform/QtNumberBox.h"

TNumberBox::TNumberBox(QWidget* parent)
    : QSpinBox(parent)
{
    QLocale plain = QLocale::c();
    plain.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    setLocale(plain);
}

QValidator::State TNumberBox::validate(QString& input, int& pos) const
{
    QStringView number(input);
    if (number.startsWith(prefix()))
        number = number.mid(prefix().size());
    if (number.endsWith(suffix()))
        number.chop(suffix().size());
    for (const QChar c : number)
        if ((c < u'0' || c > u'9') && c != u'+' && c != u'-' && c != u' ')
            return QValidator::Invalid;
    return QSpinBox::validate(input, pos);
}
