/*
 * Dialog for editing the selected route waypoint: a new name and a switch to move the waypoint to
 * the cursor position. The constructor builds the controls and wires OK and Cancel to accept and
 * reject. SetControls and Controls carry a TOKRightDlgSettings into the controls and back, and
 * Execute hands both jobs to the shared ExecuteOn.
 */
#include "dialogs/OKRightDlg.h"

#include "dialogs/SettingsDialog.h"
#include "platform/QtPlainText.h"
#include "platform/QtText.h"
#include "platform/QtWindowTitle.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// The one instance of the dialog; it stays null until something creates it.
TOKRightDlg* OKRightDlg = nullptr;

TOKRightDlg::TOKRightDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("OKRightDlg");
    platform::SetTitle(this, "Edit Selected Route Waypoint");
    auto* column = new QVBoxLayout(this);
    column->addWidget(platform::NewLabel("Enter new WP name if required", this));
    NewWPname = new QLineEdit(this);
    NewWPname->setObjectName("NewWPname");
    column->addWidget(NewWPname);
    MoveWP = new QCheckBox("Move WP to Cursor  Position", this);
    MoveWP->setObjectName("MoveWP");
    column->addWidget(MoveWP);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    // Runs after the layout is filled, so it works on the dialog at its full size.
    platform::KeepTitleInView(*this);
}

bool TOKRightDlg::Execute(TOKRightDlgSettings& settings)
{
    return ExecuteOn(*this, settings);
}

void TOKRightDlg::SetControls(const TOKRightDlgSettings& settings)
{
    NewWPname->setText(platform::qs(settings.NewWPname));
    MoveWP->setChecked(settings.MoveWP);
}

TOKRightDlgSettings TOKRightDlg::Controls() const
{
    // The name is returned exactly as typed, without trimming, together with the move flag.
    return { ls(NewWPname->text()), MoveWP->isChecked() };
}
