#pragma once
// The view file format. Header: loop count, mirror mask (bit i: loop i is drawn as the mirror
// image of the cels at its offset), four kept bytes, then one offset per loop. A loop header
// holds the cel count, a kept word and one offset per cel; a cel holds width, height, x and y
// placement bytes, the transparent colour and run-length pixel bytes (high nibble run length,
// low nibble colour; runs may continue across rows when read).
//
// The interpreter decides at start-up whether a game's views are EGA or Amiga by walking the
// pixel bytes of one view's first cel as Amiga runs; WriteView never produces a view that
// such a walk would take for Amiga.

#include <cstdint>
#include <span>

#include "core/base/ByteStream.h"
#include "core/base/Result.h"
#include "core/raster/ViewResource.h"
#include "core/resources/ResourceBlob.h"

namespace wf {

/// Reads a view; `out` is unchanged on failure. Fails, saying which part is damaged, only when
/// the header or loop offset table does not fit, or when the view would expand beyond
/// kMaxDecodedRasterBytes; anything else is read as far as it goes.
Result LoadView(std::span<const std::uint8_t> data, ViewResource& out);
/// LoadView with another limit on the decoded bytes (the fuzz target's is small, so that it
/// spends its time exploring rather than filling memory).
Result LoadView(std::span<const std::uint8_t> data, ViewResource& out, std::size_t decodeBudget);
/// Reads a view from a blob, keeping its number (0xFFFF: none) and package; a failure names
/// the view ("View 12: ...").
Result LoadView(const ResourceBlob& blob, ViewResource& out);

/// Appends the view's bytes. Refused when a loop has no cels, the view has more than 255
/// loops or the bytes would exceed the largest resource.
Result WriteView(const ViewResource& view, ByteStream& out);

/// True when the interpreter's EGA/Amiga guess would take these view bytes for an Amiga view.
bool ViewReadsAsAmiga(std::span<const std::uint8_t> bytes);

}  // namespace wf
