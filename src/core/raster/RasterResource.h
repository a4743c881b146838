#pragma once
// RasterResource: what views, fonts and cursors offer the raster editor alike. Each is a set
// of loops of cels (a font has one single-cel loop per character, a cursor one loop of one
// cel); the editor reads cels and changes them only through these operations, which keep
// each format's rules (a cursor's fixed size and colours, a font's two-colour glyphs, a
// view's mirrored loops).
//
// Whole-cel commands ("Invert image", flips, greyscale) are applied to a copy of a cel with the
// functions of Cel.h and stored back with SetPixels.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/base/ByteStream.h"
#include "core/base/Result.h"
#include "core/raster/Cel.h"
#include "core/resources/ResourceType.h"

namespace wf {

/// Most decoded pixel bytes (plus a per-cel allowance) one raster resource may expand to.
/// Offsets can point many loops, cels or glyphs at the same bytes; this keeps such files from
/// exhausting memory. Real resources stay far below it.
inline constexpr std::size_t kMaxDecodedRasterBytes = std::size_t{16} << 20;

/// A failure to read a resource's bytes, named after the resource ("View 12: " and the reason)
/// when it has a number; the reason alone otherwise.
inline Result NameReadFailure(Result failure, std::string_view kind, int number) {
    if (number < 0 || number > kMaxResourceNumber) return failure;
    failure.message = std::string(kind) + " " + std::to_string(number) + ": " + failure.Text();
    return failure;
}

/// The three raster resource kinds.
enum class RasterKind { View, Font, Cursor };

/// Names one cel: a loop (a character of a font) and a cel within it.
struct CelIndex {
    int loop = 0;
    int cel = 0;
    friend bool operator==(const CelIndex&, const CelIndex&) = default;
};

/// The raster operations common to views, fonts and cursors.
class RasterResource {
  public:
    virtual ~RasterResource() = default;

    /// Which of the three formats this is.
    virtual RasterKind Kind() const = 0;
    /// Number of loops (characters of a font; 1 for a cursor).
    virtual int LoopCount() const = 0;
    /// Number of cels of a loop; 0 when the loop does not exist.
    virtual int CelCount(int loop) const = 0;
    /// The cel, or nullptr when the index names none.
    virtual const Cel* CelAt(CelIndex index) const = 0;
    /// False when cels keep a fixed size (cursors).
    virtual bool CanResize() const = 0;

    /// Replaces a cel's pixels; `pixels` holds width x height values.
    virtual Result SetPixels(CelIndex index, std::span<const std::uint8_t> pixels) = 0;
    /// Changes a cel's size (clamped into the format's limits) keeping the old pixels by `rule`.
    /// Nothing happens when the size is unchanged unless `newBuffer` asks for fresh pixels.
    virtual Result SetSize(CelIndex index, int width, int height, SizeRule rule,
                           std::optional<std::uint8_t> fill = std::nullopt,
                           bool newBuffer = false) = 0;
    /// Sets a cel's placement (a cursor's hot spot).
    virtual Result SetPlacement(CelIndex index, int x, int y) = 0;
    /// Sets a cel's transparent colour.
    virtual Result SetTransparentColour(CelIndex index, int colour) = 0;
    /// Puts a whole cel back as the editor held it before or after a change (undo and redo):
    /// size, pixels, and placement and transparent colour where the format has them.
    virtual Result RestoreCel(CelIndex index, const Cel& cel);

    /// Appends the resource's bytes in its file format (without the type header of a file).
    virtual Result Write(ByteStream& out) const = 0;
};

}  // namespace wf
