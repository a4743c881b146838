#pragma once
// Encoded bitmaps: a resource hidden in the pixels of an 8-bit Windows bitmap, so it can be
// passed around as an ordinary picture. The picture is the resource's display image (colour
// indexes 0..15); the resource's bytes live in the high nibbles of the pixel bytes, two pixel
// bytes per stored byte: the unpacked size (16 bits), the type + 0x80, the type's high byte,
// then the bytes. The reserved words of the file header hold 'R','I','C','S' as the marker.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "core/base/Result.h"
#include "core/resources/ResourceBlob.h"

namespace wf {

/// Messages shown when a resource cannot be put in, written as, or found in a bitmap.
inline constexpr const char* kBitmapTooSmallMessage = "Unable to put resource in bitmap.";
inline constexpr const char* kBitmapSaveFailedMessage = "Unable to save bitmap.";
inline constexpr const char* kNoResourceInBitmapMessage =
    "There doesn't appear to be an SCI resource encoded in this .bmp file.";

/// An 8-bit image of colour indexes 0..15, rows top to bottom.
struct DisplayImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  ///< width * height bytes
};

/// A grey square large enough to carry a resource of `resourceSize` bytes, for resources
/// whose type has no picture of its own.
DisplayImage MakeDefaultDisplayImage(std::size_t resourceSize);

/// True when the image's pixel data (rows x stride) can carry `resourceSize` bytes.
bool EncodedBitmapFits(const DisplayImage& image, std::size_t resourceSize);

/// The bitmap file's bytes for a resource over its display image. Fails with the size
/// message for a resource larger than the largest resource (its size is stored in 16 bits),
/// and with kBitmapTooSmallMessage when it does not fit the image or the image is malformed.
Valued<std::vector<std::uint8_t>> EncodeBitmap(ResourceType type,
                                               std::span<const std::uint8_t> bytes,
                                               const DisplayImage& image);

/// Writes an encoded bitmap file atomically. Refuses a resource above the size limit (the size
/// message), fails with kInvalidArg and kBitmapTooSmallMessage when it does not fit the image,
/// and with the system's code and text when the file cannot be written.
Result WriteEncodedBitmap(ResourceType type, std::span<const std::uint8_t> bytes,
                          const DisplayImage& image, const std::filesystem::path& path);

/// The resource carried by a bitmap file's bytes (package and number -1, method 0); fails
/// with kNoResourceInBitmapMessage when there is none.
Valued<ResourceBlob> ReadEncodedBitmap(std::span<const std::uint8_t> file);

/// The resource carried by a bitmap file; fails with kNoResourceInBitmapMessage when there is
/// none or the file cannot be read (then with the system's code).
Valued<ResourceBlob> ReadEncodedBitmap(const std::filesystem::path& path);

}  // namespace wf
