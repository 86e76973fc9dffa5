/*
 * Shows a fixed-size about box with the program's icon, name and version in a sunken panel above a
 * default OK button. Besides OK, it closes itself: every window activation calls FormActivate,
 * which enables Timer1, and when Timer1 fires, Timer1Timer rejects the box. The overridden done()
 * is the one point every way of closing passes through, so the countdown is always switched off
 * there and cannot fire on a box already gone.
 */
#include "dialogs/AboutBox.h"

#include "platform/Guarded.h"
#include "platform/QtPlainText.h"
#include "platform/QtTimer.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("AboutBox");
    platform::SetTitle(this, "About KV AIS Velta");

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);

    ProgramIcon = platform::NewLabel(Panel1);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setFixedSize(41, 41);
    ProgramIcon->setScaledContents(true);
    // With no application icon set, the style's computer icon fills the 41 x 41 label, so it never
    // shows empty.
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    ProgramIcon->setPixmap(icon.pixmap(41, 41));

    ProductName = platform::NewLabel("Korvane AIS Velta", Panel1);
    ProductName->setObjectName("ProductName");
    Version = platform::NewLabel("Version 6.1.1 March 2015", Panel1);
    Version->setObjectName("Version");

    auto* labels = new QVBoxLayout;
    labels->addWidget(ProductName);
    labels->addWidget(Version);
    labels->addStretch();
    auto* panelLayout = new QHBoxLayout(Panel1);
    panelLayout->addWidget(ProgramIcon, 0, Qt::AlignTop);
    panelLayout->addLayout(labels, 1);

    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1, 1);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);

    // 296 x 211, or larger where the desktop's text is larger.
    setFixedSize(sizeHint().expandedTo(QSize(296, 211)));

    // Same interval as setInterval on the other TTimer users; nothing runs it until the box is
    // activated.
    Timer1 = new TTimer(this, 5000, false);

    // Both slots run their handlers inside platform::guarded.
    connect(
        OKButton, &QPushButton::clicked, this, [this] { platform::guarded([this] { OKButtonClick(); }); });
    connect(Timer1, &TTimer::timeout, this, [this] { platform::guarded([this] { Timer1Timer(); }); });
}

// Reached from event() on each WindowActivate, so the countdown runs from when the box becomes the
// active window.
void TAboutBox::FormActivate()
{
    Timer1->setEnabled(true);
}

// Ends as Rejected, unlike OK, which accepts. Switching the timer off first keeps it from firing
// again while the box closes.
void TAboutBox::Timer1Timer()
{
    Timer1->setEnabled(false);
    reject();
}

void TAboutBox::OKButtonClick()
{
    accept();
}

void TAboutBox::done(int result)
{
    // However the box closes (OK, the timer, Escape, the window's close
    // button), its countdown ends with it.
    Timer1->setEnabled(false);
    QDialog::done(result);
}

// The activation is handled before the base sees it; the base still gets every event, and its
// answer is returned unchanged.
bool TAboutBox::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        platform::guarded([this] { FormActivate(); });
    return QDialog::event(e);
}
