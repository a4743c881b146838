#pragma once
// RasterWindow: a raster window without drawing tools. A view shows its labelled loops and
// cels, the chosen cel enlarged and the chosen loop animated; a font or cursor shows as one
// picture. It saves the resource as it is, which is how a new view, font or cursor is put into
// the game.

#include <memory>

#include "app/documents/ResourceWindow.h"
#include "app/raster/RasterDocument.h"

class QLabel;

namespace wf::app {

class ViewPane;

/// Shows one raster resource; it owns its document.
class RasterWindow : public ResourceWindow {
    Q_OBJECT
  public:
    explicit RasterWindow(std::unique_ptr<RasterDocument> doc, QWidget* parent = nullptr);
    ~RasterWindow() override;

    RasterDocument& Document() override { return *doc_; }
    /// The whole resource as one picture (every loop and cel of a view).
    QImage Picture() const;
    /// The view's pane, null for a font or cursor.
    ViewPane* View() const { return view_; }

  private:
    void Redraw();

    std::unique_ptr<RasterDocument> doc_;
    QLabel* picture_ = nullptr;
    ViewPane* view_ = nullptr;
};

}  // namespace wf::app
