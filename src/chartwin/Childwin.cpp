// A chart view's components, its creation and the rules for closing it.

#include "chartwin/Childwin.h"

#include "chartwin/SpinButton.h"
#include "chartwin/VesselLayout.h"
#include "chartwin/ViewHost.h"
#include "chartwin/ViewList.h"
#include "draw/SymbolLibrary.h"
#include "nav/NavState.h"
#include "platform/Guarded.h"
#include "platform/QtHint.h"
#include "platform/QtPlainText.h"
#include "platform/QtTimer.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

// Measured in days: 15 minutes is 15/1440 ≈ 0.010417. The AIS view's FormCreate resets it to the
// same value.
double AisAgeLimit = 0.010417;

namespace
{

const char* const kAisViewStays = "Cannot close the AIS window as all AIS data will be lost !";
const char* const kOnlyView
    = "This is the only view open. Closing it will remove all data ! - Are you really sure?";

// 15 / (24 × 60) days, rounded to six places.
constexpr double kFifteenMinutes = 0.010417; // days

// Runs a command of the view inside the handler edge.
template <typename Handler> auto Guard(TMDIChild* view, Handler handler)
{
    // The outer lambda copies the view pointer and the member-function pointer, so it stays valid
    // as a slot after Guard returns. The inner lambda captures by reference because it runs inside
    // that outer call.
    return [view, handler] { platform::guardedIn(view, [&] { (view->*handler)(); }); };
}

} // namespace

TChartImage::TChartImage(QWidget* parent)
    : QWidget(parent)
{
    setCursor(Qt::CrossCursor);
}

// Stores the pointer only and does not own the image, so the caller must keep it alive while it is
// set. The widget is sized to the image so the scroll area can scroll over it; null gives a 0×0
// widget that paints nothing.
void TChartImage::SetPicture(const QImage* picture)
{
    picture_ = picture;
    setFixedSize(picture ? picture->size() : QSize(0, 0));
    update();
}

void TChartImage::paintEvent(QPaintEvent*)
{
    if (!picture_)
        return;
    QPainter painter(this);
    // Drawn unscaled at the origin; the widget size already matches the image.
    painter.drawImage(0, 0, *picture_);
}

TMDIChild::TMDIChild(QMdiArea* area, chartwin::TViewHost* host)
    : Host(host)
{
    // The redraw draws the vessel; where it stood is noted for the tow layout
    // that follows the redraw.
    DrawOwnVessel = [this] {
        // The vessel-drawing callback records where the outline was drawn only when
        // ShowVesselOutline is on.
        chartwin::DrawVesselOutline(*this, FShowVessel);
        if (ShowVesselOutline)
            VesselDrawnAt = { FCursorLat, FCursorLon };
    };
    // Without a host, AIS monitor mode reads as off.
    AisMonitorMode = [this] { return Host && Host->AisMonitorOn(); };
    setObjectName("MDIChild");
    platform::SetTitle(this, "Drawing Chart");
    // Qt deletes the subwindow once a close is accepted, which is why closeEvent accepts only for
    // TCloseAction::Free.
    setAttribute(Qt::WA_DeleteOnClose);

    Form = new QWidget(this);
    auto* row = new QHBoxLayout(Form);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The scroll area gets stretch 1 and takes all spare width; the tool panel beside it keeps its
    // fixed 30 pixels.
    ScrollBox1 = new QScrollArea(Form);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setAlignment(Qt::AlignCenter);
    Image1 = new TChartImage;
    Image1->setObjectName("Image1");
    ScrollBox1->setWidget(Image1);
    // The wheel zooms wherever the pointer is over the chart: on the bitmap
    // or on the scroll box around it, before the scroll box can scroll.
    ScrollBox1->viewport()->installEventFilter(this);
    Image1->installEventFilter(this);
    row->addWidget(ScrollBox1, 1);

    // As a child of the scroll viewport, the memo floats over the chart instead of taking space in
    // the layout.
    Memo1 = new QPlainTextEdit(ScrollBox1->viewport());
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet("background-color: yellow;");
    Memo1->setFont(QFont("DejaVu Sans Mono"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetHint(Memo1, "CTRL + I to close !|  ");
    Memo1->resize(300, 200);
    Memo1->hide();

    BuildToolPanel();
    row->addWidget(Panel1);
    setWidget(Form);
    BuildPopupMenu();

    // Timers of 100 ms and 5000 ms, created before the cursor and command connections that may use
    // them.
    Delay = new TTimer(this, 100, false);
    RefRate = new TTimer(this, 5000, false);
    ConnectCursor();
    ConnectCommands();
    BindAisCommands();

    // Each activation makes this the active view for the rest of the program.
    connect(this, &QMdiSubWindow::aboutToActivate, this, [this] { chartwin::MakeActiveView(this); });

    // The view counts as open from here, so FormCreate can tell whether it is
    // the first one.
    chartwin::AddView(this);
    if (area)
        area->addSubWindow(this);
    platform::guarded([this] { FormCreate(); });
}

TMDIChild::~TMDIChild()
{
    // Freed without a close: at program end, with the main window.
    chartwin::RemoveView(this);
}

// Controls stack top to bottom in the order they are added. Each button is 28×24, centred, and
// runs its command through Guard.
void TMDIChild::BuildToolPanel()
{
    Panel1 = new QFrame(Form);
    Panel1->setObjectName("Panel1");
    Panel1->setFixedWidth(30);
    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(1, 2, 1, 2);
    column->setSpacing(2);
    auto button = [this, column](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QToolButton(Panel1);
        b->setObjectName(name);
        b->setText(caption);
        b->setAutoRaise(true);
        b->setFixedSize(28, 24);
        SetHint(b, hint);
        column->addWidget(b, 0, Qt::AlignHCenter);
        return b;
    };
    ZoomIn = button("ZoomIn", "+", "Zoom in 2x|");
    ZoomOut = button("ZoomOut", "-", "Zoom out 2x|");
    Zoom1_1 = button("Zoom1_1", "1:1", "Full Chart|");
    CentreButton1 = button("CentreButton1", "(+)", "Re-Centre|");
    ViewBtn = button("ViewBtn", "V", "View / Zoom properties|");
    connect(ZoomIn, &QToolButton::clicked, this, Guard(this, &TMDIChild::ZoomInClick));
    connect(ZoomOut, &QToolButton::clicked, this, Guard(this, &TMDIChild::ZoomOutClick));
    connect(Zoom1_1, &QToolButton::clicked, this, Guard(this, &TMDIChild::Zoom1_1Click));
    connect(CentreButton1, &QToolButton::clicked, this, Guard(this, &TMDIChild::CentreButton1Click));
    connect(ViewBtn, &QToolButton::clicked, this, Guard(this, &TMDIChild::ViewBtnClick));

    // The cursor moves a pixel at a time with these; their commands come
    // with the cursor.
    UpDown = new TSpinButton(Qt::Vertical, Panel1);
    UpDown->setObjectName("UpDown");
    column->addWidget(UpDown, 0, Qt::AlignHCenter);
    LeftRight = new TSpinButton(Qt::Horizontal, Panel1);
    LeftRight->setObjectName("LeftRight");
    column->addWidget(LeftRight, 0, Qt::AlignHCenter);

    // AIS controls: shown in the AIS view only.
    ShowAIS = button("ShowAIS", "AIS", "Show / Hide AIS Targets|");
    ShowAIS->setCheckable(true);
    AISrepeat = button("AISrepeat", "R", "Repeat last AIS target announcement|");
    RR = new TSpinButton(Qt::Vertical, Panel1);
    RR->setObjectName("RR");
    SetHint(RR, "Rings off|");
    column->addWidget(RR, 0, Qt::AlignHCenter);
    RangeR = platform::NewLabel("0", Panel1);
    RangeR->setObjectName("RangeR");
    RangeR->setAlignment(Qt::AlignCenter);
    column->addWidget(RangeR);
    // The AIS controls are added in their place but hidden; FormCreate shows them only in the AIS
    // view.
    for (QWidget* control : std::initializer_list<QWidget*> { ShowAIS, AISrepeat, RR, RangeR })
        control->hide();
    // The stretch keeps all controls at the top of the panel.
    column->addStretch(1);
}

void TMDIChild::BuildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    auto add = [this](QMenu* menu, const char* name, const char* caption, QKeySequence key = {},
                   bool checkable = false, bool checked = false) {
        auto* item = new QAction(QString::fromLatin1(caption), this);
        item->setObjectName(name);
        // Items with a shortcut are also added to the subwindow itself, so the key works without
        // the menu open.
        if (!key.isEmpty()) {
            item->setShortcut(key);
            // The short cuts work while this view has the focus.
            item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(item);
        }
        if (checkable) {
            item->setCheckable(true);
            item->setChecked(checked);
        }
        menu->addAction(item);
        return item;
    };
    // QActionGroup is exclusive by default, so each group acts as one radio choice.
    auto radio = [&](QMenu* menu, QActionGroup* group, const char* name, const char* caption, bool checked) {
        QAction* item = add(menu, name, caption, {}, true, checked);
        group->addAction(item);
        return item;
    };
    auto submenu = [this](const char* name, const char* caption) {
        QMenu* menu = PopupMenu1->addMenu(QString::fromLatin1(caption));
        menu->setObjectName(name);
        // The name goes on both the submenu and its menu action; FormCreate hides the action to
        // hide the whole submenu.
        menu->menuAction()->setObjectName(name);
        return menu;
    };
    QMenu* m = PopupMenu1;

    // Route editing, the chart information panel, track playback and the
    // area are commands of the view that come with their own areas.
    AddRouteWaypoint1 = add(m, "AddRouteWaypoint1", "&Add Route Waypoint", Qt::CTRL | Qt::Key_R);
    InsertWaypoint1 = add(m, "InsertWaypoint1", "Insert &Route Waypoint");
    EditRoute1 = add(m, "EditRoute1", "&Edit Route Waypoint");
    DeleteSelectedWaypoint1 = add(m, "DeleteSelectedWaypoint1", "&Delete Route Waypoint");
    WaypointSnapMode = add(m, "WaypointSnapMode", "Waypoint &Snap Mode", {}, true);
    m->addSeparator();
    ShowToolBar1 = add(m, "ShowToolBar1", "Show ToolBar", Qt::CTRL | Qt::Key_T, true, true);
    Information1 = add(m, "Information1", "&Chart Information", Qt::CTRL | Qt::Key_I, true);
    ViewProperties1 = add(m, "ViewProperties1", "&View Properties", Qt::Key_F12);
    Area1 = add(m, "Area1", "&Area");
    CopyView1 = add(m, "CopyView1", "Cop&y View");
    m->addSeparator();
    ReCentre1 = add(m, "ReCentre1", "Re-Centre", Qt::Key_F5);
    ZoomOut1 = add(m, "ZoomOut1", "Zoom Out", Qt::Key_F6);
    ZoomIn1 = add(m, "ZoomIn1", "Zoom In", Qt::Key_F7);
    Zoom1_11 = add(m, "Zoom1_11", "Zoom 1:1", Qt::Key_F8);
    PlaybackLog1 = add(m, "PlaybackLog1", "Playback Log", Qt::CTRL | Qt::Key_G);
    ShowChts = add(m, "ShowChts", "Show Charts");
    ShowChts->setVisible(false);

    // AIS items: their commands come with the AIS presentation.
    AisSeparatorBefore = m->addSeparator();
    HighlightNearest1 = add(m, "HighlightNearest1", "AIS Highlight Nearest Target", {}, true);
    ShowMMSI1 = add(m, "ShowMMSI1", "AIS Show MMSI", {}, true);
    ShowNameMMSI1 = submenu("ShowNameMMSI1", "AIS Show Name / MMSI");
    auto* labels = new QActionGroup(this);
    OnAll1 = radio(ShowNameMMSI1, labels, "OnAll1", "On All", true);
    OnSelected1 = radio(ShowNameMMSI1, labels, "OnSelected1", "On Selected", false);
    AutoRemove1 = submenu("AutoRemove1", "AIS Auto Remove");
    auto* ageOut = new QActionGroup(this);
    Never1 = radio(AutoRemove1, ageOut, "Never1", "Never", false);
    After15Mins1 = radio(AutoRemove1, ageOut, "After15Mins1", "After 15 Mins", true);
    After10Mins1 = radio(AutoRemove1, ageOut, "After10Mins1", "After 10 Mins", false);
    After5Mins1 = radio(AutoRemove1, ageOut, "After5Mins1", "After 5 Mins", false);
    LargeLollipop1 = add(m, "LargeLollipop1", "AIS Large Lollipops", {}, true);
    AISFollowSelectedTarget1 = add(m, "AISFollowSelectedTarget1", "AIS Follow Selected Target", {}, true);
    AISVesselOrientation1 = submenu("AISVesselOrientation1", "AIS Vessel Orientation");
    auto* orientation = new QActionGroup(this);
    AISCOG1 = radio(AISVesselOrientation1, orientation, "AISCOG1", "AIS COG", true);
    AISTrueHead1 = radio(AISVesselOrientation1, orientation, "AISTrueHead1", "AIS True Head", false);
    AISZoom = add(m, "AISZoom", "AIS Zoom Nearest Target", {}, true);
    AISShape = add(m, "AISShape", "AIS Conventional Target Shape", {}, true);
    AisSeparatorAfter = m->addSeparator();
    ClearAllTargets1 = add(m, "ClearAllTargets1", "AIS Clear All Targets");

    // A check item's command sets its own check mark: undo Qt's toggle first.
    connect(ShowToolBar1, &QAction::triggered, ShowToolBar1,
        [this](bool now) { ShowToolBar1->setChecked(!now); });
    connect(ShowToolBar1, &QAction::triggered, this, Guard(this, &TMDIChild::ShowToolBar1Click));
    connect(ViewProperties1, &QAction::triggered, this, Guard(this, &TMDIChild::ViewBtnClick));
    connect(CopyView1, &QAction::triggered, this, Guard(this, &TMDIChild::CopyView1Click));
    connect(ReCentre1, &QAction::triggered, this, Guard(this, &TMDIChild::CentreButton1Click));
    connect(ZoomOut1, &QAction::triggered, this, Guard(this, &TMDIChild::ZoomOutClick));
    connect(ZoomIn1, &QAction::triggered, this, Guard(this, &TMDIChild::ZoomInClick));
    connect(Zoom1_11, &QAction::triggered, this, Guard(this, &TMDIChild::Zoom1_1Click));
    connect(ShowChts, &QAction::triggered, this, Guard(this, &TMDIChild::ShowChtsClick));

    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at the click point, mapped from bitmap coordinates to screen coordinates.
    connect(Image1, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { PopupMenu1->popup(Image1->mapToGlobal(at)); });
}

void TMDIChild::FormCreate()
{
    // The bitmap exists before SetZoom applies the chart's home zoom.
    NewChartBitmap();
    SetZoom(ChartHomeZoom);
    FCursorX = 0;
    FCursorY = 0;
    FMouseDown = false;
    FAutoRecentre = AutoCentre;
    FShowWaypoints = FShowRoute = FShowTides = FShowTrack = true;
    // Every chart line type starts shown.
    FLineTypeShown.fill(true);
    FPlotSurveyLog = FShowSurveyTrack = FShowLastN = true;
    FEventTextOnly = FColourBlobs = false;
    FAutoZoom = false;
    FShowGraticule = false;
    FShowVessel = true;
    FKeepOnTop = false;
    FPlotRange = 10.0;
    FShowCount = 100;
    // These thresholds are integer zoom levels: labels need FTextThreshold, tide rates need
    // FTidalThreshold, and tide sets need twice that.
    FShapeThreshold = 15;
    FTextThreshold = 100;
    FTidalThreshold = 20;
    FTrendField = '-';
    FHighlightLimit = 0;
    FRingCount = 0;

    if (Host)
        Host->InitDataPlot();

    // Only the first view, alone in the list, becomes the AIS view; later views never do.
    FIsAisView = chartwin::ViewCount() == 1 && chartwin::View(0) == this;
    if (FIsAisView) {
        // The AIS settings are program-wide but belong to the AIS view: a
        // second view leaves them (and the AIS view's menu marks) alone.
        SelectedAisTarget = 0;
        AisAgeLimit = kFifteenMinutes;
        AisLollipopRadius = 2;
        AisLollipopPenWidth = 1;
        AisHeadingMode = 0;
        for (QWidget* control : std::initializer_list<QWidget*> { ShowAIS, RangeR, RR, AISrepeat })
            control->show();
        HighlightNearest1->setChecked(true);
        AisTargetCount = 0;
    } else {
        // Non-AIS views lose every AIS menu item and Area1. ShowAIS is unchecked, so
        // RedrawShowsAis stays false for them.
        for (QAction* item : std::initializer_list<QAction*> { AisSeparatorBefore, HighlightNearest1,
                 ShowMMSI1, ShowNameMMSI1->menuAction(), AutoRemove1->menuAction(), LargeLollipop1,
                 AISFollowSelectedTarget1, AISVesselOrientation1->menuAction(), AISZoom, AisSeparatorAfter,
                 ClearAllTargets1, AISShape, Area1 })
            item->setVisible(false);
        ShowAIS->setChecked(false);
    }
}

void TMDIChild::FormClose(TCloseAction& Action)
{
    // With other views open, the AIS view always refuses to close and any other view is freed
    // without a question.
    if (chartwin::ViewCount() > 1) {
        if (FIsAisView) {
            platform::MessageWarning(kAisViewStays);
            Action = TCloseAction::None;
        } else {
            Action = TCloseAction::Free;
        }
        return;
    }
    // The single view stays open unless the user confirms and it is not the AIS view.
    Action = TCloseAction::None;
    if (!platform::AskYesNo(kOnlyView))
        return;
    if (FIsAisView) {
        platform::MessageWarning(kAisViewStays);
        return;
    }
    if (Host)
        Host->ClearRouteList();
    ChartPointCount = 0;
    ChartKind = 0;
    CurrentChartName.clear();
    WaypointDbCount = 0;
    RouteCount = 0;
    // The points are reset from 1 to kMaxChartPoints, matching the one-based indexing the painters
    // use.
    for (int i = 1; i <= kMaxChartPoints; ++i)
        ChartPoints[i] = PenUpPoint;
    if (Host)
        Host->ClearNavPanel();
    LayerFlags = "**********";
    ConfigName = "";
    Action = TCloseAction::Free;
}

void TMDIChild::closeEvent(QCloseEvent* e)
{
    // Starting from None keeps the window open unless FormClose picks another action.
    TCloseAction action = TCloseAction::None;
    platform::guarded([&] { FormClose(action); });
    switch (action) {
    case TCloseAction::Free:
        // The MDI area lets it go (Qt frees it later); then it leaves the
        // list and the main window's menus follow the views that are left.
        QMdiSubWindow::closeEvent(e);
        // The view leaves the list and the menus are refreshed only when the base class actually
        // accepted the close.
        if (e->isAccepted() && chartwin::RemoveView(this) && Host)
            platform::guarded([this] { Host->UpdateMenuItems(); });
        break;
    case TCloseAction::Hide:
        // Ignoring the event keeps the subwindow from closing, so it is only hidden or minimised.
        e->ignore();
        hide();
        break;
    case TCloseAction::Minimize:
        e->ignore();
        showMinimized();
        break;
    case TCloseAction::None:
        e->ignore();
        break;
    }
}

void TMDIChild::ShowToolBar1Click()
{
    // Restores the flip that the undo connection reverted, then the tool panel follows the check
    // mark.
    ShowToolBar1->setChecked(!ShowToolBar1->isChecked());
    Panel1->setVisible(ShowToolBar1->isChecked());
}

void TMDIChild::CopyView1Click()
{
    if (Host)
        Host->CopyViewClick();
}

void TMDIChild::wheelEvent(QWheelEvent* e)
{
    const int delta = e->angleDelta().y();
    if (delta == 0) {
        // A sideways wheel is ignored and left to the default handling.
        e->ignore(); // a sideways wheel does not zoom
        return;
    }
    // The raw vertical angle delta is passed on; Qt reports 120 units per standard wheel notch.
    platform::guarded([&] { FormMouseWheel(delta); });
    // Accepting the event keeps parent widgets from scrolling.
    e->accept();
}

bool TMDIChild::eventFilter(QObject* watched, QEvent* e)
{
    // The wheel zooms the view; it does not scroll the bitmap.
    if ((watched == Image1 || watched == ScrollBox1->viewport()) && e->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(e));
        // A vertical wheel is accepted, so the scroll area never scrolls with it. A sideways wheel
        // stays ignored, so the filter returns false and the scroll area handles it as usual.
        return e->isAccepted();
    }
    return QMdiSubWindow::eventFilter(watched, e);
}
