#pragma once
// What every picture of a resource shares: the thumbnail box of the resource lists and the
// EGA colour tables of 8-bit images.

#include <QList>
#include <QRgb>
#include <array>

#include "core/base/EgaPalette.h"

namespace wf::app {

/// Size of the box a thumbnail is fitted into.
inline constexpr int kThumbnailWidth = 160;
inline constexpr int kThumbnailHeight = 95;

/// The colour table of an indexed image drawn in one of the EGA palettes.
inline QList<QRgb> ColourTable(const std::array<wf::Rgb, 16>& palette) {
    QList<QRgb> table;
    for (const wf::Rgb& c : palette) table.push_back(qRgb(c.r, c.g, c.b));
    return table;
}

}  // namespace wf::app
