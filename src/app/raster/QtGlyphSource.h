#pragma once
// QtGlyphSource: draws the characters of a system font with Qt's font rasteriser for the
// font generator, which trims them into the glyphs of a new font.

#include <QFont>

#include "core/raster/FontGenerator.h"

namespace wf::app {

/// Draws each character of one system font alone, black on white, in its measured box.
class QtGlyphSource : public wf::GlyphSource {
  public:
    explicit QtGlyphSource(const QFont& font) : font_(font) {}
    /// Characters without a width of their own (control characters) cannot be measured.
    bool Render(int character, wf::GlyphBitmap& out) override;

  private:
    QFont font_;
};

/// Builds a 128-character font from a system font.
wf::FontResource FontFromSystemFont(const QFont& font);

}  // namespace wf::app
