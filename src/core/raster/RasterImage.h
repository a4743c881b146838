#pragma once
// Images of raster resources for the editor, the resource lists and the command-line tool:
// 8-bit colour-index images in the raster palette (RasterPalette), where the extra index
// kTransparentIndex marks pixels that show nothing (a cel's transparent colour, the gaps of a
// sheet). A Qt front end shows them as Indexed8 images with RasterPalette plus one fully
// transparent entry.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/raster/Cel.h"
#include "core/raster/CursorResource.h"
#include "core/raster/FontResource.h"
#include "core/raster/ViewResource.h"

namespace wf {

/// Index of a pixel that shows nothing; indexes 0..15 are RasterPalette colours.
inline constexpr std::uint8_t kTransparentIndex = 16;
/// Pixels between neighbouring cels of a sheet (before zooming).
inline constexpr int kSheetGap = 2;
/// Glyphs in one row of a font sheet.
inline constexpr int kFontSheetColumns = 16;
/// Largest sheet image made; a damaged resource whose sheet would be larger gets an empty
/// image (its cells are still laid out).
inline constexpr std::size_t kMaxSheetPixels = std::size_t{16} << 20;
/// Largest zoom the images are made at; larger zooms are taken as this.
inline constexpr int kMaxRasterZoom = 16;
/// Text the font preview draws.
inline constexpr std::string_view kFontPreviewSample =
    "!@#$%^&*()_+0123456789-=~`ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz{}|[]\\:\";'"
    "<>?,./";

/// A colour-index image, row after row from the top.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  ///< width * height indexes, 0..15 or kTransparentIndex

    /// An image of the given size filled with one index.
    static IndexedImage Filled(int width, int height, std::uint8_t index);
    /// Copies another image in at (left, top), clipped; transparent pixels are copied too.
    void Paste(const IndexedImage& image, int left, int top);
    friend bool operator==(const IndexedImage&, const IndexedImage&) = default;
};

/// Where one cel sits on a sheet, in sheet pixels (after zooming).
struct SheetCell {
    CelIndex index;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/// A sheet of many cels and where each one is.
struct RasterSheet {
    IndexedImage image;
    std::vector<SheetCell> cells;
};

/// The editor's display bitmap of a cel: the requested size, the cel zoomed by
/// min(width / cel width, height / cel height) kept in 1..4 from the top-left, and colour 15
/// wherever the cel does not reach. No pixel is transparent.
IndexedImage DisplayBitmap(const Cel& cel, int width, int height);

/// A cel at an integer zoom (at least 1), its transparent colour shown as kTransparentIndex.
IndexedImage CelImage(const Cel& cel, int zoom = 1);

/// A cel fitted into a box: scaled by nearest neighbour to the largest size that keeps its
/// shape and fits (smaller or larger than the cel), centred, the rest transparent. Used for
/// list thumbnails and small object icons.
IndexedImage CelThumbnail(const Cel& cel, int boxWidth, int boxHeight);

/// Every loop of a view as one row of its cels left to right (mirrored loops as they are
/// drawn), kSheetGap pixels apart, at an integer zoom. The image is empty when it would exceed
/// kMaxSheetPixels (zoom at most kMaxRasterZoom).
RasterSheet ViewSheet(const ViewResource& view, int zoom = 1);

/// Every glyph of a font in rows of kFontSheetColumns, each in a cell as large as the largest
/// glyph, ink as colour 0 on background 15, at an integer zoom. The image is empty when it
/// would exceed kMaxSheetPixels (zoom at most kMaxRasterZoom).
RasterSheet FontSheet(const FontResource& font, int zoom = 1);

/// A line of text drawn with a font as the interpreter places glyphs (each character's glyph
/// after the previous one's width, new lines a line height lower): ink 0 on background 15.
/// Characters without a glyph are skipped.
IndexedImage FontTextImage(const FontResource& font, std::string_view text);

/// The cursor at an integer zoom, its transparent pixels shown as kTransparentIndex.
IndexedImage CursorImage(const CursorResource& cursor, int zoom = 1);

}  // namespace wf
