/*
 * Lists the serial ports that answer a probe and lets the user pick one when the configured port
 * is not valid. PortExists probes a port number's device. The constructor lays out a fixed-size
 * dialog whose width follows its labels, then FormCreate fills the list. SelectedComNumber turns
 * the chosen entry back into a number.
 */
#include "serial/SerSelCom.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "platform/QtPlainText.h"
#include "platform/SerialDevice.h"
#include "platform/Ui.h"

namespace serial
{

bool PortExists(uint16_t portNumber)
{
    if (portNumber == 0)
        return false;
    const int error = platform::SerialDevice::Probe(platform::SerialDeviceName(portNumber));
    return error == 0 || error == 5; // 5: held by another program
}

TComSelectForm::TComSelectForm(QWidget* parent)
    : QDialog(parent)
{
    platform::SetTitle(this, "Select Port");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Label1 = platform::NewLabel("The configured serial port is not valid.", this);
    Label1->move(18, 14);
    Label2 = platform::NewLabel("Please choose another port.", this);
    Label2->move(18, 30);
    Label1->adjustSize();
    Label2->adjustSize();
    // The bevel, the list and the buttons' span are 201 wide, or wider when
    // the labels need it with 10 pixels either side.
    const int inner = std::max(201, std::max(Label1->width(), Label2->width()) + 20);
    // For example, labels 250 wide give inner = max(201, 270) = 270 and a dialog 289 wide: the
    // 8-pixel left margin plus 11 on the right.
    setFixedSize(inner + 19, 131);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, 8, inner, 42);
    Bevel1->lower();

    PortsComboBox = new QComboBox(this);
    PortsComboBox->setEditable(false);
    PortsComboBox->setGeometry(8, 64, inner, 21);

    OkBtn = new QPushButton("OK", this);
    OkBtn->setGeometry(8, 95, 85, 27);
    OkBtn->setDefault(true);
    AbortBtn = new QPushButton("Cancel", this);
    // Right-aligned so its right edge meets the bevel's and the list's, whatever the width.
    AbortBtn->setGeometry(8 + inner - 85, 95, 85, 27);
    connect(
        OkBtn, &QPushButton::clicked, this, [this] { done(static_cast<int>(platform::ModalResult::Ok)); });
    connect(AbortBtn, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(OkBtn, AbortBtn);
    setTabOrder(AbortBtn, PortsComboBox);

    FormCreate();
}

void TComSelectForm::FormCreate()
{
    PortsComboBox->clear();
    // Probes each number in ascending order. When none answers, the list stays empty with index
    // -1, so SelectedComNumber returns 0.
    for (int n = 1; n <= HighestListedPort; ++n)
        if (PortExists(static_cast<uint16_t>(n)))
            PortsComboBox->addItem(QString("COM%1").arg(n));
    if (PortsComboBox->count() > 0)
        PortsComboBox->setCurrentIndex(0);
}

uint16_t TComSelectForm::SelectedComNumber() const
{
    if (PortsComboBox->currentIndex() < 0)
        return 0;
    // The item's text after "COM".
    return static_cast<uint16_t>(PortsComboBox->currentText().mid(3).toUInt());
}

} // namespace serial
