// Any bytes read as a font give a font or a failure; a font that loads writes back to bytes
// that load as the same font.
#include <cstdlib>
#include <span>

#include "core/raster/FontResource.h"
#include "core/raster/RasterImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wf::FontResource font;
    if (!wf::LoadFont(std::span(data, size), font)) return 0;
    (void)wf::FontTextImage(font, wf::kFontPreviewSample);
    wf::ByteStream out;
    if (!wf::WriteFont(font, out).ok()) return 0;
    wf::FontResource again;
    if (!wf::LoadFont(out.Bytes(), again) || !(again == font)) std::abort();
    return 0;
}
