#pragma once
// ViewResource: an animated sprite as the editor holds it, a list of loops of cels. A loop can
// be the mirror image of another loop; it then holds its own mirrored copies of that loop's
// cels, kept in step by every operation, and the file stores the cels only once. Every loop
// holds at least one cel, and a view holds at most 255 loops (the interpreter reads the loop
// count from one byte).

#include <array>
#include <cstdint>
#include <vector>

#include "core/raster/RasterResource.h"
#include "core/resources/ResourceBlob.h"

namespace wf {

/// Most loops a view can hold.
inline constexpr int kMaxViewLoops = 255;
/// Most cels a loop can hold.
inline constexpr int kMaxLoopCels = 128;
/// Loops from this index on cannot be mirrors (the mirror mask has 16 bits).
inline constexpr int kMirrorMaskBits = 16;

/// One loop: its cels, its kept header word and the loop it mirrors (-1 for none).
struct Loop {
    std::vector<Cel> cels;
    std::uint16_t kept = 0;  ///< second word of the loop header (a mirror shares its source's)
    int mirrorOf = -1;       ///< the loop this one is the mirror image of, or -1

    bool IsMirror() const { return mirrorOf >= 0; }
    friend bool operator==(const Loop&, const Loop&) = default;
};

/// A view resource in memory.
class ViewResource : public RasterResource {
  public:
    std::array<std::uint8_t, 4> keptHeader{};  ///< header bytes 4..7, written back unchanged
    std::vector<Loop> loops;
    int number = kNoNumber;  ///< resource number it was loaded from or saved to, kNoNumber for none
    int package = -1;        ///< package it was loaded from or saved to, -1 for none

    /// The view "&File"/"&New" makes: one loop of one 16 x 16 cel of colour 3, transparent 3.
    static ViewResource New();
    /// Replaces this view with the one a blob holds (LoadView); unchanged on failure.
    Result Load(const ResourceBlob& blob);

    /// The loop a loop mirrors, or -1 (also for a loop that does not exist).
    int MirrorOf(int loop) const;

    /// Inserts a cel before cel `index` of a loop: a copy of that cel when `duplicate` is set
    /// ("DupeNewCels"), else a cel of its size, placement and transparent colour filled with
    /// the transparent colour. Refused when the index names no cel or the loop is full.
    Result InsertCel(int loop, int index, bool duplicate);
    /// Removes a cel; removing a loop's last cel removes the loop, when that is allowed.
    Result DeleteCel(int loop, int index);
    /// Inserts, before or after `loop`, a loop with a copy of that loop's first cel.
    Result InsertLoop(int loop, bool after);
    /// Removes a loop; loops that mirrored it keep their cels and stop being mirrors.
    Result DeleteLoop(int loop);
    /// Makes `loop` the mirror image of `other`, or (other = -1) an ordinary loop that keeps
    /// its cels.
    Result SetMirror(int loop, int other);

    /// Moves a cel to another place in its loop.
    Result MoveCel(int loop, int from, int to);
    /// Moves a loop to another place; mirror links follow the loops they name.
    Result MoveLoop(int from, int to);

    /// Rebuilds every loop linked to `loop` by mirroring from the loop's current cels.
    void SyncMirrors(int loop);

    RasterKind Kind() const override { return RasterKind::View; }
    int LoopCount() const override { return static_cast<int>(loops.size()); }
    int CelCount(int loop) const override;
    const Cel* CelAt(CelIndex index) const override;
    bool CanResize() const override { return true; }
    Result SetPixels(CelIndex index, std::span<const std::uint8_t> pixels) override;
    Result SetSize(CelIndex index, int width, int height, SizeRule rule,
                   std::optional<std::uint8_t> fill = std::nullopt,
                   bool newBuffer = false) override;
    /// x must lie in -128..127 and y in 0..127 (a y read from a file may be kept as it is).
    Result SetPlacement(CelIndex index, int x, int y) override;
    Result SetTransparentColour(CelIndex index, int colour) override;
    /// Takes the cel as it is (a y placement outside 0..127 too) and rebuilds its mirrors.
    Result RestoreCel(CelIndex index, const Cel& cel) override;
    Result Write(ByteStream& out) const override;

    friend bool operator==(const ViewResource& a, const ViewResource& b) {
        return a.keptHeader == b.keptHeader && a.loops == b.loops && a.number == b.number &&
               a.package == b.package;
    }

  private:
    Cel* MutableCel(CelIndex index);
};

}  // namespace wf
