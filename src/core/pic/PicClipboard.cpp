#include "core/pic/PicClipboard.h"

#include "core/base/ByteReader.h"
#include "core/base/ByteStream.h"

namespace wf {

std::vector<std::uint8_t> EncodePicClipboard(std::span<const PicCommand> commands) {
    ByteStream out;
    for (const PicCommand& c : commands) {
        std::uint8_t f[16] = {};
        auto word = [&](int at, int v) {
            f[at] = static_cast<std::uint8_t>(v & 0xFF);
            f[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
        };
        // Field offsets below are counted from the start of the record (4 = first field byte).
        switch (c.kind) {
            case PicCommandKind::Line:
            case PicCommandKind::Circle:
                word(0, c.x);
                word(2, c.y);
                word(4, c.x2);
                word(6, c.y2);
                break;
            case PicCommandKind::Pen:
                word(0, c.x);
                word(2, c.y);
                f[4] = c.size;
                f[5] = c.texture;
                f[6] = c.flags;
                break;
            case PicCommandKind::Fill:
                word(0, c.x);
                word(2, c.y);
                break;
            case PicCommandKind::SetVisual:
                f[0] = c.palette;
                f[1] = c.index;
                break;
            case PicCommandKind::SetPriority:
            case PicCommandKind::SetControl:
                f[0] = c.value;
                break;
            case PicCommandKind::DisableVisual:
            case PicCommandKind::DisablePriority:
            case PicCommandKind::DisableControl:
                break;
            case PicCommandKind::SetPalette:
                f[4] = c.palette;
                break;
            case PicCommandKind::SetPaletteEntry:
                f[0] = c.colour;
                f[1] = c.palette;
                f[2] = c.index;
                break;
            case PicCommandKind::SetVisualByte:
                f[0] = c.colour;
                break;
            default:
                continue;  // no record layout
        }
        out.WriteDword(static_cast<std::uint32_t>(c.kind));
        out.WriteBytes(f);
        if (c.kind == PicCommandKind::SetPalette) {
            std::uint8_t colours[kPicPaletteSize] = {};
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
        auto s16 = [&](int off) { return static_cast<std::int16_t>(r.WordAt(at + off)); };
        auto u8 = [&](int off) { return r.PeekAt(at + off); };
        r.Seek(at + kPicClipboardRecordSize);
        PicCommand c;
        switch (static_cast<PicCommandKind>(kind < 16 ? kind : 0xFF)) {
            case PicCommandKind::Line:
                c = PicCommand::MakeLine(s16(4), s16(6), s16(8), s16(10));
                break;
            case PicCommandKind::Circle:
                c = PicCommand::MakeCircle(s16(4), s16(6), s16(8), s16(10));
                break;
            case PicCommandKind::Pen:
                c = PicCommand::MakePen(
                    s16(4), s16(6), PenStyle::FromPattern((u8(8) & 7) | (u8(10) & 0x30)), u8(9));
                break;
            case PicCommandKind::Fill:
                c = PicCommand::MakeFill(s16(4), s16(6));
                break;
            case PicCommandKind::SetVisual:
                if (u8(4) >= kPicPaletteCount || u8(5) >= kPicPaletteSize) continue;
                c = PicCommand::MakeSetVisual(u8(4), u8(5));
                break;
            case PicCommandKind::SetPriority:
                c = PicCommand::MakeSetPriority(u8(4));
                break;
            case PicCommandKind::SetControl:
                c = PicCommand::MakeSetControl(u8(4));
                break;
            case PicCommandKind::DisableVisual:
                c = PicCommand::MakeDisableVisual();
                break;
            case PicCommandKind::DisablePriority:
                c = PicCommand::MakeDisablePriority();
                break;
            case PicCommandKind::DisableControl:
                c = PicCommand::MakeDisableControl();
                break;
            case PicCommandKind::SetPalette: {
                if (!r.Has(kPicPaletteSize)) return list;
                std::vector<std::uint8_t> colours(kPicPaletteSize);
                for (auto& b : colours) b = r.Byte();
                if (u8(8) >= kPicPaletteCount) continue;
                c = PicCommand::MakeSetPalette(u8(8), std::move(colours));
                break;
            }
            case PicCommandKind::SetPaletteEntry:
                if (u8(5) >= kPicPaletteCount || u8(6) >= kPicPaletteSize) continue;
                c = PicCommand::MakeSetPaletteEntry(u8(5), u8(6), u8(4));
                break;
            case PicCommandKind::SetVisualByte:
                c = PicCommand::MakeSetVisualByte(u8(4));
                break;
            default:
                continue;
        }
        list.push_back(std::move(c));
    }
    return list;
}

}  // namespace wf
