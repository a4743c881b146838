#pragma once
// The picture a pic canvas shows, at 320 x 190 before zooming: the shown screen at the
// editing position with the editor's overlays (fake ego, priority lines, previews of the
// tool in use, floating pasted commands, the tracing image). Composing a frame never renders
// the pic: it starts from screens already drawn, so a redraw costs one copy of a plane.

#include <QImage>
#include <QPoint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/pic/PicCommand.h"
#include "core/pic/PicPaste.h"
#include "core/pic/PicScreens.h"

namespace wf::app {

/// What is drawn over the shown screen.
struct PicOverlays {
    std::uint8_t screen = wf::kScreenVisual;  ///< the shown screen
    /// The drawing state at the editing position: previews draw with its colours, and only
    /// where it has the shown screen enabled.
    const wf::PicDrawState* state = nullptr;
    bool priorityLines = false;
    std::optional<QPoint> lineFrom;     ///< a line preview from here to `mouse`
    std::optional<QPoint> ellipseFrom;  ///< an ellipse preview from this corner to `mouse`
    bool penPreview = false;            ///< a pen stamp at `mouse`
    /// Guide lines from `mouse` towards the four edges, stopping short of the point.
    bool gridLines = false;
    wf::PenStyle pen;
    int texture = 0;
    QPoint mouse;
    /// Pasted commands floating over the picture, drawn transformed, with their target box.
    std::span<const wf::PicCommand> floating;
    const wf::PasteTransform* paste = nullptr;
    /// Paints the fake ego onto the shown plane (given the screens for its priority test).
    std::function<void(std::vector<std::uint8_t>& plane, const wf::PicScreens& screens)> ego;
    const QImage* tracing = nullptr;  ///< 320 x 190, blended over everything
    int tracingOpacity = 50;          ///< 0..100
};

/// The 320 x 190 frame (RGB32) of `screens` with the overlays.
QImage ComposeFrame(const wf::PicScreens& screens, const PicOverlays& overlays);

}  // namespace wf::app
