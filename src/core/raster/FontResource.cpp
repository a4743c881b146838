/*
 * Reads, edits and writes font resources in which each glyph is one loop holding one cel. The
 * setters find a glyph through MutableGlyph and pass values through GlyphPixel, so only ink 0 and
 * background 15 are stored. LoadFont reads the header, the offset table and the 1-bit rows while
 * charging a byte budget, and it assigns the result only when everything succeeds. WriteFont
 * writes the header and an offset table of zeros, patches each offset as the glyph is appended,
 * and checks the total size before anything reaches the output.
 */
#include "core/raster/FontResource.h"

#include <algorithm>
#include <string>

#include "core/base/ByteReader.h"
#include "core/resources/ResourceSizeCheck.h"

namespace wf {

namespace {

// An extra charge per glyph on top of its pixel count, so even a 0 x 0 glyph uses 64 bytes of the
// budget.
constexpr std::size_t kGlyphOverhead = 64;

std::uint8_t GlyphPixel(std::uint8_t value) {
    return value == kGlyphInk ? kGlyphInk : kGlyphBackground;
}

// Rounds up to whole bytes: width 9 needs 2 bytes and width 0 needs none.
std::size_t RowBytes(int width) {
    return (static_cast<std::size_t>(width) + 7) / 8;
}

}  // namespace

Cel FontResource::BlankGlyph(int width, int height) {
    return Cel::Filled(width, height, kGlyphBackground, kGlyphBackground);
}

FontResource FontResource::New() {
    FontResource font;
    // All 128 characters start as copies of the same 6 x 8 blank glyph.
    font.glyphs.assign(kNewFontCharacters, BlankGlyph(6, 8));
    font.lineHeight = 8;
    return font;
}

void FontResource::SetLineHeight(int height) {
    lineHeight = std::clamp(height, 1, kMaxLineHeight);
}

const Cel* FontResource::CelAt(CelIndex index) const {
    // Character i is loop i with cel 0; any other cel index yields null.
    if (index.cel != 0 || index.loop < 0 || index.loop >= LoopCount()) return nullptr;
    return &glyphs[static_cast<std::size_t>(index.loop)];
}

Result FontResource::SetPixels(CelIndex index, std::span<const std::uint8_t> pixels) {
    Cel* glyph = MutableGlyph(index);
    if (!glyph) return Result::Fail(kInvalidArg, "There is no such character.");
    if (pixels.size() != glyph->pixels.size()) {
        return Result::Fail(kInvalidArg, "The pixels don't match the character's size.");
    }
    std::transform(pixels.begin(), pixels.end(), glyph->pixels.begin(), GlyphPixel);
    return {};
}

Result FontResource::SetSize(CelIndex index, int width, int height, SizeRule rule,
                             std::optional<std::uint8_t> fill, bool newBuffer) {
    Cel* glyph = MutableGlyph(index);
    if (!glyph) return Result::Fail(kInvalidArg, "There is no such character.");
    // Out-of-range sizes are clamped rather than refused: 0 becomes 1 and 300 becomes 255.
    width = std::clamp(width, 1, kMaxGlyphSize);
    height = std::clamp(height, 1, kMaxGlyphSize);
    // The same size is a no-op unless newBuffer asks for fresh pixels.
    if (width == glyph->width && height == glyph->height && !newBuffer) return {};
    // With no fill the new area is ink; any fill other than 0, such as 7, becomes background.
    ResizeCel(*glyph, width, height, rule, GlyphPixel(fill.value_or(kGlyphInk)));
    return {};
}

Result FontResource::SetPlacement(CelIndex, int, int) {
    return Result::Fail(kInvalidArg, "Font characters have no placement.");
}

Result FontResource::SetTransparentColour(CelIndex, int) {
    return Result::Fail(kInvalidArg, "Font characters have no transparent colour.");
}

Result FontResource::Load(const ResourceBlob& blob) {
    return LoadFont(blob, *this);
}

Result FontResource::Write(ByteStream& out) const {
    return WriteFont(*this, out);
}

Result LoadFont(std::span<const std::uint8_t> data, FontResource& out) {
    ByteReader r(data);
    r.Word();  // always 0; not used
    const std::uint16_t count = r.Word();
    const std::uint16_t lineHeight = r.Word();
    // Each of the three header words must have been there, so fewer than 6 bytes fail here.
    if (r.Failed()) {
        return Result::Fail(kInvalidData, "The font's header needs 6 bytes; the data holds " +
                                              std::to_string(data.size()) + ".");
    }
    // Checking the whole table first means the per-glyph Word calls in the loop below can't run
    // past it.
    if (!r.Has(std::size_t{count} * 2)) {
        return Result::Fail(kInvalidData, "The font's table of " + std::to_string(count) +
                                              " characters runs past the end of the data.");
    }
    FontResource font;
    // The stored height is clamped: 0 becomes 1 and 300 becomes 128.
    font.SetLineHeight(lineHeight);
    font.glyphs.reserve(count);
    std::size_t budget = kMaxDecodedRasterBytes;
    for (std::size_t i = 0; i < count; ++i) {
        // Each glyph is read by its own reader positioned at the offset from the table, counted
        // from the start of the data.
        ByteReader g(data, r.Word());
        const int width = g.Byte();
        const int height = g.Byte();
        const std::size_t rowBytes = RowBytes(width);
        // For example, a 10 x 12 glyph needs 2 * 12 = 24 bytes after its two size bytes.
        if (g.Failed() || !g.Has(rowBytes * static_cast<std::size_t>(height))) {
            return Result::Fail(
                kInvalidData, "Character " + std::to_string(i) + " runs past the end of the data.");
        }
        // For example, an 8 x 8 glyph costs 64 + 64 = 128.
        const std::size_t cost = static_cast<std::size_t>(width) * height + kGlyphOverhead;
        if (cost > budget) {
            return Result::Fail(kInvalidData, "The font's characters would take more than " +
                                                  std::to_string(kMaxDecodedRasterBytes >> 20) +
                                                  " MB to decode.");
        }
        budget -= cost;
        Cel glyph = FontResource::BlankGlyph(width, height);
        for (int y = 0; y < height; ++y) {
            // Pixels are peeked relative to the start of the row, and Skip then advances by a
            // whole row, padding bits included.
            const std::size_t row = g.Position();
            for (int x = 0; x < width; ++x) {
                const std::uint8_t bits = g.PeekAt(row + static_cast<std::size_t>(x / 8));
                // Bit 7 is the leftmost pixel: x = 9 tests byte 1 against 0x40.
                if (bits & (0x80 >> (x % 8))) glyph.At(x, y) = kGlyphInk;
            }
            g.Skip(rowBytes);
        }
        font.glyphs.push_back(std::move(glyph));
    }
    // This is the only place `out` is assigned, so every failure above leaves it unchanged.
    out = std::move(font);
    return Result::Success();
}

Result LoadFont(const ResourceBlob& blob, FontResource& out) {
    if (Result r = LoadFont(blob.data, out); !r) return NameReadFailure(r, "Font", blob.number);
    out.number = blob.number;
    out.package = blob.package;
    return Result::Success();
}

Result WriteFont(const FontResource& font, ByteStream& out) {
    // The count must fit the header's 16-bit word.
    if (font.glyphs.size() > 0xFFFF) {
        return Result::Fail(kInvalidArg, "A font can't hold more than 65535 characters.");
    }
    ByteStream bytes;
    bytes.WriteWord(0);
    bytes.WriteWord(static_cast<std::uint16_t>(font.glyphs.size()));
    // lineHeight is a public field, so it is clamped again here.
    bytes.WriteWord(static_cast<std::uint16_t>(std::clamp(font.lineHeight, 1, kMaxLineHeight)));
    const std::size_t table = bytes.Size();
    // Placeholder offsets, patched as each glyph is written.
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) bytes.WriteWord(0);
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        const Cel& glyph = font.glyphs[i];
        // Negative or oversized sizes, or a pixel count that doesn't match the size, are all
        // refused with the same message.
        if (glyph.width < 0 || glyph.height < 0 || glyph.width > kMaxGlyphSize ||
            glyph.height > kMaxGlyphSize ||
            glyph.pixels.size() != static_cast<std::size_t>(glyph.width) * glyph.height) {
            return Result::Fail(kInvalidArg, "A character is bigger than 255 x 255 pixels.");
        }
        if (bytes.Size() > 0xFFFF) break;  // refused by the size check below
        // A glyph's offset is the byte count so far: the first glyph of a 128-character font lands
        // at 6 + 256 = 262.
        bytes.PatchWord(table + 2 * i, static_cast<std::uint16_t>(bytes.Size()));
        bytes.WriteByte(static_cast<std::uint8_t>(glyph.width));
        bytes.WriteByte(static_cast<std::uint8_t>(glyph.height));
        const std::size_t rowBytes = RowBytes(glyph.width);
        for (int y = 0; y < glyph.height; ++y) {
            // A fresh zeroed row keeps the padding bits past the width clear.
            std::vector<std::uint8_t> row(rowBytes, 0);
            for (int x = 0; x < glyph.width; ++x) {
                if (glyph.At(x, y) == kGlyphInk) {
                    row[static_cast<std::size_t>(x / 8)] |=
                        static_cast<std::uint8_t>(0x80 >> (x % 8));
                }
            }
            bytes.WriteBytes(row);
        }
    }
    // Because the bytes are built in a separate stream, nothing is appended to `out` when the size
    // check fails.
    if (Result size = CheckResourceSize(bytes.Size()); !size)
        return Result::Fail(kInvalidArg, size.Text());
    out.WriteBytes(bytes.Bytes());
    return {};
}

}  // namespace wf
