#pragma once
// CRasterPreviewView: a raster window that shows a view (every loop and cel), a font or a
// cursor without drawing tools. It saves the resource as it is, which is how a new view, font
// or cursor is put into the game.

#include <memory>

#include "app/documents/CResourceView.h"
#include "app/raster/CRasterDoc.h"

class QLabel;

namespace wf::app {

/// Shows one raster resource; it owns its document.
class CRasterPreviewView : public CResourceView {
    Q_OBJECT
  public:
    explicit CRasterPreviewView(std::unique_ptr<CRasterDoc> doc, QWidget* parent = nullptr);
    ~CRasterPreviewView() override;

    CResourceDoc& Doc() override { return *doc_; }
    CRasterDoc& RasterDoc() { return *doc_; }
    /// The picture the window shows.
    QImage Picture() const;

  private:
    void Redraw();

    std::unique_ptr<CRasterDoc> doc_;
    QLabel* picture_;
};

}  // namespace wf::app
