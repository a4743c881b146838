#include "core/raster/ViewFormat.h"

#include <algorithm>
#include <string>

#include "core/base/ByteReader.h"
#include "core/resources/ResourceSizeCheck.h"

namespace wf {

namespace {

// Bytes of budget each cel costs beyond its pixels.
constexpr std::size_t kCelOverhead = 64;

// The cel a loop gets when the file gives it none.
Cel PlaceholderCel() {
    return Cel::Filled(1, 1, 3, 3);
}

class ViewReader {
  public:
    ViewReader(std::span<const std::uint8_t> data, std::size_t budget)
        : data_(data), budget_(budget) {}

    bool OverBudget() const { return overBudget_; }

    // Counts copies of cels (mirrored loops) against the budget; false when it is spent.
    bool SpendOnCopies(const std::vector<Cel>& cels) {
        for (const Cel& cel : cels) {
            if (!Spend(cel.pixels.size() + kCelOverhead)) return false;
        }
        return true;
    }

    // Reads the loop whose header is at `offset`, as far as the data goes.
    Loop ReadLoop(std::size_t offset) {
        Loop loop;
        ByteReader r(data_, offset);
        const std::uint16_t count = r.Word();
        loop.kept = r.Word();
        if (r.Failed() || count == 0) {
            loop.kept = r.Failed() ? 0 : loop.kept;
            loop.cels.push_back(PlaceholderCel());
            return loop;
        }
        const std::size_t readable = std::min<std::size_t>(count, r.Remaining() / 2);
        for (std::size_t j = 0; j < readable && !overBudget_; ++j) {
            loop.cels.push_back(ReadCel(r.Word()));
        }
        if (loop.cels.empty()) loop.cels.push_back(PlaceholderCel());
        return loop;
    }

  private:
    Cel ReadCel(std::size_t offset) {
        ByteReader r(data_, offset);
        Cel cel;
        cel.width = ClampCelWidth(r.Word());
        cel.height = ClampCelHeight(r.Word());
        cel.x = static_cast<std::int8_t>(r.Byte());
        cel.y = static_cast<std::int8_t>(r.Byte());
        const std::uint8_t transparent = r.Byte();
        if (!r.Failed()) cel.transparent = transparent;
        const std::size_t total =
            static_cast<std::size_t>(cel.width) * static_cast<std::size_t>(cel.height);
        if (!Spend(total + kCelOverhead)) return PlaceholderCel();
        // Pixels the data does not reach get the transparent colour (as a colour 0..15: the
        // byte itself is kept as read, even when no pixel can match it).
        cel.pixels.assign(total, static_cast<std::uint8_t>(cel.transparent & 0x0F));
        std::size_t at = 0;
        while (at < total && !r.AtEnd()) {
            const std::uint8_t run = r.Byte();
            const std::size_t length = std::min<std::size_t>(run >> 4, total - at);
            std::fill_n(cel.pixels.begin() + static_cast<std::ptrdiff_t>(at), length,
                        static_cast<std::uint8_t>(run & 0x0F));
            at += length;
        }
        return cel;
    }

    bool Spend(std::size_t bytes) {
        if (bytes > budget_) {
            overBudget_ = true;
            budget_ = 0;
            return false;
        }
        budget_ -= bytes;
        return true;
    }

    std::span<const std::uint8_t> data_;
    std::size_t budget_ = kMaxDecodedRasterBytes;
    bool overBudget_ = false;
};

bool MirrorBit(std::uint16_t mask, std::size_t loop) {
    return loop < static_cast<std::size_t>(kMirrorMaskBits) && ((mask >> loop) & 1) != 0;
}

// Zero-length runs put in front of a cel's pixel bytes: they draw nothing.
struct Padding {
    int count = 0;
    std::uint8_t byte = 0x01;
};

// Writes a cel: header, the padding, one empty run, then the pixel runs. Runs never cross rows
// and hold at most 15 pixels.
void WriteCel(const Cel& cel, ByteStream& out, Padding pads) {
    out.WriteWord(static_cast<std::uint16_t>(cel.width));
    out.WriteWord(static_cast<std::uint16_t>(cel.height));
    out.WriteByte(static_cast<std::uint8_t>(cel.x));
    out.WriteByte(static_cast<std::uint8_t>(cel.y));
    out.WriteByte(cel.transparent);
    for (int i = 0; i < pads.count; ++i) out.WriteByte(pads.byte);
    out.WriteByte(0x00);
    for (int y = 0; y < cel.height; ++y) {
        std::uint8_t colour = cel.At(0, y) & 0x0F;
        int length = 0;
        for (int x = 0; x < cel.width; ++x) {
            const std::uint8_t p = cel.At(x, y) & 0x0F;
            if (p != colour || length == 15) {
                out.WriteByte(static_cast<std::uint8_t>(length * 16 + colour));
                colour = p;
                length = 0;
            }
            ++length;
        }
        out.WriteByte(static_cast<std::uint8_t>(length * 16 + colour));
    }
}

// The loop whose cels a mirrored loop points at in the file, or -1 when the loop is written
// with its own cels: loops that are not mirrors, mirrors the 16-bit mask cannot mark, mirror
// chains that never reach an ordinary loop, and chains of even length (two mirrorings cancel
// out, so the loop shows its source unflipped).
int WrittenMirrorSource(const ViewResource& view, int loop) {
    if (loop >= kMirrorMaskBits || !view.loops[static_cast<std::size_t>(loop)].IsMirror()) {
        return -1;
    }
    const int n = view.LoopCount();
    int at = loop;
    int steps = 0;
    while (view.loops[static_cast<std::size_t>(at)].IsMirror()) {
        at = view.loops[static_cast<std::size_t>(at)].mirrorOf;
        ++steps;
        if (at >= n || steps > n) return -1;
    }
    return steps % 2 == 1 ? at : -1;
}

// Encodes the view with padding at the start of the cel the interpreter's EGA/Amiga guess
// looks at.
std::vector<std::uint8_t> EncodeView(const ViewResource& view, const std::vector<int>& source,
                                     Padding pads) {
    ByteStream out;
    const std::size_t n = view.loops.size();
    std::uint16_t mask = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (source[i] >= 0) mask = static_cast<std::uint16_t>(mask | (1u << i));
    }
    out.WriteWord(static_cast<std::uint16_t>(n));
    out.WriteWord(mask);
    for (std::uint8_t b : view.keptHeader) out.WriteByte(b);
    const std::size_t table = out.Size();
    for (std::size_t i = 0; i < n; ++i) out.WriteWord(0);
    std::vector<std::size_t> offsets(n, 0);
    // The guess reads the first cel of the loop data that loop 0's offset names.
    const std::size_t guessedLoop = source[0] >= 0 ? static_cast<std::size_t>(source[0]) : 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (source[i] >= 0) continue;
        const Loop& loop = view.loops[i];
        offsets[i] = out.Size();
        out.WriteWord(static_cast<std::uint16_t>(loop.cels.size()));
        out.WriteWord(loop.kept);
        const std::size_t celTable = out.Size();
        for (std::size_t j = 0; j < loop.cels.size(); ++j) out.WriteWord(0);
        for (std::size_t j = 0; j < loop.cels.size(); ++j) {
            if (out.Size() <= 0xFFFF) {
                out.PatchWord(celTable + 2 * j, static_cast<std::uint16_t>(out.Size()));
            }
            WriteCel(loop.cels[j], out, i == guessedLoop && j == 0 ? pads : Padding{});
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at =
            source[i] >= 0 ? offsets[static_cast<std::size_t>(source[i])] : offsets[i];
        out.PatchWord(table + 2 * i, static_cast<std::uint16_t>(at & 0xFFFF));
    }
    return out.Take();
}

// Sum of the Amiga run lengths the interpreter's walk finds in each row of a cel, starting
// `skip` bytes after the cel header's start; true when every row comes out exactly as wide
// as the cel.
bool AmigaWalkFits(std::span<const std::uint8_t> bytes, std::size_t skip) {
    ByteReader r(bytes);
    const std::size_t size = bytes.size();
    if (size < 10) return false;
    const std::size_t loopOffset = r.WordAt(8);
    if (loopOffset + 6 >= size) return false;
    const std::size_t celOffset = r.WordAt(loopOffset + 4);
    if (celOffset + 4 >= size) return false;
    if (r.WordAt(6) != 0) return false;
    const int width = r.WordAt(celOffset);
    const int height = r.WordAt(celOffset + 2);
    if (height < 10) return false;
    std::size_t at = celOffset + skip;
    for (int y = 0; y < height; ++y) {
        int x = 0;
        while (x < width && at < size) {
            const std::uint8_t op = bytes[at++];
            x += (op & 0x07) ? (op & 0x07) : (op >> 3);
        }
        if (x != width) return false;
    }
    return true;
}

}  // namespace

Result LoadView(std::span<const std::uint8_t> data, ViewResource& out) {
    return LoadView(data, out, kMaxDecodedRasterBytes);
}

Result LoadView(std::span<const std::uint8_t> data, ViewResource& out, std::size_t decodeBudget) {
    ByteReader r(data);
    const std::uint16_t count = r.Word();
    const std::uint16_t mask = r.Word();
    ViewResource view;
    for (auto& b : view.keptHeader) b = r.Byte();
    if (r.Failed()) {
        return Result::Fail(kInvalidData, "The view's header needs 8 bytes; the data holds " +
                                              std::to_string(data.size()) + ".");
    }
    if (!r.Has(std::size_t{count} * 2)) {
        return Result::Fail(kInvalidData, "The view's table of " + std::to_string(count) +
                                              " loops runs past the end of the data.");
    }
    std::vector<std::size_t> offsets(count);
    for (auto& o : offsets) o = r.Word();

    ViewReader reader(data, decodeBudget);
    view.loops.resize(count);
    // Ordinary loops first: mirrored loops are built from them.
    for (std::size_t i = 0; i < count && !reader.OverBudget(); ++i) {
        if (!MirrorBit(mask, i)) view.loops[i] = reader.ReadLoop(offsets[i]);
    }
    for (std::size_t i = 0; i < count && !reader.OverBudget(); ++i) {
        if (!MirrorBit(mask, i)) continue;
        Loop& loop = view.loops[i];
        std::size_t partner = 0;
        while (partner < count && (MirrorBit(mask, partner) || offsets[partner] != offsets[i])) {
            ++partner;
        }
        if (partner < count) {
            if (!reader.SpendOnCopies(view.loops[partner].cels)) break;
            loop.kept = view.loops[partner].kept;
            loop.mirrorOf = static_cast<int>(partner);
            for (const Cel& cel : view.loops[partner].cels) loop.cels.push_back(MirroredCel(cel));
        } else {
            // No ordinary loop shares its cels: it is drawn as the flipped image of the cels
            // it points at, so it becomes an ordinary loop holding that image.
            loop = reader.ReadLoop(offsets[i]);
            for (Cel& cel : loop.cels) cel = MirroredCel(cel);
        }
    }
    if (reader.OverBudget()) {
        const std::string limit = decodeBudget >= (std::size_t{1} << 20)
                                      ? std::to_string(decodeBudget >> 20) + " MB"
                                      : std::to_string(decodeBudget) + " bytes";
        return Result::Fail(kInvalidData,
                            "The view's cels would take more than " + limit + " to decode.");
    }
    out = std::move(view);
    return Result::Success();
}

Result LoadView(const ResourceBlob& blob, ViewResource& out) {
    if (Result r = LoadView(blob.data, out); !r) return NameReadFailure(r, "View", blob.number);
    out.number = blob.number;
    out.package = blob.package;
    return Result::Success();
}

Result WriteView(const ViewResource& view, ByteStream& out) {
    const int n = view.LoopCount();
    if (n == 0) return Result::Fail(kInvalidArg, "A view needs at least one loop.");
    if (n > kMaxViewLoops)
        return Result::Fail(kInvalidArg, "A view can't hold more than 255 loops.");
    std::vector<int> source(static_cast<std::size_t>(n), -1);
    for (int i = 0; i < n; ++i) {
        const Loop& loop = view.loops[static_cast<std::size_t>(i)];
        source[static_cast<std::size_t>(i)] = WrittenMirrorSource(view, i);
        if (loop.cels.empty() && source[static_cast<std::size_t>(i)] < 0) {
            return Result::Fail(kInvalidArg, "Every loop of a view needs at least one cel.");
        }
        for (const Cel& cel : loop.cels) {
            if (cel.width < 1 || cel.height < 1 ||
                cel.pixels.size() != static_cast<std::size_t>(cel.width) * cel.height) {
                return Result::Fail(kInvalidArg, "A cel's pixels don't match its size.");
            }
        }
    }
    std::vector<std::uint8_t> bytes = EncodeView(view, source, {});
    if (Result size = CheckResourceSize(bytes.size()); !size)
        return Result::Fail(kInvalidArg, size.Text());
    // Zero-length runs (0x01..0x07: no pixels when drawn) in front of the guessed cel add 1..7
    // to the first row of the Amiga walk. A single 0x01 is enough for nearly every view; the
    // search goes on to larger and more runs until the row sums break, which is certain once
    // the runs alone add up to more than the cel's width.
    for (int count = 1; ViewReadsAsAmiga(bytes); ++count) {
        if (count > kMaxCelWidth / 7 + 2) {
            return Result::Fail(kInvalidArg, "This view can't be written so that it reads as EGA.");
        }
        for (std::uint8_t b = 0x01; b <= 0x07; ++b) {
            bytes = EncodeView(view, source, {count, b});
            if (!ViewReadsAsAmiga(bytes)) break;
        }
    }
    if (Result size = CheckResourceSize(bytes.size()); !size)
        return Result::Fail(kInvalidArg, size.Text());
    out.WriteBytes(bytes);
    return {};
}

bool ViewReadsAsAmiga(std::span<const std::uint8_t> bytes) {
    // The pixel bytes start 7 bytes into a cel; the walk is checked from there and from the
    // byte after, so a view is safe whichever the interpreter starts from.
    return AmigaWalkFits(bytes, 7) || AmigaWalkFits(bytes, 8);
}

}  // namespace wf
