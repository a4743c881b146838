/*
 * Converts command lists to and from the 20-byte clipboard records, driven by each kind's
 * clipboard layout in the kind table. Bytes 0..3 hold the kind number, low byte first; each layout
 * field sits at its offset, coordinates taking two bytes and every other field one. Encoding
 * writes a record for each kind that has a layout and appends 40 colour bytes where the layout
 * says a palette follows. Decoding reads the same shape back, bringing fields into range through
 * KeepField and dropping records that cannot be held.
 */
#include "core/pic/PicClipboard.h"

#include "core/base/ByteReader.h"
#include "core/base/ByteStream.h"
#include "core/pic/PicCommandKinds.h"

namespace wf {
namespace {

// Only these four fields take two bytes in a record; they are written low byte first and read back
// as signed 16-bit values.
bool IsCoordinate(PicField f) {
    return f == PicField::X || f == PicField::Y || f == PicField::X2 || f == PicField::Y2;
}

// Brings a field read from outside into the range the model holds; false when the record must
// be dropped instead.
bool KeepField(PicField f, int& v) {
    switch (f) {
        case PicField::Size:
            // Masking keeps the low bits, so a pasted texture of 200 becomes 200 & 127 = 72;
            // palette and entry numbers are rejected instead of wrapped.
            v &= kPenMaxSize;
            return true;
        case PicField::Texture:
            v &= kTextureCount - 1;
            return true;
        case PicField::Flags:
            v &= kPenRectangle | kPenTextured;
            return true;
        case PicField::Palette:
            return v < kPicPaletteCount;
        case PicField::Index:
            return v < kPicPaletteSize;
        default:
            return true;
    }
}

}  // namespace

std::vector<std::uint8_t> EncodePicClipboard(std::span<const PicCommand> commands) {
    ByteStream out;
    for (const PicCommand& c : commands) {
        const PicCommandKindInfo* info = KindInfo(c.kind);
        if (info == nullptr || !info->clipboard.present) continue;  // no record layout
        std::uint8_t record[kPicClipboardRecordSize] = {};
        const auto kind = static_cast<std::uint32_t>(c.kind);
        // The kind goes in low byte first, so SetPalette (kind 9) writes 09 00 00 00.
        for (int i = 0; i < 4; ++i) record[i] = static_cast<std::uint8_t>(kind >> (8 * i));
        for (const PicClipField& f : info->clipboard.fields) {
            if (f.field == PicField::None) continue;
            const int v = GetField(c, f.field);
            // Non-coordinate fields keep only their low byte.
            record[f.offset] = static_cast<std::uint8_t>(v & 0xFF);
            if (IsCoordinate(f.field)) record[f.offset + 1] = static_cast<std::uint8_t>(v >> 8);
        }
        out.WriteBytes(record);
        if (info->clipboard.paletteFollows) {
            std::uint8_t colours[kPicPaletteSize] = {};
            // A payload shorter than 40 bytes is padded with zeros and a longer one is cut at 40,
            // so the colour block always has exactly 40 bytes.
            for (std::size_t i = 0; i < c.payload.size() && i < kPicPaletteSize; ++i)
                colours[i] = c.payload[i];
            out.WriteBytes(colours);
        }
    }
    return out.Take();
}

std::vector<PicCommand> DecodePicClipboard(std::span<const std::uint8_t> bytes) {
    std::vector<PicCommand> list;
    ByteReader r(bytes);
    while (r.Has(kPicClipboardRecordSize)) {
        const std::size_t at = r.Position();
        const std::uint32_t kind = r.Dword();
        // The reader jumps to the end of the record at once; fields are then read at absolute
        // offsets from `at`, so the reader already stands at the colour bytes or at the next
        // record.
        r.Seek(at + kPicClipboardRecordSize);
        // The number is checked before it is cast to the enum, so a kind number that is too large
        // is skipped like a kind without a layout.
        const PicCommandKindInfo* info = kind < static_cast<std::uint32_t>(kPicCommandKindCount)
                                             ? KindInfo(static_cast<PicCommandKind>(kind))
                                             : nullptr;
        if (info == nullptr || !info->clipboard.present) continue;
        PicCommand c;
        c.kind = info->kind;
        if (info->clipboard.paletteFollows) {
            // When the colour bytes are cut short, this record is dropped and the commands decoded
            // so far are returned.
            if (!r.Has(kPicPaletteSize)) return list;
            c.payload.resize(kPicPaletteSize);
            for (auto& b : c.payload) b = r.Byte();
        }
        bool keep = true;
        for (const PicClipField& f : info->clipboard.fields) {
            if (f.field == PicField::None) continue;
            // Coordinates are sign-extended, so the bytes FF FF read back as -1.
            int v = IsCoordinate(f.field) ? static_cast<std::int16_t>(r.WordAt(at + f.offset))
                                          : r.PeekAt(at + f.offset);
            // Once a field has failed, KeepField is no longer called because && short-circuits;
            // SetField still runs, but the record is dropped in any case.
            keep = keep && KeepField(f.field, v);
            SetField(c, f.field, v);
        }
        if (keep) list.push_back(std::move(c));
    }
    return list;
}

}  // namespace wf
