#pragma once
// LoopAnimation: plays one loop of a view, each cel in turn on a timer, every cel placed on
// one shared origin the way the interpreter stands an object's cels on its position, so a
// walk cycle shows as it moves in the game. Paused, it shows the cel chosen in the window.

#include <QImage>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "core/raster/Cel.h"

class QLabel;
class QSpinBox;
class QToolButton;

namespace wf::app {

/// Slowest, fastest and first speed of the animation, in cels per second.
inline constexpr int kMinAnimationSpeed = 1;
inline constexpr int kMaxAnimationSpeed = 30;
inline constexpr int kDefaultAnimationSpeed = 8;

/// The screen rectangle every cel of a loop is drawn in for an object standing at (0, 0), the
/// origin pixel included; empty for no cels.
QRect LoopBounds(const std::vector<wf::Cel>& cels);
/// One frame at zoom 1: cel `frame` drawn in the loop's bounds, transparent around it.
QImage LoopFrame(const std::vector<wf::Cel>& cels, int frame);

/// The animation preview of one loop with its play/pause button and speed.
class LoopAnimation : public QWidget {
    Q_OBJECT
  public:
    explicit LoopAnimation(QWidget* parent = nullptr);

    /// Shows a loop from its first cel; with no cels, shows the message instead.
    void SetLoop(std::vector<wf::Cel> cels, const QString& emptyMessage);
    /// Sets the zoom (the view window's).
    void SetZoom(int zoom);
    /// Sets the speed in cels per second, kept in its range.
    void SetSpeed(int celsPerSecond);
    int Speed() const;

    /// Starts or stops cycling the cels.
    void SetPlaying(bool playing);
    bool Playing() const { return playing_; }
    /// True while the timer that steps the cels runs: playing, shown, with more than one cel.
    bool Ticking() const { return timer_.isActive(); }
    /// Shows one cel of the loop (the chosen cel while paused).
    void ShowFrame(int frame);
    /// The cel shown, -1 with no cels.
    int Frame() const { return frame_; }
    /// The message shown instead of the animation, empty while there are cels.
    QString Message() const;

  signals:
    /// A cel was shown, by a timer tick or by ShowFrame.
    void frameShown(int frame);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void Step();
    void Render();
    void UpdateTimer();

    std::vector<wf::Cel> cels_;
    int frame_ = -1;
    int zoom_ = 4;
    bool playing_ = false;
    QTimer timer_;
    QLabel* stage_;
    QToolButton* play_;
    QSpinBox* speed_;
};

}  // namespace wf::app
