// The preferences' colour grid: its cells hold their "FG" and "BG" marks
// whatever the size of the text, and clicks find the cell under them.
#include "dialogs/ColorGrid.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPointingDevice>
#include <gtest/gtest.h>

namespace
{

void Click(TColorGrid& grid, QPoint at, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, grid.mapToGlobal(at), button, button, Qt::NoModifier,
        QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(&grid, &press);
}

TEST(ColorGrid, CellsHoldTheirMarksWithLargerText)
{
    TColorGrid grid;
    EXPECT_EQ(grid.sizeHint(), QSize(4 * 22 + 1, 4 * 22 + 1));

    QFont large = grid.font();
    large.setPixelSize(24);
    grid.setFont(large);
    const QFontMetrics marks(large);
    const int cell = (grid.sizeHint().width() - 1) / 4;
    // A mark 2 pixels in from the cell's border line, with a pixel to spare.
    EXPECT_GE(cell, marks.horizontalAdvance("FG") + 4);
    EXPECT_GE(cell, marks.horizontalAdvance("BG") + 4);
    EXPECT_GE(cell, marks.height());
    EXPECT_EQ(grid.minimumSize(), grid.sizeHint());

    grid.resize(grid.sizeHint());
    Click(grid, QPoint(4 * cell - 2, 4 * cell - 2), Qt::LeftButton);
    EXPECT_EQ(grid.ForegroundIndex(), 15);
    Click(grid, QPoint(cell + 1, 2 * cell + 1), Qt::RightButton);
    EXPECT_EQ(grid.BackgroundIndex(), 9);
}

} // namespace
