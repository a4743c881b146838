/*
 * Renders single printable characters of a Qt font as one-bit ink masks for the core font
 * generator. FontFromSystemFont wraps a font in such a source and passes it to
 * CreateFontFromGlyphs.
 */
#include "app/raster/QtGlyphSource.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace wf::app {

bool QtGlyphSource::Render(int character, wf::GlyphBitmap& out) {
    // Only codes 32 to 126 are drawn; anything else, such as 10 or 127, gets no bitmap and reports
    // false.
    if (character < 32 || character > 126) return false;
    const QChar ch(static_cast<char16_t>(character));
    QFontMetrics metrics(font_);
    const int width = metrics.horizontalAdvance(ch);
    const int height = metrics.height();
    // The box is the character's advance by the font's full line height; a zero advance yields
    // false.
    if (width <= 0 || height <= 0) return false;

    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        // The painter lives in its own scope so it has finished with the image before the pixels
        // are read below.
        QPainter painter(&image);
        QFont font = font_;
        // Glyphs are one bit deep: smoothing would only blur the edges into guesses.
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // Drawing at the ascent as baseline keeps the whole line height, descenders included,
        // inside the box.
        painter.drawText(0, metrics.ascent(), QString(ch));
    }
    out.width = width;
    out.height = height;
    out.ink.assign(static_cast<std::size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            // Grey below 128 counts as ink (1), lighter as paper (0). Ink is row-major, so pixel
            // (3, 2) of a 7-wide glyph lands at index 17.
            out.ink[static_cast<std::size_t>(y) * width + x] = row[x] < 128 ? 1 : 0;
        }
    }
    return true;
}

wf::FontResource FontFromSystemFont(const QFont& font) {
    QtGlyphSource source(font);
    return wf::CreateFontFromGlyphs(source);
}

}  // namespace wf::app
