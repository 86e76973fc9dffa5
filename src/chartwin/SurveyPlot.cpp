/*
 * Draws a view's survey trail onto the view's canvas. PlotTextLog asks the trail for a walk of
 * points, limited by the view's show-last and show-count settings and the selection. For each
 * point it moves the view's pen through PlotTo, draws crosses, value blobs and labels where the
 * point is visible and the zoom allows, and extends the trend line. The global PenIsUp is shared
 * with PlotTo and decides whether a point counts as visible. ReportSurveyLogFault keeps, per path,
 * the fault last shown, so that a redraw does not repeat a message.
 */
#include "chartwin/SurveyPlot.h"

#include "chartwin/ChartPainters.h"
#include "chartwin/Childwin.h"
#include "nav/NavState.h"
#include "platform/Ui.h"

#include <cmath>
#include <map>

namespace chartwin
{

namespace
{

// The trend line's canvas over the main window's plot, cleared, with its pen
// at the left end of the zero line.
struct TrendCanvas {
    // The clear comes first because ClearTrendPlot assigns a new QImage. The canvas is an optional
    // so that it can be built on that new image afterwards. The zero line is drawn from right to
    // left, which leaves the pen at its left end, where the first LineTo of the walk starts.
    explicit TrendCanvas(TDataTrendPlot& plot)
        : plot(plot)
    {
        ClearTrendPlot(*plot.image, TColour(BackgroundColour) & 0xFFFFFF, ChartForeground());
        canvas.emplace(*plot.image);
        canvas->SetPenColour(ChartForeground());
        canvas->SetBrushStyle(TBrushStyle::Clear);
        canvas->SetFontColour(ChartForeground());
        canvas->MoveTo(kTrendPlotWidth, kTrendPlotHeight / 2);
        canvas->LineTo(0, kTrendPlotHeight / 2);
    }
    TDataTrendPlot& plot;
    std::optional<TRasterCanvas> canvas;
};

// With an event text, that text goes 10 pixels above the point and the trend text beside it.
// Without one, only the trend text is drawn, and nothing at all when FEventTextOnly is set. A
// value whose magnitude passes FHighlightLimit turns lime.
void Labels(TMDIChild& view, const TSurveyPlotInputs& in, const SurveyPoint& p, int x, int y)
{
    TRasterCanvas& c = *view.Canvas;
    if (p.eventText) {
        c.SetFontColour(in.textIsFg ? ChartForeground() : kLime);
        c.TextOut(x + 5, y - 10, *p.eventText);
        c.TextOut(x + 5, y + 4, p.trendText);
    } else if (!view.FEventTextOnly) {
        TColour colour = in.textIsFg ? ChartForeground() : kMagenta;
        if (std::fabs(p.trendValue) > view.FHighlightLimit)
            colour = kLime;
        c.SetFontColour(colour);
        c.TextOut(x + 5, y + 4, p.trendText);
    }
}

} // namespace

SurveyLogFault PlotTextLog(TMDIChild& view, const TSurveyPlotInputs& in)
{
    if (!in.trail)
        return SurveyLogFault::None;
    SurveyWalkOptions o;
    o.positionCode = in.trail->positionCode();
    o.trendField = in.trail->trendField();
    o.showLastN = view.FShowLastN;
    o.showCount = view.FShowCount;
    o.selectionStart = in.selectionStart;
    o.selectionEnd = in.selectionEnd;
    o.chartOffsetLat = in.chartOffsetLat;
    o.chartOffsetLon = in.chartOffsetLon;
    const SurveyWalk walk = in.trail->walk(o);
    // A file that is no log returns before anything is drawn. Other faults still plot the points
    // walked and are returned at the end.
    if (walk.fault == SurveyLogFault::NotALog)
        return walk.fault;

    // A trend field of '-' means no graded field, so no blobs, labels or trend line are drawn.
    const bool graded = o.trendField != '-';
    std::optional<TrendCanvas> trend;
    if (in.trend && in.trend->image)
        trend.emplace(*in.trend);
    // Set so that the first point is reached by a move and not by a line.
    PenIsUp = true;
    for (const SurveyPoint& p : walk.points) {
        // A hidden track or a pen-up record makes PlotTo only move, and the point then counts as
        // not visible for symbols and labels.
        if (!view.FShowSurveyTrack || p.penUp)
            PenIsUp = true;
        view.Canvas->SetPenStyle(TPenStyle::Solid);
        view.Canvas->SetPenWidth(1);
        view.PlotTo(p.lat, p.lon, 910);
        view.Canvas->SetPenWidth(1);
        const bool visible = !PenIsUp;
        const int x = view.FCursorX, y = view.FCursorY;
        if (visible && SymbolsOn && view.FIntZoom >= view.FShapeThreshold) {
            if (in.fixCrosses)
                DrawFixCross(view, x, y);
            if (view.FColourBlobs && graded)
                DrawValueBlob(*view.Canvas, x, y, BlobColour(p.trendValue, view.FPlotRange));
        }
        if (trend && graded)
            trend->canvas->LineTo(
                p.trendColumn, TrendRow(p.trendValue, trend->plot.gain, trend->plot.reversed));
        if (visible && view.FIntZoom >= view.FTextThreshold && graded)
            Labels(view, in, p, x, y);
        // Puts the pen back at the point so that the next segment starts here, whatever the
        // symbols and labels did with it.
        view.Canvas->MoveTo(x, y);
    }
    // The last value is printed only when the walk ended without a fault.
    if (trend && graded && !walk.points.empty() && walk.fault == SurveyLogFault::None) {
        const SurveyPoint& last = walk.points.back();
        // Reversed puts the value on the top row; otherwise it goes 14 pixels above the bottom.
        const int y = trend->plot.reversed ? 1 : kTrendPlotHeight - 14;
        trend->canvas->TextOut(1, y, TrendValueText(last.trendValue, trend->plot.gain));
    }
    return walk.fault;
}

void DrawValueBlob(TRasterCanvas& canvas, int x, int y, TColour colour)
{
    // Negative coordinates are skipped; no upper bound is checked here.
    auto set = [&](int px, int py) {
        if (px >= 0 && py >= 0)
            canvas.SetPixel(px, py, colour);
    };
    // A 7 x 7 square, then three-pixel bars at distance 4 on each side, which gives 9 x 9 with the
    // corners left out.
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            set(x + dx, y + dy);
    for (int d = -1; d <= 1; ++d) {
        set(x - 4, y + d);
        set(x + 4, y + d);
        set(x + d, y - 4);
        set(x + d, y + 4);
    }
}

void ClearTrendPlot(QImage& image, TColour background, TColour foreground)
{
    image = QImage(kTrendPlotWidth, kTrendPlotHeight, QImage::Format_RGB32);
    image.fill(BgrToRgb(background));
    TRasterCanvas canvas(image);
    canvas.SetPenColour(foreground);
    canvas.MoveTo(0, kTrendPlotHeight / 2);
    canvas.LineTo(kTrendPlotWidth, kTrendPlotHeight / 2);
}

void ReportSurveyLogFault(const std::string& path, SurveyLogFault fault)
{
    // Example: fault A twice for one path gives one message, A then B gives two, and a clean plot
    // (None) erases the entry so that A is shown again.
    static std::map<std::string, SurveyLogFault> shown;
    if (fault == SurveyLogFault::None) {
        shown.erase(path);
        return;
    }
    auto [entry, added] = shown.emplace(path, fault);
    if (!added && entry->second == fault)
        return;
    entry->second = fault;
    platform::MessageError(SurveyLogFaultText(fault));
}

} // namespace chartwin
