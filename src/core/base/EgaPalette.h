#pragma once
// The sixteen EGA colours every screen of the system is shown with. Pics use EgaPalette;
// views, fonts and cursors use RasterPalette, identical but for colour 10.

#include <array>
#include <cstdint>

namespace wf {

/// One colour, red, green, blue.
struct Rgb {
    std::uint8_t r, g, b;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

/// The pic screens' colours (colour 10 is 0, 255, 80).
inline constexpr std::array<Rgb, 16> EgaPalette = {{
    {0, 0, 0},
    {0, 0, 160},
    {0, 160, 0},
    {0, 160, 160},
    {160, 0, 0},
    {160, 0, 160},
    {160, 80, 0},
    {160, 160, 160},
    {80, 80, 80},
    {80, 80, 255},
    {0, 255, 80},
    {80, 255, 255},
    {255, 80, 80},
    {255, 80, 255},
    {255, 255, 80},
    {255, 255, 255},
}};

/// The raster editors' colours: EgaPalette with colour 10 as 80, 255, 0.
inline constexpr std::array<Rgb, 16> RasterPalette = [] {
    auto p = EgaPalette;
    p[10] = {80, 255, 0};
    return p;
}();

}  // namespace wf
