// wrenfield-cli font: a font's characters as text, as a PNG sheet, or written back.

#include "cli/commands/Commands.h"
#include "cli/commands/RasterCommand.h"
#include "core/raster/FontResource.h"
#include "core/resources/ResourceType.h"

namespace wf::cli {

namespace {

// The model is handed back whether or not LoadFont succeeds. The returned result tells the caller
// whether to use it.
Result LoadFontModel(const ResourceBlob& blob, std::unique_ptr<RasterResource>& out) {
    auto font = std::make_unique<FontResource>();
    Result r = LoadFont(blob, *font);
    out = std::move(font);
    return r;
}

void DescribeFont(const RasterResource& model, int number, std::ostream& out) {
    // The cast relies on the model having been made by LoadFontModel, which always creates a
    // FontResource.
    const auto& font = static_cast<const FontResource&>(model);
    out << "font " << number << ": " << font.LoopCount() << " characters, line height "
        << font.lineHeight << "\n";
    // LoopCount gives the number of glyphs listed, and each one is indexed in glyphs.
    for (int i = 0; i < font.LoopCount(); ++i) {
        const Cel& g = font.glyphs[static_cast<std::size_t>(i)];
        out << "  " << i << ": " << g.width << "x" << g.height << "\n";
    }
}

IndexedImage FontImage(const RasterResource& model) {
    return FontSheet(static_cast<const FontResource&>(model)).image;
}

// Plugs the font's load, describe and image steps into the shared raster command under the name
// "font".
constexpr RasterCommandKind kFont{"font", ResourceType::Font, LoadFontModel, DescribeFont,
                                  FontImage};

}  // namespace

int RunFont(CliContext& ctx) {
    return RunRasterCommand(ctx, kFont);
}

}  // namespace wf::cli
