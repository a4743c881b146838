#pragma once
// ViewPane: the body of a view's window. The labelled loop and cel lists choose a cel, which
// is shown enlarged with its origin marked, while the chosen loop plays beside it; the zoom
// and the step commands sit in a tool bar above.

#include <QWidget>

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

    wf::ViewResource view_;
    int shownLoop_ = -2;  ///< loop the animation holds (-2: none yet)
    ViewLoopList* list_;
    CelCanvas* canvas_;
    LoopAnimation* animation_;
    QComboBox* zoom_;
    QLabel* description_;
};

}  // namespace wf::app
