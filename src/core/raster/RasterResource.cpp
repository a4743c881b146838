#include "core/raster/RasterResource.h"

#include "core/resources/ResourceBlob.h"

namespace wf {

RasterResult CheckResourceSize(std::size_t size) {
    if (size <= kMaxResourceSize) return {};
    return RasterResult::Refused("Resources can't be bigger than " +
                                 std::to_string(kMaxResourceSize) + " bytes.  This resource is " +
                                 std::to_string(size) + " bytes.");
}

}  // namespace wf
