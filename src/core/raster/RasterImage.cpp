/*
 * Renders cels, views, fonts and cursors as palette-index images. IndexedImage is a row-major byte
 * grid: Filled creates one and Paste copies another into it, clipped at the edges. The single-cel
 * renderers scale by picking the nearest pixel. The sheet builders lay many cels out, record each
 * cell's index, position and size in RasterSheet.cells, and allocate the image only when its total
 * pixel count fits kMaxSheetPixels. A cel's transparent colour becomes kTransparentIndex except in
 * DisplayBitmap and glyph images.
 */
#include "core/raster/RasterImage.h"

#include <algorithm>

namespace wf {

IndexedImage IndexedImage::Filled(int width, int height, std::uint8_t index) {
    IndexedImage image;
    // Negative sizes become 0, which gives an empty pixel vector.
    image.width = std::max(width, 0);
    image.height = std::max(height, 0);
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, index);
    return image;
}

void IndexedImage::Paste(const IndexedImage& image, int left, int top) {
    // Pixels falling outside this image are dropped one by one, so a negative left or top is
    // allowed.
    for (int y = 0; y < image.height; ++y) {
        const int ty = top + y;
        if (ty < 0 || ty >= height) continue;
        for (int x = 0; x < image.width; ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= width) continue;
            pixels[static_cast<std::size_t>(ty) * width + tx] =
                image.pixels[static_cast<std::size_t>(y) * image.width + x];
        }
    }
}

namespace {

// The cel's index at (x, y): its colour, or kTransparentIndex for its transparent colour.
std::uint8_t ShownIndex(const Cel& cel, int x, int y) {
    const std::uint8_t p = cel.At(x, y);
    // The transparency test uses the full byte; only other values are masked to their low four
    // bits, so 0x1F shows as 15.
    return p == cel.transparent ? kTransparentIndex : static_cast<std::uint8_t>(p & 0x0F);
}

bool FitsSheet(long long width, long long height) {
    // Negative sizes never fit; the product is taken in 64 unsigned bits.
    return width >= 0 && height >= 0 &&
           static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) <=
               kMaxSheetPixels;
}

int ClampZoom(int zoom) {
    return std::clamp(zoom, 1, kMaxRasterZoom);
}

bool HasPixels(const Cel& cel) {
    return cel.width > 0 && cel.height > 0 &&
           cel.pixels.size() == static_cast<std::size_t>(cel.width) * cel.height;
}

// A glyph at a zoom with ink 0 and background 15, no transparency.
IndexedImage GlyphImage(const Cel& glyph, int zoom) {
    if (!HasPixels(glyph)) return {};
    // Every caller in this file passes either 1 or a zoom already clamped.
    IndexedImage image = IndexedImage::Filled(glyph.width * zoom, glyph.height * zoom, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.pixels[static_cast<std::size_t>(y) * image.width + x] =
                glyph.At(x / zoom, y / zoom) == kGlyphInk ? kGlyphInk : kGlyphBackground;
        }
    }
    return image;
}

}  // namespace

IndexedImage DisplayBitmap(const Cel& cel, int width, int height) {
    // Any area the cel doesn't cover stays kMaxRasterColour.
    IndexedImage image = IndexedImage::Filled(width, height, kMaxRasterColour);
    if (!HasPixels(cel)) return image;
    // This is the largest whole zoom that fits both sides, kept within 1 to 4: a 40 x 30 cel in a
    // 200 x 100 box gives min(5, 3) = 3. A cel larger than the box gets zoom 1 and is clipped by w
    // and h.
    const int zoom = std::clamp(std::min(width / cel.width, height / cel.height), 1, 4);
    const int w = std::min(image.width, cel.width * zoom);
    const int h = std::min(image.height, cel.height * zoom);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.pixels[static_cast<std::size_t>(y) * image.width + x] =
                cel.At(x / zoom, y / zoom) & 0x0F;
        }
    }
    return image;
}

IndexedImage CelImage(const Cel& cel, int zoom) {
    if (!HasPixels(cel)) return {};
    zoom = ClampZoom(zoom);
    IndexedImage image = IndexedImage::Filled(cel.width * zoom, cel.height * zoom, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.pixels[static_cast<std::size_t>(y) * image.width + x] =
                ShownIndex(cel, x / zoom, y / zoom);
        }
    }
    return image;
}

IndexedImage CelThumbnail(const Cel& cel, int boxWidth, int boxHeight) {
    IndexedImage image = IndexedImage::Filled(boxWidth, boxHeight, kTransparentIndex);
    if (!HasPixels(cel) || image.width == 0 || image.height == 0) return image;
    // Largest size of the cel's shape that fits the box, at least one pixel each way.
    int w = image.width;
    // The width is fitted first: a 40 x 20 cel in a 30 x 30 box gives 30 x 15, while a 10 x 40 cel
    // would need 120 rows, so it becomes 7 x 30 instead.
    int h = static_cast<int>(static_cast<long long>(cel.height) * w / cel.width);
    if (h > image.height) {
        h = image.height;
        w = static_cast<int>(static_cast<long long>(cel.width) * h / cel.height);
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    // The cel is centred, and the leftover margins stay kTransparentIndex.
    const int left = (image.width - w) / 2;
    const int top = (image.height - h) / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.pixels[static_cast<std::size_t>(top + y) * image.width + left + x] =
                ShownIndex(cel, x * cel.width / w, y * cel.height / h);
        }
    }
    return image;
}

RasterSheet ViewSheet(const ViewResource& view, int zoom) {
    zoom = ClampZoom(zoom);
    RasterSheet sheet;
    long long top = 0;
    long long width = 0;
    // Each loop becomes one row, with its cels left to right and kSheetGap * zoom between them.
    for (int l = 0; l < view.LoopCount(); ++l) {
        long long left = 0;
        int rowHeight = 0;
        for (int c = 0; c < view.CelCount(l); ++c) {
            const Cel& cel = *view.CelAt({l, c});
            // A cel without pixels gets a 0 x 0 cell but still takes a gap.
            const int w = HasPixels(cel) ? cel.width * zoom : 0;
            const int h = HasPixels(cel) ? cel.height * zoom : 0;
            sheet.cells.push_back({{l, c}, static_cast<int>(left), static_cast<int>(top), w, h});
            left += w + kSheetGap * zoom;
            rowHeight = std::max(rowHeight, h);
        }
        // Drops the trailing gap; an empty loop gives a negative value, which the max ignores.
        width = std::max(width, left - kSheetGap * zoom);
        top += rowHeight + kSheetGap * zoom;
    }
    const long long height = std::max(top - kSheetGap * zoom, 0LL);
    // When too large, the layout is still returned, with an empty image.
    if (!FitsSheet(width, height)) return sheet;
    sheet.image =
        IndexedImage::Filled(static_cast<int>(width), static_cast<int>(height), kTransparentIndex);
    for (const SheetCell& cell : sheet.cells) {
        sheet.image.Paste(CelImage(*view.CelAt(cell.index), zoom), cell.left, cell.top);
    }
    return sheet;
}

RasterSheet FontSheet(const FontResource& font, int zoom) {
    zoom = ClampZoom(zoom);
    RasterSheet sheet;
    int cellWidth = 1;
    int cellHeight = 1;
    for (const Cel& g : font.glyphs) {
        cellWidth = std::max(cellWidth, g.width);
        cellHeight = std::max(cellHeight, g.height);
    }
    const int count = font.LoopCount();
    // A grid of kFontSheetColumns columns in which every cell is sized to the largest glyph.
    const int columns = std::min(count, kFontSheetColumns);
    const int rows = (count + kFontSheetColumns - 1) / kFontSheetColumns;
    const int pitchX = (cellWidth + kSheetGap) * zoom;
    const int pitchY = (cellHeight + kSheetGap) * zoom;
    const long long width = std::max(1LL * columns * pitchX - kSheetGap * zoom, 0LL);
    // Width and height are the columns or rows times the pitch, less one trailing gap; a font with
    // no glyphs gives 0 x 0.
    const long long height = std::max(1LL * rows * pitchY - kSheetGap * zoom, 0LL);
    const bool drawn = FitsSheet(width, height);
    if (drawn) {
        sheet.image = IndexedImage::Filled(static_cast<int>(width), static_cast<int>(height),
                                           kTransparentIndex);
    }
    for (int i = 0; i < count; ++i) {
        const Cel& glyph = font.glyphs[static_cast<std::size_t>(i)];
        const int left = (i % kFontSheetColumns) * pitchX;
        const int top = (i / kFontSheetColumns) * pitchY;
        const bool shown = HasPixels(glyph);
        sheet.cells.push_back(
            {{i, 0}, left, top, shown ? glyph.width * zoom : 0, shown ? glyph.height * zoom : 0});
        // When the sheet is too large, the cells are still recorded and nothing is drawn.
        if (drawn) sheet.image.Paste(GlyphImage(glyph, zoom), left, top);
    }
    return sheet;
}

IndexedImage FontTextImage(const FontResource& font, std::string_view text) {
    // Keeps lines at least one row tall.
    const int lineHeight = std::max(font.lineHeight, 1);
    auto glyphOf = [&](char ch) -> const Cel* {
        const auto code = static_cast<unsigned char>(ch);
        // The cast makes bytes 128 to 255 index glyphs; codes past the font's count are skipped
        // and add no width.
        return code < font.glyphs.size() ? &font.glyphs[code] : nullptr;
    };
    // The first pass measures the widest line and counts the lines; the second pass draws.
    int width = 0;
    int lines = 1;
    int x = 0;
    for (char ch : text) {
        if (ch == '\n') {
            ++lines;
            x = 0;
        } else if (const Cel* g = glyphOf(ch)) {
            x += g->width;
            width = std::max(width, x);
        }
    }
    // Empty text gives an image 0 wide and one line tall.
    IndexedImage image = IndexedImage::Filled(width, lines * lineHeight, kGlyphBackground);
    int top = 0;
    x = 0;
    for (char ch : text) {
        if (ch == '\n') {
            top += lineHeight;
            x = 0;
        } else if (const Cel* g = glyphOf(ch)) {
            // Glyphs are drawn from the top of their line; one shorter than the line height leaves
            // background below it.
            IndexedImage glyph = GlyphImage(*g, 1);
            // Rows below the line belong to no line: cut them off.
            glyph.height = std::min(glyph.height, lineHeight);
            // Because the pixels are row-major, shrinking the vector keeps the first rows intact.
            glyph.pixels.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
            image.Paste(glyph, x, top);
            x += g->width;
        }
    }
    return image;
}

IndexedImage CursorImage(const CursorResource& cursor, int zoom) {
    // A cursor renders like any cel, its transparent colour shown as kTransparentIndex.
    return CelImage(cursor.cel, zoom);
}

}  // namespace wf
