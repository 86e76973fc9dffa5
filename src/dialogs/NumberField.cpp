/*
 * Turns away a field's text in a dialog and checks that a number field reads as a number before
 * the dialog takes it.
 */
#include "dialogs/NumberField.h"

#include "platform/QtText.h"
#include "platform/Ui.h"
#include "rtl/Numbers.h"

#include <QLineEdit>

void RefuseField(QLineEdit& field, const std::string& message)
{
    platform::MessageError(message);
    field.setFocus();
    field.selectAll();
}

bool NumberFieldReadable(QLineEdit& field, const std::string& caption, const std::string& example)
{
    const std::string text = ls(field.text());
    double value = 0.0;
    // Blank means empty or only spaces and tabs; anything else has to pass rtl::ParseReal.
    if (text.find_first_not_of(" \t") == std::string::npos || rtl::ParseReal(text, value))
        return true;
    RefuseField(field,
        caption + " \"" + text + "\" cannot be read. Type a number with a decimal point, such as " + example
            + ".");
    return false;
}
