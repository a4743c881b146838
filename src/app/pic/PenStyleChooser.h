#pragma once
// PenStyleChooser: the dialog that picks the pic editor's pen style among the 32 styles
// (sizes 0..7, solid or textured, circle or rectangle). Each style is drawn by core's own
// pen in a field large enough for the biggest pen, the size-7 rectangle, so no style is cut.

#include <QDialog>
#include <QImage>
#include <optional>

#include "app/pic/CellGrid.h"
#include "core/pic/PicCommand.h"

namespace wf {
class PicEditModel;
}

namespace wf::app {

/// Size of the field one style is drawn in: the largest pen (16 x 15, the size-7 rectangle)
/// with a white pixel around it.
inline constexpr int kPenFieldWidth = 2 * wf::kPenMaxSize + 4;
inline constexpr int kPenFieldHeight = 2 * wf::kPenMaxSize + 3;
/// The point of the field the pen is centred on.
inline constexpr int kPenFieldCentreX = wf::kPenMaxSize + 1;
inline constexpr int kPenFieldCentreY = wf::kPenMaxSize + 1;
/// Number of styles the chooser offers, and how many it shows in a row.
inline constexpr int kPenStyleCount = 32;
inline constexpr int kPenStylesPerRow = 8;

/// One pen style (texture 0) drawn in black on a white kPenFieldWidth x kPenFieldHeight field,
/// an 8-bit image in the EGA colours.
QImage PenStyleImage(wf::PenStyle style);

/// The 32 styles in 4 rows of 8; cell i shows the style of tools' index i (Current() is the
/// selected style index 0..31).
class PenStyleGrid : public CellGrid {
    Q_OBJECT
  public:
    explicit PenStyleGrid(QWidget* parent = nullptr);

  protected:
    void PaintCell(QPainter& painter, int index, const QRect& cell) override;
};

/// The dialog "Pen style:" with the grid and OK / Cancel.
class PenStyleChooser : public QDialog {
    Q_OBJECT
  public:
    /// A chooser starting at `current`.
    explicit PenStyleChooser(wf::PenStyle current, QWidget* parent = nullptr);
    /// The style selected now.
    wf::PenStyle Style() const;
    PenStyleGrid& Grid() { return *grid_; }

    /// Shows the chooser; the chosen style, or nothing when cancelled.
    static std::optional<wf::PenStyle> Choose(wf::PenStyle current, QWidget* parent = nullptr);
    /// Shows the chooser for a pic and stores the chosen style in it (which notifies the
    /// pen-style hint). False when cancelled.
    static bool ChooseFor(wf::PicEditModel& model, QWidget* parent = nullptr);

  private:
    PenStyleGrid* grid_;
};

}  // namespace wf::app
