// Reading pic bytes into commands.

#include <algorithm>
#include <cstdio>

#include "core/base/ByteReader.h"
#include "core/pic/PicCoordinates.h"
#include "core/pic/PicOpcodes.h"
#include "core/pic/PicResource.h"
#include "core/resources/ResourceBlob.h"

namespace wf {
namespace {

// Bytes read by EmbeddedBitmap before the pixel data: one skipped, x, y, the total word, width,
// height, two skipped, the transparent colour and one more skipped.
constexpr std::size_t kBitmapHeaderSize = 13;
// Bytes of a full palette block skipped before its 256 entries.
constexpr std::size_t kFullPaletteSkip = 260;
constexpr std::size_t kSkippedPaletteBlock = 41;

// Relative steps wrap like the interpreter's 16-bit coordinates.
std::int16_t Wrap(int v) {
    // Casting through uint16_t wraps out-of-range sums, so 32767 + 1 becomes -32768.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
}

// Walks the bytes once, appending commands straight into the PicResource's list. pen_ is reader
// state only: kOpSetPattern changes it and later pen opcodes stamp it into their commands.
class PicReader {
  public:
    PicReader(std::span<const std::uint8_t> bytes, PicResource& pic)
        : r_(bytes), pic_(pic), out_(pic.commands) {}

    // The loop runs until kOpEnd sets end_; running out of bytes first is an error, so a stream
    // with no 0xFF always fails.
    Result Run() {
        while (!end_) {
            if (r_.AtEnd())
                return Result::Fail(kPicUnexpectedData,
                                    "The pic data ends before its end marker (0xFF)");
            const std::uint8_t op = r_.Byte();
            // Operand bytes left over from a truncated group end up here and are dropped one by
            // one.
            if (op < kPicFirstOpcode) continue;  // not an opcode: skipped
            // is256Colour is set by Load before the reader runs and picks one dispatch table for
            // the whole stream.
            const ResultCode rc = pic_.is256Colour ? Dispatch256(op) : Dispatch16(op);
            if (Failed(rc)) {
                char text[96];
                std::snprintf(text, sizeof text,
                              "The pic data ends inside the operands of opcode 0x%02X", op);
                return Result::Fail(rc, text);
            }
        }
        return Result::Success();
    }

  private:
    // True when an operand group can start: a byte remains and it is not an opcode.
    bool MoreOperands() const { return !r_.AtEnd() && r_.PeekAt(r_.Position()) < kPicFirstOpcode; }

    void Add(PicCommand c) { out_.push_back(std::move(c)); }

    // Fails without consuming anything when fewer than three bytes remain.
    bool ReadAbsolute(int& x, int& y) {
        if (!r_.Has(3)) return false;
        const std::uint8_t b0 = r_.Byte(), b1 = r_.Byte(), b2 = r_.Byte();
        DecodeAbsolute(b0, b1, b2, x, y);
        return true;
    }

    // A texture byte, present only while the pen is textured.
    bool ReadTexture(std::uint8_t& texture) {
        // Without a textured pen no byte is read and the texture is 0. When one is read its low
        // bit is dropped, so 0x2B gives 21.
        texture = 0;
        if (!pen_.textured) return true;
        if (!r_.Has(1)) return false;
        texture = static_cast<std::uint8_t>(r_.Byte() >> 1);
        return true;
    }

    void AddPen(int x, int y, std::uint8_t texture) {
        PicCommand c = PicCommand::MakePen(x, y, pen_, texture);
        Add(std::move(c));
    }

    void AddLine(int x1, int y1, int x2, int y2) {
        Add(PicCommand::MakeLine(Wrap(x1), Wrap(y1), Wrap(x2), Wrap(y2)));
    }

    // The first point must be complete or the opcode fails; each later group draws a line from the
    // previous point, so a lone point adds no line. A truncated later group just ends the run.
    ResultCode Lines(EncodingKind form) {
        int x, y;
        if (!ReadAbsolute(x, y)) return kPicUnexpectedData;
        while (MoreOperands()) {
            int nx, ny;
            if (form == EncodingKind::Absolute) {
                if (!ReadAbsolute(nx, ny)) break;
            } else if (form == EncodingKind::Medium) {
                if (!r_.Has(2)) break;
                const std::uint8_t yb = r_.Byte(), xb = r_.Byte();
                int dx, dy;
                DecodeMedium(yb, xb, dx, dy);
                nx = Wrap(x + dx);
                ny = Wrap(y + dy);
            } else {
                int dx, dy;
                // MoreOperands has already ensured the one byte a short step needs.
                DecodeShort(r_.Byte(), dx, dy);
                nx = Wrap(x + dx);
                ny = Wrap(y + dy);
            }
            AddLine(x, y, nx, ny);
            x = nx;
            y = ny;
        }
        return kOk;
    }

    // Short and medium runs start with a texture and absolute point that draw a pen; the absolute
    // form has no such first group and begins from (0, 0). Relative steps accumulate in x and y.
    ResultCode Patterns(EncodingKind form) {
        std::uint8_t texture = 0;
        int x = 0, y = 0;
        if (form != EncodingKind::Absolute) {
            if (!ReadTexture(texture) || !ReadAbsolute(x, y)) return kPicUnexpectedData;
            AddPen(x, y, texture);
        }
        while (MoreOperands()) {
            const std::size_t groupStart = r_.Position();
            if (!ReadTexture(texture)) break;
            if (form == EncodingKind::Absolute) {
                if (!ReadAbsolute(x, y)) {
                    // Rewinds to the group's start so a partial group is not drawn; Run then drops
                    // its bytes as operands.
                    r_.Seek(groupStart);
                    break;
                }
            } else if (form == EncodingKind::Medium) {
                if (!r_.Has(2)) {
                    r_.Seek(groupStart);
                    break;
                }
                const std::uint8_t yb = r_.Byte(), xb = r_.Byte();
                int dx, dy;
                DecodeMedium(yb, xb, dx, dy);
                x = Wrap(x + dx);
                y = Wrap(y + dy);
            } else {
                if (!r_.Has(1)) {
                    r_.Seek(groupStart);
                    break;
                }
                int dx, dy;
                DecodeShort(r_.Byte(), dx, dy);
                x = Wrap(x + dx);
                y = Wrap(y + dy);
            }
            AddPen(x, y, texture);
        }
        return kOk;
    }

    // One fill per complete absolute point; a truncated point ends the run without an error.
    ResultCode Fills() {
        while (MoreOperands()) {
            int x, y;
            if (!ReadAbsolute(x, y)) break;
            Add(PicCommand::MakeFill(x, y));
        }
        return kOk;
    }

    ResultCode Dispatch16(std::uint8_t op) {
        switch (op) {
            case kOpSetColour: {
                if (!r_.Has(1)) return kPicUnexpectedData;
                // A byte of 85 gives palette 2, index 5.
                const std::uint8_t c = r_.Byte();
                // Codes 40..159 select palette c / 40; higher codes select nothing.
                if (c < kPicPaletteCount * kPicPaletteSize)
                    Add(PicCommand::MakeSetVisual(c / kPicPaletteSize, c % kPicPaletteSize));
                return kOk;
            }
            case kOpDisableVisual:
                Add(PicCommand::MakeDisableVisual());
                return kOk;
            case kOpSetPriority:
                if (!r_.Has(1)) return kPicUnexpectedData;
                Add(PicCommand::MakeSetPriority(r_.Byte() & 0x0F));
                return kOk;
            case kOpDisablePriority:
                Add(PicCommand::MakeDisablePriority());
                return kOk;
            case kOpShortPatterns:
                return Patterns(EncodingKind::Short);
            case kOpMediumLines:
                return Lines(EncodingKind::Medium);
            case kOpLongLines:
                return Lines(EncodingKind::Absolute);
            case kOpShortLines:
                return Lines(EncodingKind::Short);
            case kOpFill:
                return Fills();
            case kOpSetPattern:
                if (!r_.Has(1)) return kPicUnexpectedData;
                // Adds no command; it only changes the style of the pen commands read after it.
                pen_ = PenStyle::FromPattern(r_.Byte() & kPenPatternMask);
                return kOk;
            case kOpAbsolutePatterns:
                return Patterns(EncodingKind::Absolute);
            case kOpSetControl:
                if (!r_.Has(1)) return kPicUnexpectedData;
                Add(PicCommand::MakeSetControl(r_.Byte()));
                return kOk;
            case kOpDisableControl:
                Add(PicCommand::MakeDisableControl());
                return kOk;
            case kOpMediumPatterns:
                return Patterns(EncodingKind::Medium);
            case kOpExtended:
                return Extended16();
            // Bytes after the end marker are never read.
            case kOpEnd:
                end_ = true;
                return kOk;
            default:
                return kOk;
        }
    }

    // The sub-opcode byte itself is mandatory; its operands are checked case by case.
    ResultCode Extended16() {
        if (!r_.Has(1)) return kPicUnexpectedData;
        switch (r_.Byte()) {
            case kExtPaletteEntries:
                // An index whose palette is out of range is ignored, but its colour byte is still
                // consumed.
                while (MoreOperands()) {
                    const std::uint8_t p = r_.Byte();
                    if (!r_.Has(1)) break;  // a lone trailing index byte
                    const std::uint8_t colour = r_.Byte();
                    if (p / kPicPaletteSize < kPicPaletteCount)
                        Add(PicCommand::MakeSetPaletteEntry(p / kPicPaletteSize,
                                                            p % kPicPaletteSize, colour));
                }
                return kOk;
            // The colour bytes are taken as data even at 0xF0 or above, and a short stream pads
            // the palette with zeros rather than failing. An out-of-range palette number still
            // consumes its colours.
            case kExtPalette: {
                if (!r_.Has(1)) return kPicUnexpectedData;
                const std::uint8_t palette = r_.Byte();
                std::vector<std::uint8_t> colours(kPicPaletteSize, 0);
                const std::size_t n = std::min<std::size_t>(r_.Remaining(), kPicPaletteSize);
                for (std::size_t i = 0; i < n; ++i) colours[i] = r_.Byte();
                if (palette < kPicPaletteCount)
                    Add(PicCommand::MakeSetPalette(palette, std::move(colours)));
                return kOk;
            }
            case kExtSkip41:
                // Clamped to what remains, so a truncated block is not an error.
                r_.Skip(std::min(r_.Remaining(), kSkippedPaletteBlock));
                return kOk;
            case kExtSkip1:
            case kExtSkip1Too:
                r_.Skip(std::min<std::size_t>(r_.Remaining(), 1));
                return kOk;
            default:
                return kOk;  // 4, 6 and unknown sub-opcodes take no operand
        }
    }

    // kOpSetPattern also falls to the default here, so pen_ never changes in this form.
    ResultCode Dispatch256(std::uint8_t op) {
        switch (op) {
            case kOpSetColour:
                if (!r_.Has(1)) return kPicUnexpectedData;
                Add(PicCommand::MakeSetVisualByte(r_.Byte()));
                return kOk;
            case kOpDisableVisual:
            case kOpSetPriority:
            case kOpDisablePriority:
            case kOpMediumLines:
            case kOpLongLines:
            case kOpShortLines:
            case kOpFill:
            case kOpSetControl:
            case kOpDisableControl:
            case kOpEnd:
                return Dispatch16(op);
            case kOpExtended:
                return Extended256();
            default:
                return kOk;  // pattern opcodes are not understood in this form
        }
    }

    ResultCode Extended256() {
        if (!r_.Has(1)) return kPicUnexpectedData;
        switch (r_.Byte()) {
            case kExt256Bitmap:
                return EmbeddedBitmap();
            case kExt256FullPalette: {
                // Each entry is a flag byte, which is dropped, then red, green and blue, stored as
                // blue, green, red. The fourth payload byte of each entry keeps the zero from
                // resize.
                if (!r_.Has(kFullPaletteSkip + kFullPaletteSize)) return kPicUnexpectedData;
                r_.Skip(kFullPaletteSkip);
                PicCommand c;
                c.kind = PicCommandKind::SetFullPalette;
                c.payload.resize(kFullPaletteSize);
                for (int i = 0; i < 256; ++i) {
                    r_.Byte();  // flag
                    const std::uint8_t red = r_.Byte(), green = r_.Byte(), blue = r_.Byte();
                    c.payload[i * 4 + 0] = blue;
                    c.payload[i * 4 + 1] = green;
                    c.payload[i * 4 + 2] = red;
                }
                Add(std::move(c));
                return kOk;
            }
            case kExt256PriorityBars: {
                if (!r_.Has(kPriorityBarsSize)) return kPicUnexpectedData;
                PicCommand c;
                c.kind = PicCommandKind::SetPriorityBars;
                for (int i = 0; i < kPriorityBarsSize; ++i) c.payload.push_back(r_.Byte());
                Add(std::move(c));
                return kOk;
            }
            default:
                return kOk;
        }
    }

    // The total word includes 8 header bytes, so the data size is total - 8, clamped to what
    // remains. dataEnd is fixed before decoding and the reader always seeks there, so a damaged
    // run still leaves the stream after the bitmap.
    ResultCode EmbeddedBitmap() {
        if (!r_.Has(kBitmapHeaderSize)) return kPicUnexpectedData;
        PicCommand c;
        c.kind = PicCommandKind::Bitmap;
        r_.Byte();
        c.x = r_.Byte();
        c.y = r_.Byte();
        const std::uint16_t total = r_.Word();
        c.width = r_.Word();
        c.height = r_.Word();
        r_.Skip(2);
        c.colour = r_.Byte();
        r_.Byte();
        const std::size_t dataSize =
            std::min<std::size_t>(total >= 8 ? total - 8u : 0u, r_.Remaining());
        const std::size_t dataEnd = r_.Position() + dataSize;
        // A bitmap larger than the picture keeps an empty payload but is still added.
        if (c.width <= kPicWidth && c.height <= kPicHeight) {
            // Rows are padded to a multiple of four, so width 13 gives stride 16.
            const std::size_t stride = (c.width + 3u) & ~3u;
            c.payload.assign(stride * c.height, 0);
            DecodeBitmap(dataEnd, c.colour, c.payload);
        }
        r_.Seek(dataEnd);
        Add(std::move(c));
        return kOk;
    }

    // Run-length bitmap data: repeats, transparent runs and literal runs.
    void DecodeBitmap(std::size_t dataEnd, std::uint8_t transparent,
                      std::vector<std::uint8_t>& pixels) {
        // Pixels are written as one flat sequence that also fills the padding columns. A top-bits
        // 10 byte repeats the next byte (0x85: five copies); 11 writes transparent pixels (0xC3:
        // three); anything else is a literal run of its low seven bits (0x12: 18 bytes). Any run
        // that would overflow the payload or the data stops decoding, and unfilled pixels stay 0.
        std::size_t out = 0;
        while (r_.Position() < dataEnd) {
            const std::uint8_t k = r_.Byte();
            std::size_t n;
            if ((k & 0xC0) == 0x80) {
                n = k & 0x3F;
                if (r_.Position() >= dataEnd || out + n > pixels.size()) return;
                const std::uint8_t v = r_.Byte();
                std::fill_n(pixels.begin() + out, n, v);
            } else if ((k & 0xC0) == 0xC0) {
                n = k & 0x3F;
                if (out + n > pixels.size()) return;
                std::fill_n(pixels.begin() + out, n, transparent);
            } else {
                n = k & 0x7F;
                if (out + n > pixels.size() || dataEnd - r_.Position() < n) return;
                for (std::size_t i = 0; i < n; ++i) pixels[out + i] = r_.Byte();
            }
            out += n;
        }
    }

    ByteReader r_;
    PicResource& pic_;
    // Refers to pic.commands, so commands appear in the resource as they are read.
    std::vector<PicCommand>& out_;
    PenStyle pen_{};
    bool end_ = false;
};

}  // namespace

// The form is chosen from the first two bytes alone (kOpExtended then kExt256FullPalette). New
// commands are appended after any already in the list, which is not cleared.
Result PicResource::Load(std::span<const std::uint8_t> bytes) {
    is256Colour = bytes.size() >= 2 && bytes[0] == kOpExtended && bytes[1] == kExt256FullPalette;
    commands.reserve(commands.size() + bytes.size() / 2);
    return PicReader(bytes, *this).Run();
}

// Copies the blob's identity before parsing, so it is set even when the data fails to load.
Result PicResource::Load(const ResourceBlob& blob) {
    number = blob.number;
    package = blob.package;
    name = blob.name;
    return Load(std::span<const std::uint8_t>(blob.data));
}

}  // namespace wf
