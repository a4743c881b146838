/*
 * Converts between image files and RgbaImage buffers through the stb image library when the build
 * defines WRENFIELD_HAVE_STB, and otherwise fails each file call with a message. IndexedToRgba
 * builds such a buffer from palette indexes. A render goes through IndexedToRgba and then
 * WritePng, and an import starts with ReadImage.
 */
#include "cli/ImageFile.h"

#include <algorithm>
#include <cerrno>

#ifdef WRENFIELD_HAVE_STB
#include <stb_image.h>
#include <stb_image_write.h>
#endif

namespace wf::cli {

Result WritePng(const std::filesystem::path& path, const RgbaImage& image) {
#ifdef WRENFIELD_HAVE_STB
    // The buffer must hold at least width * height * 4 bytes; a 2x2 image needs 16, and any bytes
    // past that are ignored.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        return Result::Fail(kInvalidArg, "The image is empty.");
    }
    // errno is cleared so that a value left from an earlier call is not reported as this write's
    // cause.
    errno = 0;
    // The row stride is width * 4, so rows are packed with no padding.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        // The writer says nothing itself; the system's reason is in errno when it set one.
        const std::string what = "Unable to write " + path.string();
        return errno != 0 ? Result::FromErrno(errno, what) : Result::Fail(kFail, what);
    }
    return Result::Success();
#else
    (void)path;
    (void)image;
    return Result::Fail(kFail, "This build cannot write PNG files.");
#endif
}

RgbaImage IndexedToRgba(std::span<const std::uint8_t> indexes, int width, int height,
                        const std::array<Rgb, 16>& palette, int scale, int transparent) {
    RgbaImage out;
    scale = std::max(1, scale);
    // Input too short for the size gives an image of width and height 0, which WritePng then
    // refuses.
    if (width <= 0 || height <= 0 ||
        indexes.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return out;
    }
    out.width = width * scale;
    out.height = height * scale;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Each output pixel reads its source pixel by integer division; with scale 3, output
            // columns 0, 1 and 2 all read source column 0.
            std::uint8_t index = indexes[static_cast<std::size_t>(y / scale) * width + x / scale];
            // Only the low four bits pick the colour, so an index of 0x1A uses entry 10 and can
            // never reach past the 16 entries.
            const Rgb& c = palette[index & 0x0F];
            std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            // Transparency compares the whole index byte, not the masked one; -1 turns it off.
            p[3] = (transparent >= 0 && index == transparent) ? 0 : 255;
        }
    }
    return out;
}

Valued<RgbaImage> ReadImage(const std::filesystem::path& path) {
#ifdef WRENFIELD_HAVE_STB
    int w = 0, h = 0, channels = 0;
    // Asking stb for 4 channels makes every image arrive as RGBA, so the copy below is w * h * 4
    // bytes whatever the file held.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        return Result::Fail(kInvalidData, "Unable to read the image " + path.string() + ": " +
                                              stbi_failure_reason());
    }
    RgbaImage image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    // The pixels now live in the vector, so stb's buffer is freed at once.
    stbi_image_free(pixels);
    return image;
#else
    (void)path;
    return Result::Fail(kFail, "This build cannot read image files.");
#endif
}

}  // namespace wf::cli
