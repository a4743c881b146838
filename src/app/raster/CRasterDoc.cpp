/*
 * Holds one view, font or cursor as a RasterVariant and ties it to CResourceDoc. The alternative
 * held decides the resource type code (view 0, font 7, cursor 8). Read and New build a variant
 * from a blob or from nothing according to that type. Serialize writes whichever alternative is
 * held, and OnPlaced copies a new number and package into the resource itself.
 */
#include "app/raster/CRasterDoc.h"

#include "core/raster/ViewFormat.h"
#include "core/resources/ResourceType.h"

namespace wf::app {

namespace {
constexpr int kViewType = 0, kFontType = 7, kCursorType = 8;

// Index 0 is a view, 1 a font and any other index a cursor, so this must follow the order of
// RasterVariant's alternatives.
int TypeOf(const RasterVariant& resource) {
    switch (resource.index()) {
        case 0:
            return kViewType;
        case 1:
            return kFontType;
        default:
            return kCursorType;
    }
}
}  // namespace

// The number and package for the base are read from `resource` before it is moved into resource_,
// because the base is constructed before any member.
CRasterDoc::CRasterDoc(wf::ResourceMap& map, Prompter& prompter, RasterVariant resource,
                       std::uint32_t checksum, QObject* parent)
    : CResourceDoc(map, prompter, TypeOf(resource),
                   std::visit([](const auto& r) { return r.number; }, resource),
                   std::visit([](const auto& r) { return r.package; }, resource), checksum, parent),
      resource_(std::move(resource)) {}

wf::RasterResource& CRasterDoc::Raster() {
    // Every alternative must bind to wf::RasterResource&, since the lambda returns that reference
    // for each one.
    return std::visit([](auto& r) -> wf::RasterResource& { return r; }, resource_);
}

// A blob of any other type, or a loader that reports failure, yields no resource.
std::optional<RasterVariant> CRasterDoc::Read(const wf::ResourceBlob& blob) {
    switch (blob.type) {
        case kViewType: {
            wf::ViewResource view;
            if (wf::Failed(wf::LoadView(blob, view))) return std::nullopt;
            return RasterVariant(std::move(view));
        }
        case kFontType: {
            wf::FontResource font;
            if (wf::Failed(wf::LoadFont(blob, font))) return std::nullopt;
            return RasterVariant(std::move(font));
        }
        case kCursorType: {
            wf::CursorResource cursor;
            if (wf::Failed(wf::LoadCursor(blob, cursor))) return std::nullopt;
            return RasterVariant(std::move(cursor));
        }
        default:
            return std::nullopt;
    }
}

std::optional<RasterVariant> CRasterDoc::New(int type) {
    switch (type) {
        case kViewType:
            return RasterVariant(wf::ViewResource::New());
        case kFontType:
            return RasterVariant(wf::FontResource::New());
        case kCursorType:
            return RasterVariant(wf::CursorResource::New());
        default:
            return std::nullopt;
    }
}

bool CRasterDoc::Serialize(std::vector<std::uint8_t>& out, std::string& error) const {
    wf::ByteStream stream;
    wf::RasterResult result =
        std::visit([&stream](const auto& r) { return r.Write(stream); }, resource_);
    if (!result.Ok()) {
        // An empty message from the writer is replaced by a generic one, so a failure always comes
        // with text.
        error = result.message.empty() ? "The resource could not be stored." : result.message;
        return false;
    }
    // `out` is replaced only on success; on failure it is left as it was.
    out = stream.Take();
    return true;
}

void CRasterDoc::OnPlaced(int number, int package) {
    std::visit(
        [&](auto& r) {
            r.number = number;
            r.package = package;
        },
        resource_);
}

}  // namespace wf::app
