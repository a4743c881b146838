#pragma once
// RasterWindow: a raster window that shows a view (every loop and cel), a font or a
// cursor without drawing tools. It saves the resource as it is, which is how a new view, font
// or cursor is put into the game.

#include <memory>

#include "app/documents/ResourceWindow.h"
#include "app/raster/RasterDocument.h"

class QLabel;

namespace wf::app {

/// Shows one raster resource; it owns its document.
class RasterWindow : public ResourceWindow {
    Q_OBJECT
  public:
    explicit RasterWindow(std::unique_ptr<RasterDocument> doc, QWidget* parent = nullptr);
    ~RasterWindow() override;

    RasterDocument& Document() override { return *doc_; }
    /// The picture the window shows.
    QImage Picture() const;

  private:
    void Redraw();

    std::unique_ptr<RasterDocument> doc_;
    QLabel* picture_;
};

}  // namespace wf::app
