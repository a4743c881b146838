#pragma once
// RasterColourBar: the sixteen raster colours as swatches. A left click chooses the colour the
// left mouse button draws with, a right click the right button's; the two chosen colours are
// marked "L" and "R". The editor holds them as one colour byte: left in the high nibble, right
// in the low one.

#include <QWidget>
#include <cstdint>

namespace wf::app {

/// The two drawing colours of the raster editor.
class RasterColourBar : public QWidget {
    Q_OBJECT
  public:
    explicit RasterColourBar(QWidget* parent = nullptr);

    /// The colour a button draws with (the left one for any button but the right).
    std::uint8_t Colour(Qt::MouseButton button) const;
    void SetColour(Qt::MouseButton button, std::uint8_t colour);
    /// The colour byte: left colour in the high nibble, right colour in the low one.
    std::uint8_t ColourByte() const { return colours_; }
    /// Where swatch `colour` is drawn.
    QRect SwatchRect(int colour) const;

    QSize sizeHint() const override;

  signals:
    void coloursChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    std::uint8_t colours_ = 0x0F;  ///< black on the left button, white on the right
};

}  // namespace wf::app
