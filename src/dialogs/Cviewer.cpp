/*
 * A window of its own that shows a raster image in a scroll area and drives everything from a
 * right-click menu. It can plot the vessel's track onto the image, but only when the image has a
 * valid reference and can be drawn on, which JPEG images cannot. OpenImage loads picture_ and
 * reads the reference. ResetBitmap copies picture_ onto a white bitmap_ of the reference's size
 * and wraps bitmap_ in canvas_ for drawing. ShowBitmap scales bitmap_ to zoom_ into the label.
 * Timer1 plots each new fix while Track Vessel is checked, Timer2 adds chart points on its own,
 * and left-button drags on the label move an inverted cursor cross that shows its latitude and
 * longitude in the title.
 */
#include "dialogs/Cviewer.h"
#include "nav/PositionReadout.h"

#include "dialogs/CTRef.h"
#include "dialogs/ViewerHost.h"
#include "draw/RasterCanvas.h"
#include "nav/LatLonText.h"
#include "nav/NavState.h"
#include "platform/Guarded.h"
#include "platform/QtImageFile.h"
#include "platform/QtPlainText.h"
#include "platform/QtText.h"
#include "platform/QtTimer.h"
#include "platform/QtWindowState.h"
#include "rtl/NameText.h"
#include "rtl/Paths.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

TCviewer* Cviewer = nullptr;

namespace
{

const char* const kCaption = "Raster Image Viewer";

// Adds a named menu item, checkable and checked only when asked.
QAction* AddItem(
    QMenu* menu, const char* name, const char* text, bool checkable = false, bool checked = false)
{
    QAction* item = menu->addAction(text);
    item->setObjectName(name);
    item->setCheckable(checkable);
    item->setChecked(checked);
    return item;
}

} // namespace

TCviewer::TCviewer(QWidget* parent, TViewerHost* host)
    : QDialog(parent)
    , host_(host)
{
    setObjectName("Cviewer");
    platform::SetTitle(this, kCaption);
    // A window of its own, not one the main window owns: the window manager
    // minimises an owned window together with its owner, and the chart would
    // go with it. It stays above the main window by staying on top.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setModal(false);
    resize(640, 480);

    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName("ScrollBox");
    // The label keeps its zoomed size rather than filling the viewport, so a large zoom scrolls.
    ScrollBox->setWidgetResizable(false);
    // Made without a parent; setWidget gives it to the scroll area.
    Image1 = platform::NewLabel(nullptr);
    Image1->setObjectName("Image1");
    Image1->setScaledContents(false);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox->setWidget(Image1);
    // The label's mouse events reach eventFilter, which turns them into the cursor drag.
    Image1->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollBox);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    ZoomIn = AddItem(PopupMenu1, "ZoomIn", "Zoom In");
    ZoomOut = AddItem(PopupMenu1, "ZoomOut", "Zoom Out");
    Normal = AddItem(PopupMenu1, "Normal", "Normal 1:1");
    PopupMenu1->addSeparator();
    OpenChartletFile1 = AddItem(PopupMenu1, "OpenChartletFile1", "Open Image File");
    RefInfo = AddItem(PopupMenu1, "RefInfo", "Reference Image");
    OnTop = AddItem(PopupMenu1, "OnTop", "Stay On Top", true, true);
    PopupMenu1->addSeparator();
    COV = AddItem(PopupMenu1, "COV", "Track Vessel", true);
    VCross = AddItem(PopupMenu1, "VCross", "Show Fix Crosses", true);
    Showtrackhistory = AddItem(PopupMenu1, "Showtrackhistory", "Plot Track History");
    ClearTrack = AddItem(PopupMenu1, "ClearTrack", "Clear Track");
    PopupMenu1->addSeparator();
    Autoplay = AddItem(PopupMenu1, "Autoplay", "Auto Play Audio Clips", true, true);
    PlaySoundFile = AddItem(PopupMenu1, "PlaySoundFile", "Play Audio Clip");
    StopAudioClip = AddItem(PopupMenu1, "StopAudioClip", "Stop Audio Clip");
    PopupMenu1->addSeparator();
    CreateWP = AddItem(PopupMenu1, "CreateWP", "Create KV Waypoint");
    KVChartPoint = AddItem(PopupMenu1, "KVChartPoint", "Add KV Chart Point");
    AutoAdd = AddItem(PopupMenu1, "AutoAdd", "Auto Add Chart Points", true);
    PopupMenu1->addSeparator();
    PrintChartletView = AddItem(PopupMenu1, "PrintChartletView", "Print Raster View");
    CopyChartletView = AddItem(PopupMenu1, "CopyChartletView", "Copy Raster View");

    Bind(ZoomIn, &TCviewer::ZoomInClick);
    Bind(ZoomOut, &TCviewer::ZoomOutClick);
    Bind(Normal, &TCviewer::NormalClick);
    Bind(OpenChartletFile1, &TCviewer::OpenChartletFile1Click);
    Bind(RefInfo, &TCviewer::RefInfoClick);
    Bind(OnTop, &TCviewer::OnTopClick);
    Bind(COV, &TCviewer::COVClick);
    Bind(VCross, &TCviewer::VCrossClick);
    Bind(Showtrackhistory, &TCviewer::ShowtrackhistoryClick);
    Bind(ClearTrack, &TCviewer::ClearTrackClick);
    Bind(Autoplay, &TCviewer::AutoplayClick);
    Bind(PlaySoundFile, &TCviewer::PlaySoundFileClick);
    Bind(StopAudioClip, &TCviewer::StopAudioClipClick);
    Bind(CreateWP, &TCviewer::CreateWPClick);
    Bind(KVChartPoint, &TCviewer::KVChartPointClick);
    Bind(AutoAdd, &TCviewer::AutoAddClick);
    Bind(PrintChartletView, &TCviewer::PrintChartletViewClick);
    Bind(CopyChartletView, &TCviewer::CopyChartletViewClick);
    // The enabled states are worked out again just before the menu opens, because ChartEditable
    // and the reference can change in between.
    connect(PopupMenu1, &QMenu::aboutToShow, this,
        [this] { platform::guardedIn(this, [this] { PopupMenu1Popup(); }); });

    // FormCreate
    openFolder_ = ChartsFolder;
    // Timer1 first runs at FixIntervalMs; SetFixInterval changes it. Timer2 adds chart points
    // every 2000 while Auto Add is checked.
    Timer1 = new TTimer(this, FixIntervalMs, false);
    Timer2 = new TTimer(this, 2000, false);
    connect(Timer1, &TTimer::timeout, this, [this] { platform::guardedIn(this, [this] { CTPlot(); }); });
    connect(Timer2, &TTimer::timeout, this,
        [this] { platform::guardedIn(this, [this] { KVChartPointClick(); }); });
    // A width of 1 until a reference is read.
    reference_.trackWidth = 1;
    UpdateMenuState();
}

TCviewer::~TCviewer() = default;

// Every menu handler runs inside platform::guardedIn.
void TCviewer::Bind(QAction* item, void (TCviewer::*handler)())
{
    connect(item, &QAction::triggered, this,
        [this, handler] { platform::guardedIn(this, [&] { (this->*handler)(); }); });
}

void TCviewer::SetFixInterval(int ms)
{
    Timer1->setInterval(ms);
}

// The fixed caption with the image's base name in brackets.
std::string TCviewer::Caption() const
{
    std::string caption = kCaption;
    caption.append(" (").append(rtl::ShownName(baseName_)).append(")");
    return caption;
}

// The clip lies beside the image and is named after its base name, with .wav.
std::string TCviewer::ClipPath() const
{
    return rtl::ExtractFilePath(imagePath_) + baseName_ + ".wav";
}

// ---- Loading and showing

void TCviewer::OpenChartletFile1Click()
{
    platform::FileDialogRequest request;
    request.title = "Open";
    // With no folder remembered yet, the dialog opens on ChartsFolder.
    request.initialFolder = openFolder_.empty() ? ChartsFolder : openFolder_;
    request.filter = "Bitmap Files (*.bmp)|*.bmp|JPEG Files (*.jpg)|*.jpg";
    request.defaultExt = "bmp";
    const std::optional<std::string> path = platform::ui().openFile(request);
    if (!path)
        return;
    openFolder_ = rtl::ExtractFilePath(*path);
    OpenImage(*path, true);
}

// Tracking stops and the reference counts as invalid before the load, so a file that fails to load
// leaves the old picture showing with plotting off.
void TCviewer::OpenImage(const std::string& path, bool plotFix)
{
    Timer1->setEnabled(false);
    COV->setChecked(false);
    referenceValid_ = false;
    QImage picture;
    try {
        picture = platform::LoadImageFile(rtl::OpenPath(path));
    } catch (const platform::ImageError& e) {
        UpdateMenuState();
        platform::MessageError(e.what());
        return;
    }
    // Converted to RGB32 to match the bitmap it is copied onto.
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    // A JPEG is shown but never drawn on; drawable_ keeps every plot and cursor routine away from
    // it.
    drawable_ = !platform::IsJpegFileName(path);
    imageLoaded_ = true;
    imagePath_ = path;
    baseName_ = rtl::ChangeFileExt(rtl::ExtractFileName(path), "");
    referencePath_ = ChartletReferencePath(path);
    platform::SetTitle(this, qs(Caption()));

    const ReferenceReadResult read = ReadChartletReference(rtl::OpenPath(referencePath_));
    reference_ = read.reference;
    // A reference that is missing or unreadable gives way to the picture's own size, at least 1 x
    // 1.
    if (read.status != ReferenceStatus::Read) {
        // Without a usable reference the picture shows at its own size.
        reference_.height = std::max(1, picture_.height());
        reference_.width = std::max(1, picture_.width());
    }
    cursor_ = {};
    lastAdded_ = {};
    // Every load starts at the reference's normal zoom.
    zoom_ = NormalZoom(reference_);
    ResetBitmap();
    ShowBitmap();
    CentreImage();
    if (plotFix)
        CTPlot();
    // Plotting is allowed only from here on, once the reference is known to be valid.
    referenceValid_ = reference_.valid();
    UpdateMenuState();
    // Messages come after the image is showing.
    if (read.status == ReferenceStatus::FormatError)
        platform::MessageError(read.message);
    else if (read.status == ReferenceStatus::TooLarge)
        platform::MessageWarning(read.message);
    if (reference_.hasAudioClip() && Autoplay->isChecked())
        PlaySoundFileClick();
}

void TCviewer::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // ShowChartletInViewer leaves a name here. It is cleared before opening, so a failed open is
    // not tried again on the next show; a .jpg of that name is chosen over a .bmp.
    if (PendingName.empty())
        return;
    const std::string name = PendingName;
    PendingName.clear();
    platform::guardedIn(this, [&] {
        const std::string jpeg = ChartsFile(name + ".jpg");
        OpenImage(rtl::FileExists(jpeg) ? jpeg : ChartsFile(name + ".bmp"), false);
    });
}

// The track and the cursor are erased. The picture sits at the top left: a smaller picture leaves
// white to the right and below, and a larger one is cut at the reference size. firstPoint_ makes
// the next track point a move, not a line.
void TCviewer::ResetBitmap()
{
    bitmap_ = QImage(reference_.width, reference_.height, QImage::Format_RGB32);
    bitmap_.fill(Qt::white);
    {
        QPainter painter(&bitmap_);
        painter.drawImage(0, 0, picture_);
    }
    canvas_ = std::make_unique<chartwin::TRasterCanvas>(bitmap_);
    cursor_ = {};
    cursorShown_ = false;
    firstPoint_ = true;
}

void TCviewer::ShowBitmap()
{
    if (!imageLoaded_)
        return;
    const QSize size(zoom_.width, zoom_.height);
    // Scaled only when the zoomed size differs from the bitmap's.
    const QImage shown = size == bitmap_.size() ? bitmap_ : bitmap_.scaled(size);
    Image1->setPixmap(QPixmap::fromImage(shown));
    Image1->resize(size);
}

void TCviewer::CentreImage()
{
    const QSize client = ScrollBox->viewport()->size();
    ScrollBox->horizontalScrollBar()->setValue(CentredScrollPosition(zoom_.width, client.width()));
    ScrollBox->verticalScrollBar()->setValue(CentredScrollPosition(zoom_.height, client.height()));
}

void TCviewer::ScrollToImagePixel(PixelPoint at)
{
    const QSize client = ScrollBox->viewport()->size();
    ScrollBox->horizontalScrollBar()->setValue(
        ScrollPositionFor(zoom_.width, client.width(), at.x, zoom_.zoom));
    ScrollBox->verticalScrollBar()->setValue(
        ScrollPositionFor(zoom_.height, client.height(), at.y, zoom_.zoom));
}

// ---- Zoom

void TCviewer::ZoomInClick()
{
    StepZoom(::ZoomIn);
}

void TCviewer::ZoomOutClick()
{
    StepZoom(::ZoomOut);
}

void TCviewer::StepZoom(bool (*step)(ChartletZoom&))
{
    if (!imageLoaded_)
        return;
    // The step returns false at a zoom limit; the viewer only beeps.
    if (!step(zoom_)) {
        platform::Beep();
        return;
    }
    // The image drawn afresh at the new size, the cursor point in the middle.
    const PixelPoint centre = cursor_;
    // ShowtrackhistoryClick returns early without a plottable reference, so ShowBitmap in
    // ClearAndReplot still shows the reset bitmap at the new zoom.
    ClearAndReplot();
    ScrollToImagePixel(centre);
}

void TCviewer::NormalClick()
{
    if (!imageLoaded_)
        return;
    zoom_ = NormalZoom(reference_);
    ClearAndReplot();
    CentreImage();
    platform::SetTitle(this, qs(Caption()));
}

void TCviewer::ClearAndReplot()
{
    ResetBitmap();
    ShowtrackhistoryClick();
    ShowBitmap();
}

// ---- The track

void TCviewer::DrawFixCross(PixelPoint at)
{
    // The pen goes back to the fix afterwards, so the next track line starts at the fix rather
    // than at the end of a cross arm.
    for (const PixelStroke& stroke : FixCrossStrokes(at)) {
        canvas_->MoveTo(stroke.from.x, stroke.from.y);
        canvas_->LineTo(stroke.to.x, stroke.to.y);
    }
    canvas_->MoveTo(at.x, at.y);
}

void TCviewer::DrawTrackTo(PixelPoint at, bool moveFirst)
{
    canvas_->SetPenMode(chartwin::TPenMode::Copy);
    // Only the low 24 bits of the stored colour are used.
    canvas_->SetPenColour(static_cast<chartwin::TColour>(reference_.trackColour) & 0xFFFFFF);
    canvas_->SetPenWidth(reference_.trackWidth);
    // The first point of a run is a move with a zero-length line, so it leaves no line from the
    // old pen position.
    if (moveFirst)
        canvas_->MoveTo(at.x, at.y);
    canvas_->LineTo(at.x, at.y);
    if (VCross->isChecked())
        DrawFixCross(at);
}

void TCviewer::CTPlot()
{
    // Draws the single record LogRecords[LogCount]; when TrackPixels gives no pixel for it,
    // nothing changes.
    if (!referenceValid_ || !drawable_ || !canvas_ || LogCount < 1)
        return;
    const std::vector<PixelPoint> newest
        = TrackPixels(reference_, std::span<const LogRecord>(&LogRecords[LogCount], 1));
    if (newest.empty())
        return;
    DrawTrackTo(newest.front(), firstPoint_);
    firstPoint_ = false;
    ShowBitmap();
    // With Track Vessel checked, the view scrolls to keep the new point in sight.
    if (COV->isChecked())
        ScrollToImagePixel(newest.front());
}

// Draws the first LogCount records (none when LogCount is negative) as one run from a move,
// without erasing what is already drawn.
void TCviewer::ShowtrackhistoryClick()
{
    if (!referenceValid_ || !drawable_ || !canvas_)
        return;
    firstPoint_ = true;
    const std::vector<PixelPoint> track
        = TrackPixels(reference_, std::span<const LogRecord>(LogRecords.begin(), std::max<int>(LogCount, 0)));
    for (std::size_t i = 0; i < track.size(); ++i)
        DrawTrackTo(track[i], i == 0);
    if (!track.empty())
        firstPoint_ = false;
    ShowBitmap();
}

// Tracking does not restart in the middle of a drag; Image1MouseUp turns Timer1 on again.
void TCviewer::COVClick()
{
    // The menu has toggled the check mark: it says what is wanted now.
    if (!COV->isChecked()) {
        Timer1->setEnabled(false);
        firstPoint_ = false;
        return;
    }
    Timer1->setEnabled(!dragging_);
    ShowtrackhistoryClick();
    firstPoint_ = true;
    CTPlot();
}

void TCviewer::VCrossClick()
{
    // The check mark is the state; the menu toggles it.
}

void TCviewer::ClearTrackClick()
{
    if (!imageLoaded_)
        return;
    ResetBitmap();
    ShowBitmap();
}

// ---- The cursor

void TCviewer::DrawCursorCross()
{
    // The Not pen inverts pixels, so drawing the same cross twice restores the image, and
    // cursorShown_ records which of the two draws came last. The pen position is saved and
    // restored so the track continues from where it was.
    if (!drawable_ || !canvas_)
        return;
    const int penX = canvas_->PenX(), penY = canvas_->PenY();
    canvas_->SetPenMode(chartwin::TPenMode::Not);
    canvas_->SetPenWidth(reference_.trackWidth);
    for (const PixelStroke& stroke : CursorCrossStrokes(cursor_)) {
        canvas_->MoveTo(stroke.from.x, stroke.from.y);
        canvas_->LineTo(stroke.to.x, stroke.to.y);
    }
    canvas_->SetPenMode(chartwin::TPenMode::Copy);
    canvas_->MoveTo(penX, penY);
    cursorShown_ = !cursorShown_;
}

void TCviewer::ShowCursorPosition(int x, int y)
{
    // The label coordinates are taken at the current zoom size.
    cursorPosition_ = PixelToPosition(reference_, zoom_.width, zoom_.height, x, y);
    CursorPositionText = CursorPositionReadout(cursorPosition_.lat, cursorPosition_.lon);
    platform::SetTitle(this, qs(CursorPositionText));
}

void TCviewer::MoveCursor(int x, int y)
{
    // The old cross is erased before cursor_ changes; otherwise its inverted pixels would stay
    // behind.
    if (cursorShown_)
        DrawCursorCross();
    // Converts label pixels at the current zoom into bitmap pixels.
    cursor_ = DisplayedToImage(x, y, zoom_.zoom);
    DrawCursorCross();
    ShowBitmap();
}

void TCviewer::Image1MouseDown(int x, int y)
{
    if (!imageLoaded_)
        return;
    // Fix plotting pauses while the cursor is dragged.
    Timer1->setEnabled(false);
    if (referenceValid_)
        ShowCursorPosition(x, y);
    MoveCursor(x, y);
    dragging_ = true;
}

void TCviewer::Image1MouseMove(int x, int y)
{
    if (!dragging_)
        return;
    if (referenceValid_)
        ShowCursorPosition(x, y);
    MoveCursor(x, y);
}

void TCviewer::Image1MouseUp(int x, int y)
{
    if (!dragging_)
        return;
    MoveCursor(x, y);
    dragging_ = false;
    // The next fix starts a new run instead of drawing a line from the cursor cross.
    firstPoint_ = true;
    Timer1->setEnabled(COV->isChecked());
}

bool TCviewer::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type type = e->type();
    // Only left-button presses and releases, and every move, are taken; other events pass on to
    // the base.
    if (watched != Image1
        || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove
            && type != QEvent::MouseButtonRelease))
        return QDialog::eventFilter(watched, e);
    const auto* mouse = static_cast<QMouseEvent*>(e);
    if (type != QEvent::MouseMove && mouse->button() != Qt::LeftButton)
        return QDialog::eventFilter(watched, e);
    const QPoint at = mouse->position().toPoint();
    platform::guardedIn(this, [&] {
        if (type == QEvent::MouseButtonPress)
            Image1MouseDown(at.x(), at.y());
        else if (type == QEvent::MouseMove)
            Image1MouseMove(at.x(), at.y());
        else
            Image1MouseUp(at.x(), at.y());
    });
    // Returning true keeps the handled mouse events from reaching the label.
    return true;
}

void TCviewer::contextMenuEvent(QContextMenuEvent* e)
{
    PopupMenu1->popup(e->globalPos());
}

// ---- Waypoints and chart points

void TCviewer::CreateWPClick()
{
    if (!referenceValid_)
        return;
    // The position under the cursor goes to the CurLat and CurLon globals before the host is asked
    // to add a waypoint.
    CurLat = cursorPosition_.lat;
    CurLon = cursorPosition_.lon;
    if (host_)
        host_->AddChartWaypointHere();
}

// Reached from the menu and from Timer2. The shared state is gathered for MayAddChartPoint, which
// alone decides whether a point is added; the point then goes to the host before anything is drawn
// here.
void TCviewer::KVChartPointClick()
{
    if (!referenceValid_ || !drawable_ || !canvas_ || !host_)
        return;
    ChartPointDigitising state;
    state.chartWindows = host_->ChartViewCount();
    state.logCount = LogCount;
    state.chartPointCount = ChartPointCount;
    state.chartEditable = ChartEditable;
    state.viewZoom = ViewZoom;
    state.cursor = cursor_;
    state.lastAdded = lastAdded_;
    if (!MayAddChartPoint(state))
        return;
    CurLat = cursorPosition_.lat;
    CurLon = cursorPosition_.lon;
    host_->AddChartPointHere();

    canvas_->SetPenMode(chartwin::TPenMode::Copy);
    canvas_->SetPenColour(static_cast<chartwin::TColour>(reference_.trackColour) & 0xFFFFFF);
    canvas_->SetPenWidth(reference_.trackWidth);
    canvas_->MoveTo(lastAdded_.x, lastAdded_.y);
    // With the host's pen up, the pen only moves to the new point and no line joins it.
    if (!host_->PenUpChecked())
        canvas_->LineTo(cursor_.x, cursor_.y);
    lastAdded_ = cursor_;
    if (VCross->isChecked())
        DrawFixCross(cursor_);
    ShowBitmap();
    ScrollToImagePixel(cursor_);
}

void TCviewer::AutoAddClick()
{
    Timer2->setEnabled(AutoAdd->isChecked());
}

// ---- Reference

void TCviewer::RefInfoClick()
{
    // On OK the new reference replaces the old one at normal zoom with the track erased, and the
    // file is written only if the user agrees. Validity and menu states are worked out again even
    // on Cancel.
    if (!imageLoaded_ || !CTRef)
        return;
    CTRef->SetImage(baseName_, drawable_);
    ChartletReference edited = reference_;
    if (CTRef->Execute(edited)) {
        reference_ = edited;
        zoom_ = NormalZoom(reference_);
        ResetBitmap();
        ShowBitmap();
        CentreImage();
        if (platform::AskYesNo("Save modified chartlet reference data file ?")
            && !WriteChartletReference(rtl::OpenPath(referencePath_), reference_))
            platform::MessageError("Cannot write the reference file " + rtl::ShownName(referencePath_));
    }
    referenceValid_ = reference_.valid();
    UpdateMenuState();
}

// ---- Window, sound, print and copy

void TCviewer::OnTopClick()
{
    const bool visible = isVisible();
    // The menu has already toggled the check mark, so it gives the wanted state.
    setWindowFlag(Qt::WindowStaysOnTopHint, OnTop->isChecked());
    if (visible)
        show(); // changing the flags hides the window
}

void TCviewer::AutoplayClick()
{
    // The check mark is the state; the menu toggles it.
}

void TCviewer::PlaySoundFileClick()
{
    if (!reference_.hasAudioClip() || !host_)
        return;
    // SoundEnabled is switched off before the host plays the clip.
    SoundEnabled = false;
    host_->PlayChartletClip(ClipPath());
}

void TCviewer::StopAudioClipClick()
{
    if (host_)
        host_->StopChartletClip();
}

void TCviewer::PrintChartletViewClick()
{
    // grab() captures the window as it appears on screen, which is the scrolled part of the image,
    // not the whole bitmap.
    if (imageLoaded_ && host_)
        host_->PrintChartletView(grab().toImage());
}

void TCviewer::CopyChartletViewClick()
{
    if (imageLoaded_)
        QGuiApplication::clipboard()->setImage(grab().toImage());
}

void TCviewer::PopupMenu1Popup()
{
    UpdateMenuState();
}

void TCviewer::UpdateMenuState()
{
    // Waypoint, history and clear need a valid reference on a drawable image; chart points also
    // need ChartEditable. Tracking and crosses need only a drawable image, and zoom, copy and
    // print need only a loaded image.
    const bool plotting = referenceValid_ && drawable_;
    CreateWP->setEnabled(plotting);
    Showtrackhistory->setEnabled(plotting);
    ClearTrack->setEnabled(plotting);
    KVChartPoint->setEnabled(plotting && ChartEditable);
    AutoAdd->setEnabled(plotting && ChartEditable);
    COV->setEnabled(drawable_);
    VCross->setEnabled(drawable_);
    RefInfo->setEnabled(imageLoaded_);
    for (QAction* item : { ZoomIn, ZoomOut, Normal, CopyChartletView, PrintChartletView })
        item->setEnabled(imageLoaded_);
    PlaySoundFile->setEnabled(reference_.hasAudioClip());
    StopAudioClip->setEnabled(reference_.hasAudioClip());
}

// Hiding first means the restore always raises a show event, so showEvent opens the pending image
// even when the viewer was already visible.
void ShowChartletInViewer(const std::string& name)
{
    if (!Cviewer)
        return;
    Cviewer->PendingName = name;
    Cviewer->hide();
    platform::ShowRestored(*Cviewer);
}
