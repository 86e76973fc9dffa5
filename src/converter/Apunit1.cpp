/*
 * The converter's main window. It builds its controls in code and routes each button click through
 * a guard. It loads the remembered file names and offsets at start-up and writes them back on
 * close. It hands a run to converter_ with options read from the controls and callbacks that fill
 * the result list and the progress count. Placement on screen happens in two steps: PlaceOnScreen
 * fits the window while reckoning with an estimated title bar, and nativeEvent fits it once more
 * when the window manager reports the real frame. rememberedFolder_ follows the current directory,
 * which the browse buttons change and each activation reads back.
 */
#include "converter/Apunit1.h"

#include "converter/ConverterOptionFile.h"
#include "help/ContextHelp.h"
#include "help/HelpKeys.h"
#include "help/HelpProgram.h"
#include "platform/Guarded.h"
#include "platform/QtNumberBox.h"
#include "platform/QtPlainText.h"
#include "platform/QtText.h"
#include "platform/QtWindowFrame.h"
#include "rtl/NameText.h"
#include "rtl/Numbers.h"
#include "rtl/Paths.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace
{

const char* const kNotAvailable = "Application Not Available !";
const char* const kHelpFile = "Gmkhelp.chm";
// Run with /bin/sh from the start folder by the NOAA Website button.
const char* const kDownloadScript = "maps.sh";
// The contexts the help file maps: its index page and its input formats page.
constexpr int kWindowHelpContext = 1;
constexpr int kFormatsHelpContext = 2;

QLabel* Caption(const char* text, QWidget* parent)
{
    return platform::NewLabel(text, parent);
}

// Returns the widget, so that creating and naming fit into one expression.
template <class Widget> Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

// The value is set after the range, so every box starts at zero; all ranges given here include
// zero.
QSpinBox* SpinEdit(QWidget* parent, const char* name, int low, int high)
{
    auto* spin = Named(new TNumberBox(parent), name);
    spin->setRange(low, high);
    spin->setValue(0);
    return spin;
}

// A box with a caption above it, and a button at its right end if given.
QVBoxLayout* Captioned(QLabel* caption, QWidget* box, QWidget* button = nullptr)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(caption);
    // Without a button the box sits straight under its caption.
    if (!button) {
        column->addWidget(box);
        return column;
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    // Stretch 1 gives the box the spare width while the button keeps its own size.
    row->addWidget(box, 1);
    row->addWidget(button);
    column->addLayout(row);
    return column;
}

// Starts "/bin/sh <script>" with its output discarded, without waiting.
bool StartScriptHidden(const std::string& script, const std::string& folder)
{
    // A missing script returns false without starting anything, and the caller then shows its
    // message.
    if (!rtl::FileExists(script))
        return false;
    QProcess process;
    process.setProgram("/bin/sh");
    process.setArguments({ qname(script) });
    process.setWorkingDirectory(qname(folder));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // startDetached lets the shell run on after this QProcess object is gone. It returns false
    // when the shell cannot be started.
    return process.startDetached();
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
    , StartScript(StartScriptHidden)
{
    setObjectName("Form1");
    platform::SetTitle(this, "LAT LONG & OS GB GRID to Korvane chart file convertor Ver. 4.2");

    // Fixed for the window's life: the help file, the download script and the dialogs' charts
    // folder hang from it. rememberedFolder_ changes later with the current directory.
    startFolder_ = osname(QDir::currentPath());
    rememberedFolder_ = startFolder_;
    const std::string charts = rtl::JoinPath(startFolder_, "charts");
    OpenDialog1
        = { "", charts, "", "Input files (*.dat)|*.dat|Text files (*.txt)|*.txt|All files|*.*", "dat" };
    SaveDialog1 = { "", charts, "",
        "KV Chart Files (*.cht)|*.cht|KV Layer 1 files (*.001)|*.001|KV Layer 2 files (*.002)|*.002|"
        "KV Layer 3 files (*.003)|*.003|KV Layer 4 files (*.004)|*.004|KV Layer 5 files (*.005)|*.005|"
        "KV Layer ? files (*.00?)|*.00?",
        "cht" };

    // The help file is set application-wide before the hook is made from it.
    help::ApplicationHelpFile() = rtl::JoinPath(startFolder_, kHelpFile);
    helpHook_ = std::make_unique<help::TContextHelpHook>(help::ApplicationHelpFile(), "", 0);

    // Must come before resize, ConnectHandlers and the help contexts, which all need the widgets
    // and layouts in place.
    BuildControls();
    resize(sizeHint());
    ConnectHandlers();
    // F1 opens the help file's page for the window, or for the input formats.
    help::SetHelpContext(this, kWindowHelpContext);
    help::SetHelpContext(Format, kFormatsHelpContext);
    // Read at start-up only: an activation after a message box of a run
    // closes keeps what the window shows.
    platform::guarded([this] { LoadOptionFile(); });
}

// The arrangement of the window as it has always been: on the left a
// raised panel with the progress count, Start, the website and help
// buttons, the two file names, the run options and, beside them, the input
// format over Clear and Exit; on the right the list of conversions with its
// title below it. Every box takes its size from the font, so that larger
// text on the desktop makes the window larger instead of cutting captions.
void TForm1::BuildControls()
{
    Panel1 = Named(new QFrame(this), "Panel1");
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);

    Progress = Named(platform::NewLabel("0", Panel1), "Progress");
    Progress->setFrameShape(QFrame::Panel);
    Progress->setFrameShadow(QFrame::Sunken);
    Progress->setAlignment(Qt::AlignCenter);
    // Room for a count of six figures.
    Progress->setMinimumWidth(Progress->fontMetrics().horizontalAdvance("0000000") + 8);
    start = Named(new QPushButton("Start", Panel1), "start");
    start->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    // Expanding vertically lets Start fill both grid rows it spans.
    start->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    Button1 = Named(new QPushButton("NOAA Website", Panel1), "Button1");
    BitBtn1 = Named(new QPushButton("Help", Panel1), "BitBtn1");
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));

    auto* top = new QGridLayout;
    // Progress spans rows 0 and 1 of column 0. The empty stretching column 2 pushes the website
    // and help buttons to the right edge.
    top->addLayout(Captioned(Caption("Progress - Lines", Panel1), Progress), 0, 0, 2, 1, Qt::AlignTop);
    top->addWidget(start, 0, 1, 2, 1);
    top->addWidget(Button1, 0, 3);
    top->addWidget(BitBtn1, 1, 3, Qt::AlignRight);
    top->setColumnStretch(2, 1);

    INFile = Named(new QLineEdit("./", Panel1), "INFile");
    BrowseRep = Named(new QToolButton(Panel1), "BrowseRep");
    Opfile = Named(new QLineEdit("./", Panel1), "Opfile");
    BrowseOp = Named(new QToolButton(Panel1), "BrowseOp");
    for (QToolButton* browse : { BrowseRep, BrowseOp }) {
        browse->setText("?");
        platform::SetToolTip(browse, "Browse");
    }

    Action = Named(new QGroupBox("Options", Panel1), "Action");
    TestOnly = Named(new QRadioButton("Test", Action), "TestOnly");
    CreateFile = Named(new QRadioButton("Create File", Action), "CreateFile");
    // Create File is the choice at start-up; Reset switches to Test.
    CreateFile->setChecked(true);
    SkipFirst = SpinEdit(Action, "SkipFirst", 0, 5000);
    Line_style = SpinEdit(Action, "Line_style", 0, 6);
    LatOS = SpinEdit(Action, "LatOS", -10000, 10000);
    LongOS = SpinEdit(Action, "LongOS", -10000, 10000);
    ResetButton = Named(new QPushButton("Reset", Action), "ResetButton");
    Filter = Named(new QCheckBox("Filter alternate points", Action), "Filter");
    auto* options = new QGridLayout(Action);
    options->addWidget(TestOnly, 0, 0);
    options->addWidget(CreateFile, 0, 1, 1, 3);
    options->addWidget(Caption("Skip First", Action), 1, 0);
    options->addWidget(SkipFirst, 1, 1);
    options->addWidget(Caption("Lines", Action), 1, 2, 1, 2);
    options->addWidget(Caption("LineStyle", Action), 2, 0);
    options->addWidget(Line_style, 2, 1);
    options->addWidget(Caption("Datum offsets W/S -ve", Action), 3, 0, 1, 4);
    options->addWidget(Caption("Lat", Action), 4, 0);
    options->addWidget(LatOS, 4, 1);
    options->addWidget(Caption("Long", Action), 5, 0);
    options->addWidget(LongOS, 5, 1);
    // The unit of both offsets, between their rows: "X .001 Min".
    auto* unit = new QHBoxLayout;
    unit->addWidget(Caption("X", Action));
    unit->addWidget(Caption(".001", Action));
    unit->addWidget(Caption("Min", Action));
    unit->addStretch();
    // Spans rows 4 and 5 in columns 2 and 3, so the unit stands centred between the Lat and Long
    // rows.
    options->addLayout(unit, 4, 2, 2, 2, Qt::AlignVCenter);
    options->addWidget(ResetButton, 6, 0, 1, 2, Qt::AlignLeft);
    options->addWidget(Filter, 7, 0, 1, 4);
    options->setColumnStretch(3, 1);
    // Row 8 is empty; its stretch keeps the rows packed at the top of the group.
    options->setRowStretch(8, 1);

    Format = Named(new QGroupBox("Input Format", Panel1), "Format");
    Grid_in = Named(new QRadioButton("OS GB Grid  (E N)", Format), "Grid_in");
    Dec_Deg = Named(new QRadioButton("Decimal Degs", Format), "Dec_Deg");
    Dec_Deg->setChecked(true);
    Deg_mins = Named(new QRadioButton("Degs.Mins.", Format), "Deg_mins");
    Deg_mins_secs = Named(new QRadioButton("Degs.Mins.Secs", Format), "Deg_mins_secs");
    Deg_mins_secs->setEnabled(false);
    Reverse = Named(new QCheckBox("Reverse Lat/Long", Format), "Reverse");
    Reverse->setChecked(true);
    Sep = Named(new QComboBox(Format), "Sep");
    // Editable, so that a separator not in the list can be typed. RunOptions passes the text as it
    // stands, for example "Tab".
    Sep->setEditable(true);
    Sep->addItems({ "Tab", "Space", ":", ".", ",", ";", "/", "None" });
    Sep->setCurrentIndex(0);
    auto* formats = new QVBoxLayout(Format);
    // The list is typed explicitly because the four radio buttons' pointers need a common type to
    // form one braced list.
    for (QWidget* choice : std::initializer_list<QWidget*> { Grid_in, Dec_Deg, Deg_mins, Deg_mins_secs })
        formats->addWidget(choice);
    formats->addSpacing(4);
    formats->addWidget(Reverse);
    formats->addSpacing(4);
    formats->addLayout(Captioned(Caption("Separator", Format), Sep));
    formats->addStretch();

    Clear = Named(new QPushButton("Clear", Panel1), "Clear");
    Exit = Named(new QPushButton("Exit", Panel1), "Exit");
    Exit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Clear);
    buttons->addWidget(Exit);
    auto* right = new QVBoxLayout;
    right->addWidget(Format, 1);
    right->addLayout(buttons);
    auto* lower = new QHBoxLayout;
    lower->addWidget(Action, 1);
    lower->addLayout(right);

    auto* panel = new QVBoxLayout(Panel1);
    panel->addLayout(top);
    panel->addLayout(Captioned(Caption("Input File", Panel1), INFile, BrowseRep));
    panel->addLayout(Captioned(Caption("Output File", Panel1), Opfile, BrowseOp));
    panel->addLayout(lower, 1);

    Results = Named(new QPlainTextEdit(this), "Results");
    Results->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Results->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A list to read, scroll and copy from: it takes no typing, and Tab
    // moves on to the next control.
    Results->setReadOnly(true);
    // Set after read-only, which on its own would not keep keyboard selection.
    Results->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Results->setTabChangesFocus(true);
    // At least as wide as a sample line's two numbers ("0.22884737   51.88627587"
    // shows "0.22884737   51.886"), wider where the screen has room.
    Results->setMinimumWidth(Results->fontMetrics().horizontalAdvance(QString(19, '0'))
        + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * Results->frameWidth() + 8);
    auto* list = new QVBoxLayout;
    list->addWidget(Results, 1);
    list->addWidget(Caption("First 300 conversions (Degrees)", this), 0, Qt::AlignLeft);

    auto* window = new QHBoxLayout(this);
    window->setContentsMargins(8, 8, 8, 8);
    window->addWidget(Panel1);
    window->addLayout(list, 1);
}

void TForm1::ConnectHandlers()
{
    // Each click runs its handler inside platform::guardedIn. An exception thrown by a handler,
    // such as ChangeToFolderOf's, is handled there and never reaches Qt's event loop.
    auto bind = [this](QAbstractButton* button, void (TForm1::*handler)()) {
        connect(button, &QAbstractButton::clicked, this,
            [this, handler] { platform::guardedIn(this, [this, handler] { (this->*handler)(); }); });
    };
    bind(start, &TForm1::startClick);
    bind(Grid_in, &TForm1::Grid_inClick);
    // Dec_Deg, Deg_mins and Reverse share ReverseClick, which picks the samples by the checked
    // button. Grid_in has its own handler, and Deg_mins_secs has none.
    bind(Dec_Deg, &TForm1::ReverseClick);
    bind(Deg_mins, &TForm1::ReverseClick);
    bind(Reverse, &TForm1::ReverseClick);
    bind(BrowseRep, &TForm1::BrowseRepClick);
    bind(BrowseOp, &TForm1::BrowseOpClick);
    bind(Exit, &TForm1::ExitClick);
    bind(ResetButton, &TForm1::ResetButtonClick);
    bind(Clear, &TForm1::ClearClick);
    bind(BitBtn1, &TForm1::BitBtn1Click);
    bind(Button1, &TForm1::Button1Click);
}

void TForm1::changeEvent(QEvent* event)
{
    // Only gaining activation counts, not losing it. The base class always sees the event.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        platform::guarded([this] { FormActivate(); });
    QWidget::changeEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Starts true, so an exception inside FormClose, caught by guarded, still lets the window
    // close.
    bool saved = true;
    platform::guarded([&] { saved = FormClose(); });
    // Settings that cannot be saved keep the window open, once: the user
    // can mend the folder and close again, or close again to leave without
    // them.
    if (!saved && !closeRefused_) {
        // FormClose runs before this flag is set, so its message appears on the first failed close
        // only; the second close is accepted.
        closeRefused_ = true;
        event->ignore();
        return;
    }
    event->accept();
    // The program ends with its window, help windows and all.
    help::HelpCloseAll();
}

void TForm1::PlaceOnScreen(const std::optional<QRect>& near)
{
    // The screen under the centre of `near`, else the primary screen. With no screen at all
    // nothing is placed.
    QScreen* screen = near ? QGuiApplication::screenAt(near->center()) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    placeArea_ = screen->availableGeometry();
    // At a fractional scale the area's last pixel may be a device pixel
    // more than the screen has (683 at 1.5 for 1024): left out.
    const qreal scale = screen->devicePixelRatio();
    if (scale != std::floor(scale))
        placeArea_.adjust(0, 0, -1, -1);
    // The window is centred on `near` when given, else on the free area.
    placeCentre_ = near ? near->center() : placeArea_.center();
    // Lets nativeEvent fit the window once more when the real frame is known.
    placing_ = true;
    // Until the window manager has framed the window, a title bar is
    // reckoned with above it.
    FitPlace(QMargins(0, style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0));
}

void TForm1::FitPlace(const QMargins& frame)
{
    const QSize margins(frame.left() + frame.right(), frame.top() + frame.bottom());
    // Window plus frame, shrunk to the area, then frame taken off again. The minimum size is
    // applied afterwards, so it wins over the area.
    const QSize inner = (size() + margins).boundedTo(placeArea_.size()) - margins;
    const QSize outer = inner.expandedTo(minimumSize()) + margins;
    // Clamps an edge so that the window lies inside the area where it fits. Example: area 0 to
    // 1024, length 400, centre 1000 gives min(800, 624) = 624. A window longer than the area
    // starts at the area's edge.
    auto onto = [](int centre, int length, int areaAt, int areaLength) {
        return std::max(areaAt, std::min(centre - length / 2, areaAt + areaLength - length));
    };
    const QPoint at(onto(placeCentre_.x(), outer.width(), placeArea_.left(), placeArea_.width()),
        onto(placeCentre_.y(), outer.height(), placeArea_.top(), placeArea_.height()));
    // The geometry is the client rectangle, so it is shifted in by the frame's left and top.
    setGeometry(QRect(at + QPoint(frame.left(), frame.top()), outer - margins));
}

bool TForm1::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    // The frame the window manager drew: placed again with it, once.
    if (placing_ && platform::IsFrameChangeEvent(eventType, message))
        QTimer::singleShot(0, this, [this] {
            const std::optional<platform::WindowFrame> framed = platform::FramedWindow(this);
            if (!placing_ || !framed)
                return;
            placing_ = false;
            // Fitted again only when the real frame leaves the area.
            if (!placeArea_.contains(framed->frame))
                FitPlace(framed->Margins());
        });
    return QWidget::nativeEvent(eventType, message, result);
}

void TForm1::FormActivate()
{
    // The browse buttons change the current directory, so the option file is written to the folder
    // last browsed to.
    rememberedFolder_ = osname(QDir::currentPath());
}

void TForm1::LoadOptionFile()
{
    const auto options = converter::ReadOptionFile(rememberedFolder_);
    // With nothing read, the controls keep their defaults.
    if (!options)
        return;
    INFile->setText(qname(options->inputFile));
    Opfile->setText(qname(options->outputFile));
    LatOS->setValue(static_cast<int>(rtl::IntOr(options->latOffset)));
    LongOS->setValue(static_cast<int>(rtl::IntOr(options->lonOffset)));
    // Decimal degrees is forced, and ReverseClick then shows its samples.
    Dec_Deg->setChecked(true);
    ReverseClick();
}

bool TForm1::FormClose()
{
    // The offsets are saved as the boxes' text, while a run takes their integer values.
    const converter::TConverterOptions options { osname(INFile->text()), osname(Opfile->text()),
        ls(LatOS->cleanText()), ls(LongOS->cleanText()) };
    std::string reason;
    if (converter::WriteOptionFile(rememberedFolder_, options, &reason))
        return true;
    // Said once: a second close leaves without saving.
    if (!closeRefused_)
        platform::MessageError("Cannot write "
            + rtl::ShownName(rtl::JoinPath(rememberedFolder_, converter::kOptionFileName))
            + (reason.empty() ? "" : ": " + reason)
            + "\nThe file names and offsets are not saved. Close the window again to leave without saving "
              "them.");
    return false;
}

converter::TRunOptions TForm1::RunOptions() const
{
    converter::TRunOptions options;
    options.inputFile = osname(INFile->text());
    options.outputFile = osname(Opfile->text());
    options.createFile = CreateFile->isChecked();
    // Checked in this order; when none of these three is checked, the format is decimal degrees.
    if (Grid_in->isChecked())
        options.format = converter::TInputFormat::Grid;
    else if (Deg_mins->isChecked())
        options.format = converter::TInputFormat::DegreesMinutes;
    else if (Deg_mins_secs->isChecked())
        options.format = converter::TInputFormat::DegreesMinutesSeconds;
    else
        options.format = converter::TInputFormat::DecimalDegrees;
    options.reverse = Reverse->isChecked();
    options.separator = ls(Sep->currentText());
    options.latOffset = LatOS->value();
    options.lonOffset = LongOS->value();
    options.lineStyle = Line_style->value();
    // Skip First is passed as the box's text, not as a number.
    options.skipFirst = ls(SkipFirst->cleanText());
    options.filter = Filter->isChecked();
    return options;
}

void TForm1::startClick()
{
    converter::TRunDisplay display;
    display.clearResults = [this] { Results->clear(); };
    display.addResult = [this](const std::string& line) { AddResult(line); };
    display.showProgress = [this](const std::string& count) {
        Progress->setText(qs(count));
        // repaint paints at once instead of waiting for the event loop to update the count.
        Progress->repaint();
    };
    converter_.Run(RunOptions(), display);
}

void TForm1::AddResult(const std::string& line)
{
    Results->appendPlainText(qs(line));
}

std::vector<std::string> TForm1::ResultLines() const
{
    std::vector<std::string> lines;
    const QString text = Results->toPlainText();
    // Splitting empty text would give one empty line, so an empty list gives no lines instead.
    if (text.isEmpty())
        return lines;
    for (const QString& line : text.split('\n'))
        lines.push_back(ls(line));
    return lines;
}

void TForm1::ShowSamples(const std::vector<std::string>& lines)
{
    Results->clear();
    for (const std::string& line : lines)
        AddResult(line);
}

void TForm1::Grid_inClick()
{
    ShowSamples(converter::SampleFormat(converter::TInputFormat::Grid, Reverse->isChecked()));
}

void TForm1::ReverseClick()
{
    // With Grid_in or Deg_mins_secs checked, nothing is shown and the list stays as it was.
    if (Dec_Deg->isChecked())
        ShowSamples(converter::SampleFormat(converter::TInputFormat::DecimalDegrees, Reverse->isChecked()));
    else if (Deg_mins->isChecked())
        ShowSamples(converter::SampleFormat(converter::TInputFormat::DegreesMinutes, Reverse->isChecked()));
}

void TForm1::ChangeToFolderOf(const std::string& fileName)
{
    const std::string folder = rtl::ExtractFilePath(rtl::SlashPath(fileName));
    // A bare file name has no folder part and leaves the current directory as it is.
    if (folder.empty())
        return;
    std::error_code error;
    std::filesystem::current_path(rtl::OpenPath(folder), error);
    // The throw ends the browse before its dialog opens; the guard in bind handles the exception.
    if (error)
        throw std::runtime_error("Cannot change to the folder " + rtl::ShownName(folder));
}

void TForm1::BrowseRepClick()
{
    ChangeToFolderOf(osname(INFile->text()));
    // The pattern is set again on each browse, replacing the name chosen last time.
    OpenDialog1.fileName = "*.dat";
    if (const auto chosen = platform::ui().openFile(OpenDialog1))
        INFile->setText(qname(*chosen));
}

void TForm1::BrowseOpClick()
{
    ChangeToFolderOf(osname(Opfile->text()));
    SaveDialog1.fileName = "*.cht";
    if (const auto chosen = platform::ui().saveFile(SaveDialog1))
        Opfile->setText(qname(*chosen));
}

void TForm1::ExitClick()
{
    // Goes through closeEvent, so the options are written as on any other close.
    close();
}

void TForm1::ResetButtonClick()
{
    LatOS->setValue(0);
    LongOS->setValue(0);
    SkipFirst->setValue(0);
    Line_style->setValue(0);
    // Reset selects Test, not Create File.
    TestOnly->setChecked(true);
    Filter->setChecked(false);
}

TForm1::~TForm1() = default;

void TForm1::ClearClick()
{
    Results->clear();
    Progress->setText("0");
    Progress->repaint();
}

void TForm1::BitBtn1Click()
{
    // Taken from the start folder, not from the current directory that browsing changes.
    help::ShowHelpFile(rtl::JoinPath(startFolder_, kHelpFile));
}

void TForm1::Button1Click()
{
    if (!platform::AskYesNo("Have you got an internet connection ? if so you can download coastline data."))
        return;
    // A missing script or a shell that fails to start both end in the same message.
    if (!StartScript(rtl::JoinPath(startFolder_, kDownloadScript), startFolder_))
        platform::ShowMessage(kNotAvailable);
}
