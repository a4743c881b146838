/*
 * Pictures each resource type through a constant table indexed by type, which holds pointers to
 * the thumbnail, preview-image and preview-text makers in the pic, raster, script and vocab code.
 * Each Make function looks up its type's entry and returns a null image or an empty string when
 * the type is out of range or its entry is null. MakeDisplayImage reuses the preview to pick the
 * bitmap a resource is hidden in for export.
 */
#include "app/resources/ResourceImages.h"

#include <array>

#include "app/pic/PicImages.h"
#include "app/raster/RasterImages.h"
#include "app/script/ScriptViews.h"
#include "app/vocab/VocabPreviews.h"
#include "core/resources/ResourceType.h"

namespace wf::app {

namespace {

/// How one resource type is pictured; null entries mean the type has no such picture.
struct TypeImages {
    // Plain function pointers, so the table can be constexpr and needs no set-up.
    QImage (*thumbnail)(const wf::ResourceBlob&);
    QImage (*previewImage)(const wf::ResourceBlob&);
    QString (*previewText)(const wf::ResourceBlob&);
};

// Indexed by resource type (0..9).
constexpr std::array<TypeImages, wf::kNamedTypeCount> kTypeImages = {{
    {&ViewThumbnail, &ViewPreview, nullptr},      // view
    {&PicThumbnail, &PicPreview, nullptr},        // pic
    {nullptr, nullptr, &ScriptPreview},           // script
    {nullptr, nullptr, &TextPreview},             // text
    {nullptr, nullptr, nullptr},                  // sound
    {nullptr, nullptr, nullptr},                  // memory
    {nullptr, nullptr, &VocabPreview},            // vocab
    {&FontThumbnail, &FontPreview, nullptr},      // font
    {&CursorThumbnail, &CursorPreview, nullptr},  // cursor
    {nullptr, nullptr, nullptr},                  // patch
}};

const TypeImages* ImagesOf(int type) {
    // A type outside the named range gets no entry, so every Make function returns an empty result
    // for it.
    return wf::IsNamedType(type) ? &kTypeImages[static_cast<std::size_t>(type)] : nullptr;
}
}  // namespace

bool HasThumbnails(int type) {
    const TypeImages* images = ImagesOf(type);
    return images && images->thumbnail;
}

QImage MakeThumbnail(const wf::ResourceBlob& blob) {
    const TypeImages* images = ImagesOf(blob.type);
    return images && images->thumbnail ? images->thumbnail(blob) : QImage();
}

QImage MakePreviewImage(const wf::ResourceBlob& blob) {
    const TypeImages* images = ImagesOf(blob.type);
    return images && images->previewImage ? images->previewImage(blob) : QImage();
}

QString MakePreviewText(const wf::ResourceBlob& blob) {
    const TypeImages* images = ImagesOf(blob.type);
    return images && images->previewText ? images->previewText(blob) : QString();
}

wf::DisplayImage MakeDisplayImage(const wf::ResourceBlob& blob) {
    QImage picture = MakePreviewImage(blob);
    // Only an 8-bit indexed preview can be turned into palette pixels; any other format falls back
    // to the default image.
    if (picture.format() == QImage::Format_Indexed8) {
        wf::DisplayImage image;
        image.width = picture.width();
        image.height = picture.height();
        for (int y = 0; y < image.height; ++y) {
            const uchar* row = picture.constScanLine(y);
            // Only the low four bits of each index are kept, so every pixel is a value from 0 to
            // 15.
            for (int x = 0; x < image.width; ++x) image.pixels.push_back(row[x] & 0x0F);
        }
        // The type's picture is used only if it is large enough for the blob's bytes.
        if (wf::EncodedBitmapFits(image, blob.data.size())) return image;
    }
    // The default image is sized from the data length alone.
    return wf::MakeDefaultDisplayImage(blob.data.size());
}

}  // namespace wf::app
