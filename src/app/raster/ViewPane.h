#pragma once
// ViewPane: how the view window shows a view. The loops are listed and labelled (a mirror
// says which loop it mirrors); choosing a loop shows its cels, labelled with their sizes;
// choosing a cel shows it large at the chosen zoom; and the loop plays in a small animation
// preview beside it. The pane only shows; the drawing tools belong to the raster editor.

#include <QWidget>

#include "core/raster/ViewResource.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimer;

namespace wf::app {

/// Shows one view's loops and cels, a chosen cel zoomed, and a loop's animation.
class ViewPane : public QWidget {
    Q_OBJECT
  public:
    explicit ViewPane(QWidget* parent = nullptr);

    /// Shows a view (again after it changed), keeping the chosen loop and cel where they exist.
    void SetView(const wf::ViewResource& view);

    /// Chooses a loop (its first cel becomes current) and a cel of the current loop.
    void SelectLoop(int loop);
    void SelectCel(int cel);
    int CurrentLoop() const { return loop_; }
    int CurrentCel() const { return cel_; }
    /// Zoom of the chosen cel, 1..kMaxZoom.
    void SetZoom(int zoom);
    int Zoom() const;
    /// The labels of the loop list and of the current loop's cel list.
    QStringList LoopLabels() const;
    QStringList CelLabels() const;
    /// The chosen cel as shown (zoomed) and the animation's current frame.
    QImage CelPicture() const;
    QImage AnimationFrame() const;
    /// Starts or stops the animation; Step() shows its next frame.
    void SetPlaying(bool playing);
    bool Playing() const;
    void Step();

    static constexpr int kMaxZoom = 16;

  private:
    void FillCels();
    void ShowCel();
    void ShowFrame();

    wf::ViewResource view_;
    int loop_ = 0;
    int cel_ = 0;
    int frame_ = 0;
    QListWidget* loops_;
    QListWidget* cels_;
    QLabel* celPicture_;
    QLabel* celInfo_;
    QSpinBox* zoom_;
    QLabel* animation_;
    QPushButton* play_;
    QComboBox* speed_;
    QTimer* timer_;
    QImage shownCel_;
    QImage shownFrame_;
};

}  // namespace wf::app
