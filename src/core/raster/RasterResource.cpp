#include "core/raster/RasterResource.h"

namespace wf {

Result RasterResource::RestoreCel(CelIndex index, const Cel& cel) {
    if (!CelAt(index)) return Result::Fail(kInvalidArg, "There is no such cel.");
    if (CanResize()) {
        if (Result r = SetSize(index, cel.width, cel.height, SizeRule::Drop, std::nullopt, true);
            !r)
            return r;
    }
    if (Result r = SetPixels(index, cel.pixels); !r) return r;
    // Fonts have neither a placement nor a transparent colour; cursors only a hot spot.
    (void)SetPlacement(index, cel.x, cel.y);
    (void)SetTransparentColour(index, cel.transparent);
    return {};
}

}  // namespace wf
