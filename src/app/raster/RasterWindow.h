#pragma once
// RasterWindow: a raster window that shows a view (its loops and cels, a chosen cel zoomed and
// the loop's animation), a font or a cursor without drawing tools. It saves the resource as it is,
// which is how a new view, font or cursor is put into the game.

#include <memory>

#include "app/documents/ResourceWindow.h"
#include "app/raster/RasterDocument.h"

class QLabel;

namespace wf::app {
class ViewPane;
}

namespace wf::app {

/// Shows one raster resource; it owns its document.
class RasterWindow : public ResourceWindow {
    Q_OBJECT
  public:
    explicit RasterWindow(std::unique_ptr<RasterDocument> doc, QWidget* parent = nullptr);
    ~RasterWindow() override;

    RasterDocument& Document() override { return *doc_; }
    /// The whole resource as one picture (every cel of a view, a font's sample and glyphs).
    QImage Picture() const;
    /// The loops-and-cels pane of a view (null for fonts and cursors).
    ViewPane* ViewPanel() { return viewPane_; }

  private:
    void Redraw();

    std::unique_ptr<RasterDocument> doc_;
    QLabel* picture_ = nullptr;
    ViewPane* viewPane_ = nullptr;
};

}  // namespace wf::app
