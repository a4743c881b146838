#pragma once
// The undo commands of a raster document, one class per kind of edit. Each records the state
// before and after, so undo and redo put states back rather than redo operations.

#include <QUndoCommand>
#include <utility>
#include <vector>

#include "app/raster/RasterDocument.h"

namespace wf::app {

/// Cels as they were and became: drawing, whole-cel commands, placement, size.
class CelsCommand : public QUndoCommand {
  public:
    using Cels = std::vector<std::pair<wf::CelIndex, wf::Cel>>;
    CelsCommand(RasterDocument& doc, const QString& text, Cels before, Cels after)
        : QUndoCommand(text), doc_(doc), before_(std::move(before)), after_(std::move(after)) {}
    void undo() override { doc_.RestoreCels(before_); }
    void redo() override { doc_.RestoreCels(after_); }

  private:
    RasterDocument& doc_;
    Cels before_;
    Cels after_;
};

/// The whole resource as it was and became: loops and cels added, removed, moved, mirrored.
class ResourceCommand : public QUndoCommand {
  public:
    ResourceCommand(RasterDocument& doc, const QString& text, RasterVariant before,
                    RasterVariant after)
        : QUndoCommand(text), doc_(doc), before_(std::move(before)), after_(std::move(after)) {}
    void undo() override { doc_.RestoreResource(before_); }
    void redo() override { doc_.RestoreResource(after_); }

  private:
    RasterDocument& doc_;
    RasterVariant before_;
    RasterVariant after_;
};

}  // namespace wf::app
