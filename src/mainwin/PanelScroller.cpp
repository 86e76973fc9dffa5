/*
 * Fits the navigation panel into a column that asks for no more height than limit_, scrolling the
 * rest vertically. Whole() is the panel's full minimum size; both size hints report that width
 * (plus the scroll bar's width while scrolling) and its height capped at the limit. resizeEvent
 * records in scrolled_ whether the panel is cut off, and the event filter passes the panel's
 * layout requests on, so the column's hints follow the panel.
 */
#include "mainwin/PanelScroller.h"

#include <QEvent>
#include <QLayout>
#include <QScrollBar>
#include <algorithm>

TPanelScroller::TPanelScroller(QWidget* panel, QWidget* parent)
    : QScrollArea(parent)
    , limit_(QWIDGETSIZE_MAX)
{
    setObjectName("NavScroller");
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setBackgroundRole(QPalette::Window);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setWidgetResizable(true);
    setWidget(panel);
    // A figure shown or hidden in the panel (the data trend plot) changes
    // what the column asks for.
    panel->installEventFilter(this);
}

void TPanelScroller::SetHeightLimit(int limit)
{
    // An unchanged limit skips updateGeometry, so no layout pass is started for nothing.
    if (limit == limit_)
        return;
    limit_ = limit;
    updateGeometry();
}

void TPanelScroller::PanelChanged()
{
    if (QLayout* own = widget() ? widget()->layout() : nullptr)
        own->activate();
    updateGeometry();
    // Activates each ancestor's layout at once, stopping at the window or at the first ancestor
    // without a layout.
    for (QWidget* w = parentWidget(); w && w->layout(); w = w->parentWidget()) {
        w->layout()->activate();
        if (w->isWindow())
            break;
    }
}

bool TPanelScroller::Scrolls() const
{
    return Whole().height() > height();
}

QSize TPanelScroller::Whole() const
{
    return widget() ? widget()->minimumSizeHint().expandedTo(widget()->minimumSize()) : QSize();
}

int TPanelScroller::Width(bool scrolls) const
{
    return Whole().width() + (scrolls ? verticalScrollBar()->sizeHint().width() : 0);
}

QSize TPanelScroller::sizeHint() const
{
    const QSize whole = Whole();
    return { Width(scrolled_), std::min(whole.height(), limit_) };
}

QSize TPanelScroller::minimumSizeHint() const
{
    const QSize whole = Whole();
    // Reserves the scroll bar's width as soon as the panel is taller than the limit, before any
    // resize has set scrolled_. For example, a panel 900 high under a limit of 700 asks for 700 in
    // height and its own width plus the bar's.
    return { Width(scrolled_ || whole.height() > limit_), std::min(whole.height(), limit_) };
}

bool TPanelScroller::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == widget() && e->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, e);
}

void TPanelScroller::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
    // When scrolling starts or stops, the width changes by the bar's width, so the hints are asked
    // for again.
    if (Scrolls() != scrolled_) {
        scrolled_ = Scrolls();
        updateGeometry();
    }
}
