/*
 * Composes the shown frame from screens already rendered. It copies the screens, paints the ego
 * and the priority lines into the copied plane, then draws the tool previews and the transformed
 * floating commands using a copy of the drawing state at the editing position, and converts the
 * plane to an RGB image. Previews draw into the plane only where that state enables the shown
 * screen; a line preview that cannot draw there becomes a dotted white Qt line. The tracing image
 * and the paste target box are then painted over the image with QPainter.
 */
#include "app/pic/PicFrame.h"

#include <QPainter>
#include <algorithm>

#include "app/base/Pictures.h"
#include "app/pic/PicImages.h"
#include "core/pic/PicDrawing.h"
#include "core/pic/PriorityBands.h"

namespace wf::app {

namespace {

// Dotted white: the guide lines drawn where the shown screen takes no drawing.
QPen DottedWhite() {
    QPen pen(Qt::white);
    pen.setStyle(Qt::DotLine);
    // Width 0 makes a cosmetic pen: one device pixel wide whatever the painter's scale.
    pen.setWidth(0);
    return pen;
}

// How far short of the mouse point the guide lines stop.
constexpr int kGridGap = 10;

// Band i's line across the picture, and down the right edge from the previous band's line.
void DrawPriorityLines(std::vector<std::uint8_t>& plane) {
    // Writes that fall outside the 320 x 190 plane are dropped, so a band row off the picture
    // cannot index past the vector.
    auto put = [&](int x, int y, std::uint8_t v) {
        if (x >= 0 && x < wf::kPicWidth && y >= 0 && y < wf::kPicHeight)
            plane[static_cast<std::size_t>(y) * wf::kPicWidth + x] = v;
    };
    int previous = 0;
    // Each band's colour is its own number; the right-edge column fills the rows from just below
    // the previous band's line down to this one, so the edge shows a run of each band's colour.
    for (int band = 1; band <= wf::kPriorityBandCount; ++band) {
        const int y = wf::FirstRowOfBand(band);
        const auto colour = static_cast<std::uint8_t>(band);
        for (int x = 0; x < wf::kPicWidth; ++x) put(x, y, colour);
        for (int row = previous + 1; row <= y; ++row) put(wf::kPicWidth - 1, row, colour);
        previous = y;
    }
}

}  // namespace

QImage ComposeFrame(const wf::PicScreens& screens, const PicOverlays& o) {
    // The view's own copy of the shown plane (and of aux, which the previews' plots update).
    wf::PicScreens view = screens;
    std::vector<std::uint8_t>& plane = view.Plane(o.screen);
    if (o.ego) o.ego(plane, screens);
    if (o.priorityLines) DrawPriorityLines(plane);

    wf::PicDrawState state = o.state != nullptr ? *o.state : wf::PicDrawState();
    // The state is a local copy, so drawing previews never changes the model's state; line
    // recording is switched off on the copy as well.
    state.recordLines = false;
    // The screen is a bit tested against the enabled mask: showing the priority screen while only
    // visual drawing is on gives 0, so no preview is drawn into the plane.
    const bool enabled = (state.enabled & o.screen) != 0;
    bool dottedLine = false;
    if (o.lineFrom) {
        if (enabled)
            wf::DrawLine(view, state, o.screen, o.lineFrom->x(), o.lineFrom->y(), o.mouse.x(),
                         o.mouse.y());
        else
            dottedLine = true;
    }
    if (o.ellipseFrom && enabled) {
        const wf::PicCommand c = wf::PicCommand::MakeCircle(o.ellipseFrom->x(), o.ellipseFrom->y(),
                                                            o.mouse.x(), o.mouse.y());
        wf::DrawCommand(c, view, state, o.screen);
    }
    if (o.penPreview && enabled)
        wf::DrawPen(view, state, o.screen, o.mouse.x(), o.mouse.y(), o.pen, o.texture);
    if (o.gridLines && enabled) {
        const int x = o.mouse.x(), y = o.mouse.y();
        auto line = [&](int x1, int y1, int x2, int y2) {
            // A segment whose start lies past its end is skipped: with the mouse at x 5 the left
            // part runs 0..-5 and is dropped, so near an edge only the far guide appears.
            if (x1 <= x2 && y1 <= y2) wf::DrawLine(view, state, o.screen, x1, y1, x2, y2);
        };
        line(0, y, x - kGridGap, y);
        line(x + kGridGap, y, wf::kPicWidth - 1, y);
        line(x, 0, x, y - kGridGap);
        line(x, y + kGridGap, x, wf::kPicHeight - 1);
    }
    if (o.paste != nullptr) {
        // Each command is copied because TransformCommand changes it in place; commands it reports
        // invalid are not drawn.
        for (wf::PicCommand c : o.floating) {
            const bool valid = wf::TransformCommand(*o.paste, c);
            if (valid) wf::DrawCommand(c, view, state, o.screen);
        }
    }

    QImage frame = PlaneImage(plane).convertToFormat(QImage::Format_RGB32);

    QPainter painter(&frame);
    if (o.tracing != nullptr && !o.tracing->isNull()) {
        painter.setOpacity(std::clamp(o.tracingOpacity, 0, 100) / 100.0);
        painter.drawImage(QRect(0, 0, wf::kPicWidth, wf::kPicHeight), *o.tracing);
        painter.setOpacity(1);
    }
    painter.setPen(DottedWhite());
    if (dottedLine) painter.drawLine(*o.lineFrom, o.mouse);
    if (o.paste != nullptr) {
        const wf::PicRect& t = o.paste->target;
        // The target's right and bottom are one past its last pixel, so one is taken off each to
        // give QRect's inclusive corners.
        painter.drawRect(QRect(QPoint(t.left, t.top), QPoint(t.right - 1, t.bottom - 1)));
    }
    return frame;
}

}  // namespace wf::app
