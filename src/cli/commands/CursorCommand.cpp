// wrenfield-cli cursor: a cursor as text, as a PNG, or written back.

#include "cli/commands/Commands.h"
#include "cli/commands/RasterCommand.h"
#include "core/raster/CursorResource.h"
#include "core/resources/ResourceType.h"

namespace wf::cli {

namespace {

// The model is handed out even when loading fails, so the caller receives the result and the model
// together.
Result LoadCursorModel(const ResourceBlob& blob, std::unique_ptr<RasterResource>& out) {
    auto cursor = std::make_unique<CursorResource>();
    Result r = LoadCursor(blob, *cursor);
    out = std::move(cursor);
    return r;
}

// The hot spot, then the pixels: '#' black, 'o' white, '.' transparent.
void DescribeCursor(const RasterResource& model, int number, std::ostream& out) {
    const auto& cursor = static_cast<const CursorResource&>(model);
    // The hot spot is either the centre on both axes or 0,0.
    const int spot = cursor.HotSpotCentred() ? kCursorCentre : 0;
    out << "cursor " << number << ": hot spot " << spot << "," << spot << "\n";
    for (int y = 0; y < kCursorSize; ++y) {
        for (int x = 0; x < kCursorSize; ++x) {
            const std::uint8_t p = cursor.cel.At(x, y);
            // Any pixel value other than black or white prints as '.'.
            out << (p == kCursorBlack ? '#' : p == kCursorWhite ? 'o' : '.');
        }
        out << "\n";
    }
}

IndexedImage CursorPng(const RasterResource& model) {
    return CursorImage(static_cast<const CursorResource&>(model));
}

// RunRasterCommand is given the command name, resource type, loader, text writer and PNG maker
// together as one kind.
constexpr RasterCommandKind kCursor{"cursor", ResourceType::Cursor, LoadCursorModel, DescribeCursor,
                                    CursorPng};

}  // namespace

int RunCursor(CliContext& ctx) {
    return RunRasterCommand(ctx, kCursor);
}

}  // namespace wf::cli
