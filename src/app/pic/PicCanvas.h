#pragma once
// PicCanvas: shows one screen of an open pic (visual, priority or control) at a zoom.

#include <QWidget>
#include <cstdint>

namespace wf::app {

class PicDocument;

/// Draws the chosen screen of a pic document, scaled by the zoom.
class PicCanvas : public QWidget {
    Q_OBJECT
  public:
    explicit PicCanvas(PicDocument& doc, QWidget* parent = nullptr);
    /// Shows kScreenVisual, kScreenPriority or kScreenControl.
    void SetScreen(std::uint8_t screen);
    std::uint8_t Screen() const { return screen_; }
    /// Pixels per pic pixel (1..8).
    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PicDocument& doc_;
    std::uint8_t screen_;
    int zoom_ = 2;
};

}  // namespace wf::app
