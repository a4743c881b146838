/*
 * Builds and parses bitmap files that carry a resource. EncodeBitmap writes the headers and a
 * palette, then puts the display image's colour indexes in the low nibbles of the pixel bytes. The
 * stored header and the resource bytes go in the high nibbles of those same bytes.
 * ReadEncodedBitmap finds the pixel bytes through the file header and rebuilds the bytes from the
 * high nibbles. Both sides count pixel data as rows times a 4-byte-aligned stride, and the carried
 * bytes run straight through it from its first byte, padding included.
 */
#include "core/resources/EncodedBitmap.h"

#include "core/base/ByteReader.h"
#include "core/base/ByteStream.h"
#include "core/base/EgaPalette.h"
#include "core/base/FileIo.h"
#include "core/resources/ResourceSizeCheck.h"

namespace wf {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kPaletteSize = 1024;
constexpr std::size_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize + kPaletteSize;  // 1078
constexpr std::size_t kStoredHeaderSize = 4;  // unpacked size, type + 0x80, type high byte
constexpr std::uint8_t kMarker[4] = {'R', 'I', 'C', 'S'};
constexpr std::uint8_t kDefaultGrey = 7;
constexpr int kDefaultMinSide = 16;

// Rows are padded to a multiple of four bytes, so width 13 gives a stride of 16.
std::size_t Stride(int width) {
    return (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
}

std::size_t PixelBytes(const DisplayImage& image) {
    return Stride(image.width) * static_cast<std::size_t>(image.height);
}

// The pixel count must equal width times height, so that EncodeBitmap's indexing of the image
// stays inside pixels.
bool WellFormed(const DisplayImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() ==
               static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
}

}  // namespace

DisplayImage MakeDefaultDisplayImage(std::size_t resourceSize) {
    // Each carried byte takes two pixel bytes, header bytes included. A 200-byte resource needs
    // 408 pixel bytes. Sides 16 (256) and 20 (400) are too small, so the image is 24 x 24.
    const std::size_t needed = 2 * (resourceSize + kStoredHeaderSize);
    int side = kDefaultMinSide;
    while (static_cast<std::size_t>(side) * static_cast<std::size_t>(side) < needed) side += 4;
    DisplayImage image;
    image.width = side;
    image.height = side;
    image.pixels.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side),
                        kDefaultGrey);
    return image;
}

bool EncodedBitmapFits(const DisplayImage& image, std::size_t resourceSize) {
    // Padding counts as carrier space. A 13 x 10 image has 16 x 10 = 160 pixel bytes and carries
    // at most 76 resource bytes, since 2 * (76 + 4) = 160.
    return WellFormed(image) && resourceSize <= kMaxResourceSize &&
           PixelBytes(image) >= 2 * (resourceSize + kStoredHeaderSize);
}

Valued<std::vector<std::uint8_t>> EncodeBitmap(ResourceType type,
                                               std::span<const std::uint8_t> bytes,
                                               const DisplayImage& image) {
    if (Result r = CheckResourceSize(bytes.size()); !r) return {r};
    if (!EncodedBitmapFits(image, bytes.size())) {
        return {Result::Fail(kInvalidArg, kBitmapTooSmallMessage)};
    }
    const std::size_t stride = Stride(image.width);
    const std::size_t pixelBytes = PixelBytes(image);

    ByteStream out;
    // File header. The size field counts everything after the file header.
    out.WriteByte('B');
    out.WriteByte('M');
    // The field is 40 + 1024 + pixel bytes; ReadEncodedBitmap derives the pixel byte count back
    // from this field and the offset.
    out.WriteDword(static_cast<std::uint32_t>(kInfoHeaderSize + kPaletteSize + pixelBytes));
    // These are the file header's two reserved words; ReadEncodedBitmap rejects a file without
    // them.
    out.WriteBytes(kMarker);
    out.WriteDword(static_cast<std::uint32_t>(kPixelOffset));
    // Info header: uncompressed, 8 bits per pixel, rows bottom to top.
    out.WriteDword(static_cast<std::uint32_t>(kInfoHeaderSize));
    out.WriteDword(static_cast<std::uint32_t>(image.width));
    out.WriteDword(static_cast<std::uint32_t>(image.height));
    out.WriteWord(1);   // planes
    out.WriteWord(8);   // bits per pixel
    out.WriteDword(0);  // no compression
    out.WriteDword(static_cast<std::uint32_t>(pixelBytes));
    out.WriteDword(0);
    out.WriteDword(0);
    out.WriteDword(256);  // colours used
    out.WriteDword(0);
    // Palette: the sixteen colours repeated for every high nibble, so the carried bytes do
    // not change how the picture looks.
    for (int k = 0; k < 256; ++k) {
        // Only the low nibble picks the colour, so index 0x37 shows colour 7. A high nibble
        // changed by carried data therefore leaves the picture's look as it is.
        const Rgb c = EgaPalette[static_cast<std::size_t>(k & 0x0F)];
        out.WriteByte(c.b);
        out.WriteByte(c.g);
        out.WriteByte(c.r);
        out.WriteByte(0);
    }
    std::vector<std::uint8_t> file = out.Take();
    const std::size_t pixelStart = file.size();
    file.resize(pixelStart + pixelBytes, 0);
    for (int y = 0; y < image.height; ++y) {
        // Bitmap rows run bottom to top, so image row 0 becomes the last row in the file.
        const std::size_t row = static_cast<std::size_t>(image.height - 1 - y);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t index =
                image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                             static_cast<std::size_t>(x)];
            // The high nibble is left zero here for the carried bytes, and colour indexes above 15
            // are cut to their low nibble.
            file[pixelStart + row * stride + static_cast<std::size_t>(x)] = index & 0x0F;
        }
    }
    // The carried bytes, two pixel bytes each.
    std::vector<std::uint8_t> stored;
    stored.reserve(bytes.size() + kStoredHeaderSize);
    stored.push_back(static_cast<std::uint8_t>(bytes.size() & 0xFF));
    stored.push_back(static_cast<std::uint8_t>(bytes.size() >> 8));
    // ReadEncodedBitmap removes this 0x80 with its 0xFF7F mask.
    stored.push_back(static_cast<std::uint8_t>((TypeIndex(type) & 0xFF) + 0x80));
    stored.push_back(static_cast<std::uint8_t>((TypeIndex(type) >> 8) & 0xFF));
    stored.insert(stored.end(), bytes.begin(), bytes.end());
    // Byte 0xA5, for example, puts A in the high nibble of pixel byte 2k and 5 in the high nibble
    // of pixel byte 2k + 1. Filling starts at the first pixel byte, which is in the bottom image
    // row. EncodedBitmapFits has already ensured that twice the stored size fits in the pixel
    // bytes.
    for (std::size_t k = 0; k < stored.size(); ++k) {
        file[pixelStart + 2 * k] |= stored[k] & 0xF0;
        file[pixelStart + 2 * k + 1] |= static_cast<std::uint8_t>((stored[k] & 0x0F) << 4);
    }
    return {Result::Success(), std::move(file)};
}

Result WriteEncodedBitmap(ResourceType type, std::span<const std::uint8_t> bytes,
                          const DisplayImage& image, const std::filesystem::path& path) {
    const auto file = EncodeBitmap(type, bytes, image);
    if (!file) return file.result;
    return WriteFileAtomic(path, file.value);
}

Valued<ResourceBlob> ReadEncodedBitmap(std::span<const std::uint8_t> file) {
    const Valued<ResourceBlob> none{Result::Fail(kInvalidData, kNoResourceInBitmapMessage)};
    ByteReader r(file);
    // The file header is 14 bytes: signature, size field, marker and pixel offset. The info header
    // is never read.
    if (!r.Has(kFileHeaderSize)) return none;
    r.Skip(2);  // "BM"
    const std::uint32_t sizeField = r.Dword();
    for (std::uint8_t m : kMarker) {
        if (r.Byte() != m) return none;
    }
    const std::uint32_t pixelOffset = r.Dword();
    // The size field counts the bytes after the file header, so the pixel data runs for
    // (size field - offset + 14) bytes; all of it must be in the file.
    const std::int64_t count =
        std::int64_t{sizeField} - pixelOffset + std::int64_t{kFileHeaderSize};
    // At least eight pixel bytes are needed to read the four header bytes.
    if (count < static_cast<std::int64_t>(2 * kStoredHeaderSize)) return none;
    // Checking the offset first keeps file.size() - pixelOffset from wrapping.
    if (pixelOffset > file.size() ||
        static_cast<std::uint64_t>(count) > file.size() - pixelOffset) {
        return none;
    }
    const std::span<const std::uint8_t> pixels =
        file.subspan(pixelOffset, static_cast<std::size_t>(count));
    auto storedByte = [&](std::size_t k) {
        return static_cast<std::uint8_t>((pixels[2 * k] & 0xF0) | (pixels[2 * k + 1] >> 4));
    };
    const std::size_t size = storedByte(0) | (std::size_t{storedByte(1)} << 8);
    const int typeWord = storedByte(2) | (storedByte(3) << 8);
    // Every carried byte needs two pixel bytes after the four header bytes.
    if (2 * (size + kStoredHeaderSize) > pixels.size()) return none;
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t k = 0; k < size; ++k) bytes[k] = storedByte(kStoredHeaderSize + k);
    // The mask clears the 0x80 that EncodeBitmap added to the type's low byte.
    return {Result::Success(), ResourceBlob::FromBytes(TypeOfIndex(typeWord & 0xFF7F), kNoNumber,
                                                       std::move(bytes), -1)};
}

Valued<ResourceBlob> ReadEncodedBitmap(const std::filesystem::path& path) {
    std::vector<std::uint8_t> file;
    if (Result r = ReadWholeFile(path, file); !r) {
        // A read failure keeps the system's code but uses the no-resource message.
        return {Result::Fail(r.code, kNoResourceInBitmapMessage)};
    }
    return ReadEncodedBitmap(file);
}

}  // namespace wf
