#pragma once
// ViewPane: the body of a raster window. The labelled loop and cel lists choose a cel, which
// is shown enlarged with its origin marked, while the chosen loop plays beside it; the zoom
// and the step commands sit in a tool bar above. A font shows its characters as the loop list
// and a sample text in place of the animation; a cursor shows its one cel with its hot spot.

#include <QWidget>

#include "app/raster/RasterDocument.h"
#include "core/raster/ViewResource.h"

class QComboBox;
class QLabel;

namespace wf::app {

class CelCanvas;
class LoopAnimation;
class ViewLoopList;

/// Shows one view: its loops, the chosen cel and the chosen loop's animation.
class ViewPane : public QWidget {
    Q_OBJECT
  public:
    explicit ViewPane(QWidget* parent = nullptr);

    /// Shows a view (again after a change), keeping the chosen loop and cel where they exist.
    void SetView(const wf::ViewResource& view);
    /// Shows a view, font or cursor (again after a change).
    void SetResource(const RasterVariant& resource);
    /// The kind of resource shown.
    wf::RasterKind Kind() const { return kind_; }
    /// The font's sample text as drawn (null unless a font is shown).
    QImage SampleText() const;
    /// Sets the zoom of the cel and the animation, kept in its range.
    void SetZoom(int zoom);
    int Zoom() const;

    ViewLoopList* List() const { return list_; }
    CelCanvas* Canvas() const { return canvas_; }
    LoopAnimation* Animation() const { return animation_; }
    /// The line describing the chosen cel.
    QString Description() const;

  private:
    void Show(wf::CelIndex index);

    wf::ViewResource view_;  ///< a font's glyphs and a cursor's cel are shown as loops of a view
    wf::RasterKind kind_ = wf::RasterKind::View;
    QLabel* sample_;
    int shownLoop_ = -2;  ///< loop the animation holds (-2: none yet)
    ViewLoopList* list_;
    CelCanvas* canvas_;
    LoopAnimation* animation_;
    QComboBox* zoom_;
    QLabel* description_;
};

}  // namespace wf::app
