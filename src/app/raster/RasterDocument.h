#pragma once
// RasterDocument: the document of a view, font or cursor. It holds the resource and saves it;
// the raster window shows it.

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
};

}  // namespace wf::app
