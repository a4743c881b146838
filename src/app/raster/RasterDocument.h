#pragma once
// RasterDocument: the document of a view, font or cursor. It holds the resource, its undo
// stack and saves it; the raster window shows and edits it. Every edit is one command on the
// stack recording the state before and after: the changed cels for drawing and whole-cel
// commands, the whole resource for changes of its loops and cels. The modified mark follows
// the stack's clean state.

#include <QUndoStack>
#include <functional>
#include <optional>
#include <variant>

#include "app/documents/ResourceDocument.h"
#include "core/base/Result.h"
#include "core/raster/CursorResource.h"
#include "core/raster/FontResource.h"
#include "core/raster/ViewResource.h"
#include "core/resources/ResourceBlob.h"

namespace wf::app {

/// A view, font or cursor being shown or edited.
using RasterVariant = std::variant<wf::ViewResource, wf::FontResource, wf::CursorResource>;

/// The document of one raster resource.
class RasterDocument : public ResourceDocument {
    Q_OBJECT
  public:
    /// A document over a loaded resource (number -1 for a new one) and its blob's checksum.
    RasterDocument(wf::ResourceMap& map, Prompter& prompter, RasterVariant resource,
                   std::uint32_t checksum, QObject* parent = nullptr);

    const RasterVariant& Resource() const { return resource_; }
    /// The resource as the raster operations see it.
    wf::RasterResource& Raster();
    const wf::RasterResource& Raster() const;

    /// The undo stack of the document's edits.
    QUndoStack& Undo() { return undo_; }
    /// Replaces cels as one undoable edit named `text`; false (nothing changed) when the
    /// resource refuses one of them.
    bool EditCels(const QString& text, const std::vector<std::pair<wf::CelIndex, wf::Cel>>& cels);
    /// Applies a change of the resource's structure (loops, cels, mirrors) as one undoable edit;
    /// the resource's reason when it refuses, and nothing changes.
    wf::Result EditResource(const QString& text,
                            const std::function<wf::Result(RasterVariant&)>& change);

    /// Puts cels back as a command recorded them (undo and redo).
    void RestoreCels(const std::vector<std::pair<wf::CelIndex, wf::Cel>>& cels);
    /// Puts the whole resource back as a command recorded it, keeping where it is saved.
    void RestoreResource(const RasterVariant& resource);

    /// Reads a view, font or cursor blob; the reader's reason when it cannot be read or it is
    /// another type.
    static wf::Valued<RasterVariant> Read(const wf::ResourceBlob& blob);
    /// The new resource "&File"/"&New" makes for a view, font or cursor type; nothing for
    /// another type.
    static std::optional<RasterVariant> New(wf::ResourceType type);

  protected:
    wf::Valued<std::vector<std::uint8_t>> Serialize() const override;
    void OnPlaced(int number, int package) override;

  private:
    RasterVariant resource_;
    QUndoStack undo_;
};

}  // namespace wf::app
