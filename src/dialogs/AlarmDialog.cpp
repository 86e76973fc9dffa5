/*
 * Edits the timing settings: the fix interval in minutes and seconds (a tenths box exists but
 * stays hidden), the time zone, how many fixes the speed and heading average spans, how often the
 * screen redraws, and whether GPS UTC time is logged. Only the check box belongs to
 * TAlarmSettings, which SetControls and Controls move to and from the dialog for ExecuteOn. The
 * numbers are a TAlarmFields, which only the second Execute carries: it loads them before the
 * dialog runs and reads them back only when the dialog is accepted.
 */
#include "dialogs/AlarmDialog.h"

#include "dialogs/ButtonPanel.h"
#include "dialogs/SettingsDialog.h"
#include "help/HelpKeys.h"
#include "platform/QtNumberBox.h"
#include "platform/QtPlainText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TAlarmSettings AlarmSettings;
TAlarmDialog* AlarmDialog = nullptr;

TAlarmDialog::TAlarmDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("AlarmDialog");
    platform::SetTitle(this, "Timing Functions");

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    int row = 0;
    // row is captured by reference, so each box lands in the row current when it is made; only the
    // ++row steps move to the next one. QSpinBox clamps setValue to the range, so a stored FixSecs
    // of 75 shows as 59.
    auto spin = [&](QSpinBox*& box, const char* name, int low, int high, int column) {
        box = new TNumberBox(this);
        box->setObjectName(name);
        box->setRange(low, high);
        grid->addWidget(box, row, column);
    };
    auto text = [&](const char* caption, int column) {
        auto* label = platform::NewLabel(caption, this);
        grid->addWidget(label, row, column);
        return label;
    };
    text("Fix Posn.Every:", 0);
    spin(FixMins, "FixMins", 0, 60, 1);
    text("Mins", 2);
    spin(FixSecs, "FixSecs", 0, 59, 3);
    text("Secs", 4);
    // Though hidden, the tenths box is still set by SetFields and read by Fields, so its value
    // passes through unchanged.
    spin(FixDeciSecs, "FixDeciSecs", 0, 10, 5);
    FixDeciSecsLabel = text("0.1 Secs", 6);
    FixDeciSecs->hide();
    FixDeciSecsLabel->hide();
    ++row;
    text("Time Zone hrs :", 0);
    spin(TimeZone, "TimeZone", -12, 12, 1);
    ++row;
    text("Average speed / heading for last :", 0);
    spin(AverageN, "AverageN", 1, 99, 1);
    text("fixes", 2);
    ++row;
    text("Redraw Screen every :", 0);
    spin(DrawN, "DrawN", 1, 99, 1);
    text("fixes", 2);

    UTCClock = new QCheckBox("Log GPS UTC time if available", this);
    UTCClock->setObjectName("UTCClock");
    layout->addWidget(UTCClock);

    // The shared panel supplies the OK, Cancel and Help buttons; the dialog only wires them.
    const TButtonPanel panel = AddButtonPanel(this, layout);
    OKBtn = panel.ok;
    CancelBtn = panel.cancel;
    HelpBtn = panel.help;
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });

    // Until the first Execute, the controls show default settings and fields, clamped by QSpinBox
    // to each box's range.
    SetControls(TAlarmSettings {});
    SetFields(TAlarmFields {});
}

// Only the check box is exchanged; the number boxes keep whatever they last held.
bool TAlarmDialog::Execute(TAlarmSettings& settings)
{
    return ExecuteOn(*this, settings);
}

// On Cancel, fields is left exactly as passed in.
bool TAlarmDialog::Execute(TAlarmSettings& settings, TAlarmFields& fields)
{
    SetFields(fields);
    if (!ExecuteOn(*this, settings))
        return false;
    fields = Fields();
    return true;
}

void TAlarmDialog::SetControls(const TAlarmSettings& settings)
{
    UTCClock->setChecked(settings.UTCClock);
}

TAlarmSettings TAlarmDialog::Controls() const
{
    TAlarmSettings settings;
    settings.UTCClock = UTCClock->isChecked();
    return settings;
}

void TAlarmDialog::SetFields(const TAlarmFields& f)
{
    FixMins->setValue(f.FixMins);
    FixSecs->setValue(f.FixSecs);
    FixDeciSecs->setValue(f.FixDeciSecs);
    TimeZone->setValue(f.TimeZone);
    AverageN->setValue(f.AverageN);
    DrawN->setValue(f.DrawN);
}

TAlarmFields TAlarmDialog::Fields() const
{
    TAlarmFields f;
    f.FixMins = FixMins->value();
    f.FixSecs = FixSecs->value();
    f.FixDeciSecs = FixDeciSecs->value();
    f.TimeZone = TimeZone->value();
    f.AverageN = AverageN->value();
    f.DrawN = DrawN->value();
    return f;
}

void TAlarmDialog::CancelBtnClick()
{
    reject();
}

void TAlarmDialog::HelpBtnClick()
{
    help::RequestHelp(this);
}
