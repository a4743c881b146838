#pragma once
// ViewLoopList: the loops of a view and the cels of the chosen loop, each labelled, from which
// the view window's cel is chosen (by mouse, arrow keys or the window's step commands).

#include <QString>
#include <QWidget>
#include <vector>

#include "core/raster/ViewResource.h"

class QIcon;
class QLabel;
class QListWidget;

namespace wf::app {

/// "Loop 0 (3 cels)", with ", mirror of loop N" for a mirrored loop.
QString LoopLabel(const wf::ViewResource& view, int loop);
/// A font character as the list names it: "65 'A'", or the number alone for one not printable.
QString CharacterLabel(int character);
/// A cel's thumbnail for a list, at the widget's screen density.
QIcon CelIcon(const wf::Cel& cel, const QWidget* widget);
/// "Cel 0, 24 × 36".
QString CelLabel(const wf::Cel& cel, int index);

/// The loop list above the cel list of the chosen loop.
class ViewLoopList : public QWidget {
    Q_OBJECT
  public:
    explicit ViewLoopList(QWidget* parent = nullptr);

    /// What the loops are: a view's loops, a font's characters (no cel list), a cursor's one
    /// cel (no lists).
    void SetKind(wf::RasterKind kind);
    /// Lists a view's loops, keeping the chosen loop and cel where they still exist.
    void SetView(const wf::ViewResource& view);
    /// The chosen loop and cel: loop -1 when the view has no loops, cel -1 when the chosen loop
    /// has no cels.
    wf::CelIndex Current() const;
    /// The cels chosen together in the chosen loop (the current one at least), in order.
    std::vector<wf::CelIndex> ChosenCels() const;
    /// Chooses a loop and cel (kept within the view).
    void Choose(wf::CelIndex index);
    /// Chooses the loop `delta` away, kept within the view.
    void StepLoop(int delta);
    /// Chooses the cel `delta` away within the loop, wrapping around.
    void StepCel(int delta);

    QListWidget* Loops() const { return loops_; }
    QListWidget* Cels() const { return cels_; }

  signals:
    /// The chosen loop or cel changed.
    void chosen(wf::CelIndex index);

  private:
    void FillCels(int loop, int cel);
    void Announce();

    wf::ViewResource view_;
    wf::RasterKind kind_ = wf::RasterKind::View;
    QLabel* loopsLabel_;
    QLabel* celsLabel_;
    QListWidget* loops_;
    QListWidget* cels_;
    bool filling_ = false;
};

}  // namespace wf::app
