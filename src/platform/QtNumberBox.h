#pragma once
// The spin box of every window: whole numbers shown and read as the program
// writes them on every desktop, digits with an optional sign. The toolkit's
// own box follows the desktop's language and drops a typed group separator,
// so "0.2" would read as 2 on a German desktop and "0,2" as 2 on an English
// one; here a point, a comma or any other character is refused as it is
// typed and the box keeps the number it had.

#include <QSpinBox>

class TNumberBox : public QSpinBox
{
public:
    explicit TNumberBox(QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
};
