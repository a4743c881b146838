/*
 * Reads, writes and edits 16 x 16 cursor resources, keeping the raster-editing interface inside
 * the cursor's fixed shape. The hot spot is stored in the single cel's placement:
 * SetHotSpotCentred writes 0 or 8 into both x and y, and HotSpotCentred reads it back by testing
 * for a value above 3. SetPixels and SetSize pass values through CursorPixel, so only 0, 3 and 15
 * are stored. LoadCursor turns the mask and colour words into those three values row by row, and
 * WriteCursor turns them back into words.
 */
#include "core/raster/CursorResource.h"

#include <algorithm>
#include <string>

#include "core/base/ByteReader.h"

namespace wf {

namespace {

// Any value other than black 0 or white 15 becomes transparent 3, so 7 is stored as 3.
std::uint8_t CursorPixel(std::uint8_t value) {
    return value == kCursorBlack || value == kCursorWhite ? value : kCursorTransparent;
}

}  // namespace

void CursorResource::SetHotSpotCentred(bool centred) {
    // Both coordinates get the same value, so the placement is always (8, 8) or (0, 0).
    cel.x = cel.y = static_cast<std::int8_t>(centred ? kCursorCentre : 0);
}

const Cel* CursorResource::CelAt(CelIndex index) const {
    // Only loop 0, cel 0 exists; every setter here uses the null result for any other index as its
    // existence check.
    return index.loop == 0 && index.cel == 0 ? &cel : nullptr;
}

Result CursorResource::SetPixels(CelIndex index, std::span<const std::uint8_t> pixels) {
    if (!CelAt(index)) return Result::Fail(kInvalidArg, "There is no such cel.");
    if (pixels.size() != cel.pixels.size()) {
        return Result::Fail(kInvalidArg, "A cursor is 16 x 16 pixels.");
    }
    // The size check above makes the destination exactly as long as the input.
    std::transform(pixels.begin(), pixels.end(), cel.pixels.begin(), CursorPixel);
    return {};
}

Result CursorResource::SetSize(CelIndex index, int width, int height, SizeRule,
                               std::optional<std::uint8_t> fill, bool newBuffer) {
    if (!CelAt(index)) return Result::Fail(kInvalidArg, "There is no such cel.");
    if (width != kCursorSize || height != kCursorSize) {
        return Result::Fail(kInvalidArg, "A cursor is 16 x 16 pixels.");
    }
    // Only newBuffer rewrites pixels, filling with the converted fill; with no fill the cursor
    // turns black (0). The SizeRule is ignored, since the size never changes.
    if (newBuffer) std::fill(cel.pixels.begin(), cel.pixels.end(), CursorPixel(fill.value_or(0)));
    return {};
}

Result CursorResource::SetPlacement(CelIndex index, int x, int y) {
    if (!CelAt(index)) return Result::Fail(kInvalidArg, "There is no such cel.");
    // Uses the same threshold as HotSpotCentred: (4, 0) centres the hot spot, (3, 3) gives (0, 0).
    SetHotSpotCentred(x > 3 || y > 3);
    return {};
}

Result CursorResource::SetTransparentColour(CelIndex index, int colour) {
    if (!CelAt(index)) return Result::Fail(kInvalidArg, "There is no such cel.");
    // Only validates the value; nothing is stored.
    if (colour != kCursorTransparent) {
        return Result::Fail(kInvalidArg, "A cursor's transparent colour is always 3.");
    }
    return {};
}

Result CursorResource::Load(const ResourceBlob& blob) {
    return LoadCursor(blob, *this);
}

Result CursorResource::Write(ByteStream& out) const {
    return WriteCursor(*this, out);
}

Result LoadCursor(std::span<const std::uint8_t> data, CursorResource& out) {
    // Only the first 68 bytes are read; any bytes after them are ignored.
    if (data.size() < kCursorBytes) {
        return Result::Fail(kInvalidData, "A cursor needs " + std::to_string(kCursorBytes) +
                                              " bytes; the data holds " +
                                              std::to_string(data.size()) + ".");
    }
    ByteReader r(data);
    // Decoded into a fresh cursor, so number and package start at their defaults and the blob
    // overload fills them in afterwards.
    CursorResource cursor;
    // The interpreter looks only at byte 3: 1 centres the hot spot.
    cursor.SetHotSpotCentred(r.PeekAt(3) == 1);
    r.Seek(4);
    std::uint16_t mask[kCursorSize];
    for (auto& m : mask) m = r.Word();
    for (int y = 0; y < kCursorSize; ++y) {
        const std::uint16_t colour = r.Word();
        for (int x = 0; x < kCursorSize; ++x) {
            // Bit 15 is the leftmost pixel: x = 0 reads bit 15 and x = 15 reads bit 0.
            const bool transparent = (mask[y] >> (15 - x)) & 1;
            const bool white = (colour >> (15 - x)) & 1;
            // A set colour bit gives white even when the mask bit is also set; transparent needs
            // the mask bit set and the colour bit clear.
            cursor.cel.At(x, y) = white         ? kCursorWhite
                                  : transparent ? kCursorTransparent
                                                : kCursorBlack;
        }
    }
    out = std::move(cursor);
    return Result::Success();
}

Result LoadCursor(const ResourceBlob& blob, CursorResource& out) {
    // Number and package are copied only on success; on failure the error is prefixed with the
    // cursor's number.
    if (Result r = LoadCursor(blob.data, out); !r) return NameReadFailure(r, "Cursor", blob.number);
    out.number = blob.number;
    out.package = blob.package;
    return Result::Success();
}

Result WriteCursor(const CursorResource& cursor, ByteStream& out) {
    const Cel& cel = cursor.cel;
    // The cel is a public member, so its size is checked here rather than assumed.
    if (cel.width != kCursorSize || cel.height != kCursorSize ||
        cel.pixels.size() != static_cast<std::size_t>(kCursorSize * kCursorSize)) {
        return Result::Fail(kInvalidArg, "A cursor is 16 x 16 pixels.");
    }
    out.WriteWord(0);
    out.WriteByte(0);
    out.WriteByte(cursor.HotSpotCentred() ? 1 : 0);
    std::uint16_t mask[kCursorSize] = {};
    std::uint16_t colour[kCursorSize] = {};
    for (int y = 0; y < kCursorSize; ++y) {
        for (int x = 0; x < kCursorSize; ++x) {
            const std::uint16_t bit = static_cast<std::uint16_t>(1u << (15 - x));
            const std::uint8_t p = cel.At(x, y);
            if (p == kCursorWhite) {
                colour[y] |= bit;
            } else if (p != kCursorBlack) {
                mask[y] |= bit;
            }
        }
    }
    // All sixteen mask words come before the sixteen colour words, the order LoadCursor reads them
    // in.
    for (auto m : mask) out.WriteWord(m);
    for (auto c : colour) out.WriteWord(c);
    return {};
}

}  // namespace wf
