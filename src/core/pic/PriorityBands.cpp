#include "core/pic/PriorityBands.h"

#include <algorithm>

#include "core/pic/PicCommand.h"

namespace wf {
namespace {
// The interpreter's fixed-point band height (scaled by 2000).
constexpr int kBandScale = 2000;
constexpr int kBandHeight = ((kPicHeight - kPriorityTop) * kBandScale) / kPriorityBandCount;
}  // namespace

int PriorityOfRow(int y) {
    if (y < kPriorityTop) return 1;
    const int band = 1 + ((y - kPriorityTop) * kBandScale) / kBandHeight;
    return std::min(band, kPriorityBandCount + 1);  // 15 lies below the picture
}

int FirstRowOfBand(int band) {
    band = std::clamp(band, 1, kPriorityBandCount);
    int y = kPriorityTop;
    while (PriorityOfRow(y) < band) ++y;
    return y;
}

}  // namespace wf
