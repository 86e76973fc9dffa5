#pragma once
// The column that holds the main window's navigation panel beside the chart
// views. It shows the panel whole wherever the screen has the height for it,
// as tall as the panel asks, and scrolls it up and down where the screen is
// lower than that (a laptop's 768 pixels at a desktop scale of 1.5), so that
// the main window never asks for more height than its screen has.

#include <QScrollArea>

class TPanelScroller : public QScrollArea
{
public:
    TPanelScroller(QWidget* panel, QWidget* parent);

    // The most height the column asks for, in logical pixels; a panel that
    // needs more is scrolled. Unlimited until set.
    void SetHeightLimit(int limit);
    int HeightLimit() const { return limit_; }
    // A figure of the panel shown or hidden: the column and the layouts up
    // to the window take the panel's new size at once, as they do for a
    // widget shown in a layout (the scroll area's viewport passes nothing on).
    void PanelChanged();
    // The panel is cut off at the height the column has now.
    bool Scrolls() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The least the panel asks for with all of it shown.
    QSize Whole() const;
    // The column's width: the panel's, and the scroll bar's beside it while
    // the panel scrolls.
    int Width(bool scrolls) const;

    int limit_;
    bool scrolled_ = false;
};
