/*
 * One table, kEntries, binds each resource type to its edit support, editor openers, thumbnail and
 * preview makers, and file-dialog visibility. Every public function finds a type's entry by
 * scanning the table, then calls the matching function or returns null or empty when it is absent.
 * A compile-time check makes every type in kResourceTypes appear exactly once. MakeEditorWindow
 * checks edit support and, for the vocab type, the number before calling an opener.
 */
#include "app/resources/ResourceTypeRegistry.h"

#include <QStringList>
#include <array>

#include "app/base/Prompter.h"
#include "app/base/Text.h"
#include "app/pic/PicDocument.h"
#include "app/pic/PicImages.h"
#include "app/pic/PicWindow.h"
#include "app/raster/RasterDocument.h"
#include "app/raster/RasterImages.h"
#include "app/raster/RasterWindow.h"
#include "app/script/ScriptViews.h"
#include "app/vocab/TextDocument.h"
#include "app/vocab/TextWindow.h"
#include "app/vocab/VocabDocument.h"
#include "app/vocab/VocabPreviews.h"
#include "app/vocab/VocabWindow.h"
#include "core/vocab/VocabResourceIo.h"

namespace wf::app {

namespace {

using wf::ResourceType;

QWidget* OpenPic(const EditorContext& context, const wf::ResourceBlob& blob) {
    // The document is built from the blob and handed to the window as a unique_ptr.
    return new PicWindow(std::make_unique<PicDocument>(context.map, context.prompter, blob),
                         context.settings);
}
QWidget* NewPic(const EditorContext& context) {
    return new PicWindow(std::make_unique<PicDocument>(context.map, context.prompter),
                         context.settings);
}

// Decodes before any window exists. On failure it warns with the type, the number padded to three
// digits, and the read error, then returns null so no window opens.
QWidget* OpenRaster(const EditorContext& context, const wf::ResourceBlob& blob) {
    wf::Valued<RasterVariant> resource = RasterDocument::Read(blob);
    if (!resource) {
        context.prompter.Warning(Format("%s.%03d cannot be opened: %s", wf::TypeName(blob.type),
                                        blob.number, resource.result.Text().c_str()));
        return nullptr;
    }
    return new RasterWindow(std::make_unique<RasterDocument>(
        context.map, context.prompter, std::move(*resource), blob.Checksum()));
}
// One instantiation per raster type in the table. An empty result from New returns null without a
// warning.
template <ResourceType kType>
QWidget* NewRaster(const EditorContext& context) {
    std::optional<RasterVariant> resource = RasterDocument::New(kType);
    if (!resource) return nullptr;
    return new RasterWindow(
        std::make_unique<RasterDocument>(context.map, context.prompter, std::move(*resource), 0));
}

QWidget* OpenText(const EditorContext& context, const wf::ResourceBlob& blob) {
    wf::TextResource text;
    // A blob that fails to load warns with the load result's text and opens nothing.
    if (wf::Result r = text.Load(blob); !r) {
        context.prompter.Warning(r.Text());
        return nullptr;
    }
    return new TextWindow(std::make_unique<TextDocument>(context.map, context.prompter,
                                                         std::move(text), blob.Checksum()));
}
QWidget* NewText(const EditorContext& context) {
    return new TextWindow(
        std::make_unique<TextDocument>(context.map, context.prompter, wf::TextResource{}, 0));
}

QWidget* OpenVocab(const EditorContext& context, const wf::ResourceBlob& blob) {
    // No number check here: MakeEditorWindow refuses every vocab number but kParserVocabNumber
    // before this runs.
    return new VocabWindow(std::make_unique<VocabDocument>(context.map, context.prompter, blob));
}

// File > New and the file dialogs list the types in this order.
constexpr std::array<ResourceTypeEntry, wf::kNamedTypeCount> kEntries = {{
    {ResourceType::View, EditSupport::Editor, &OpenRaster, "&View", &NewRaster<ResourceType::View>,
     &ViewThumbnail, &ViewPreview, nullptr, true},
    {ResourceType::Pic, EditSupport::Editor, &OpenPic, "&Pic", &NewPic, &PicThumbnail, &PicPreview,
     nullptr, true},
    {ResourceType::Font, EditSupport::Editor, &OpenRaster, "&Font", &NewRaster<ResourceType::Font>,
     &FontThumbnail, &FontPreview, nullptr, true},
    {ResourceType::Cursor, EditSupport::Editor, &OpenRaster, "&Cursor",
     &NewRaster<ResourceType::Cursor>, &CursorThumbnail, &CursorPreview, nullptr, true},
    {ResourceType::Text, EditSupport::Editor, &OpenText, "&Text", &NewText, nullptr, nullptr,
     &TextPreview, true},
    {ResourceType::Vocab, EditSupport::ParserVocabOnly, &OpenVocab, nullptr, nullptr, nullptr,
     nullptr, &VocabPreview, true},
    {ResourceType::Script, EditSupport::Editor, &OpenScript, nullptr, nullptr, nullptr, nullptr,
     &ScriptPreview, true},
    {ResourceType::Sound, EditSupport::NotSupported, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, true},
    {ResourceType::Patch, EditSupport::NotSupported, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, true},
    {ResourceType::Memory, EditSupport::NotSupported, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, false},
}};

// Every named type has exactly one entry.
constexpr bool EveryTypeOnce() {
    // Counts the entries for each named type; a missing or doubled type makes the static_assert
    // fail the build.
    for (const auto& info : wf::kResourceTypes) {
        int found = 0;
        for (const auto& entry : kEntries) found += entry.type == info.type ? 1 : 0;
        if (found != 1) return false;
    }
    return true;
}
static_assert(EveryTypeOnce(), "one registry entry per resource type");

QString FilterOf(wf::ResourceType type) {
    // Core's filter is "description|pattern|...": the description holds the pattern already.
    std::string filter = wf::TypeFileFilter(type);
    // Keeps the text before the first bar. When there is no bar, find gives npos and the whole
    // filter is kept.
    return QString::fromStdString(filter.substr(0, filter.find('|')));
}

}  // namespace

std::span<const ResourceTypeEntry> ResourceTypeEntries() {
    // The span views the static table, so it stays valid for the whole run.
    return kEntries;
}

const ResourceTypeEntry* FindResourceType(wf::ResourceType type) {
    for (const auto& entry : kEntries) {
        if (entry.type == type) return &entry;
    }
    // Null only for a type that has no entry in the table.
    return nullptr;
}

QWidget* MakeEditorWindow(const EditorContext& context, const wf::ResourceBlob& blob) {
    Prompter& prompter = context.prompter;
    const ResourceTypeEntry* entry = FindResourceType(blob.type);
    if (!entry) {
        prompter.Warning("Invalid resource.");
        return nullptr;
    }
    // Support is checked before the opener: unsupported types warn, and the parser-vocab type
    // opens only its one number.
    switch (entry->support) {
        case EditSupport::NotSupported:
            prompter.Warning(std::string(wf::TypeName(blob.type)) +
                             " resources are not supported for editing with this program.");
            return nullptr;
        case EditSupport::ParserVocabOnly:
            if (blob.number != wf::kParserVocabNumber) {
                prompter.Warning("Only Vocab 000 is editable.");
                return nullptr;
            }
            break;
        case EditSupport::Editor:
            break;
    }
    // An entry with no opener is reported through context.Status rather than a prompter warning.
    if (!entry->open) {
        context.Status(
            QString("There is no %1 editor in this version.").arg(wf::TypeLowerName(blob.type)));
        return nullptr;
    }
    return entry->open(context, blob);
}

QWidget* MakeNewEditorWindow(const EditorContext& context, wf::ResourceType type) {
    const ResourceTypeEntry* entry = FindResourceType(type);
    // Null when the type has no entry or no new-editor function.
    return entry && entry->openNew ? entry->openNew(context) : nullptr;
}

bool HasNewEditor(wf::ResourceType type) {
    const ResourceTypeEntry* entry = FindResourceType(type);
    return entry && entry->openNew;
}

bool HasThumbnails(wf::ResourceType type) {
    const ResourceTypeEntry* entry = FindResourceType(type);
    // ResourceTypeList uses this to decide whether to create a thumbnail worker.
    return entry && entry->thumbnail;
}

QImage MakeThumbnail(const wf::ResourceBlob& blob) {
    const ResourceTypeEntry* entry = FindResourceType(blob.type);
    // Given to each thumbnail worker; types without a thumbnail function yield a null image.
    return entry && entry->thumbnail ? entry->thumbnail(blob) : QImage();
}

QImage MakePreviewImage(const wf::ResourceBlob& blob) {
    const ResourceTypeEntry* entry = FindResourceType(blob.type);
    return entry && entry->previewImage ? entry->previewImage(blob) : QImage();
}

QString MakePreviewText(const wf::ResourceBlob& blob) {
    const ResourceTypeEntry* entry = FindResourceType(blob.type);
    return entry && entry->previewText ? entry->previewText(blob) : QString();
}

// Only an 8-bit indexed preview is converted, one pixel at a time, keeping the low four bits of
// each colour index, so index 0x1A becomes 0x0A. Scanlines are read only up to the width, skipping
// their padding. If the result does not fit the blob's data size, or the preview is not indexed,
// the default image for that size is returned.
wf::DisplayImage MakeDisplayImage(const wf::ResourceBlob& blob) {
    QImage picture = MakePreviewImage(blob);
    if (picture.format() == QImage::Format_Indexed8) {
        wf::DisplayImage image;
        image.width = picture.width();
        image.height = picture.height();
        for (int y = 0; y < image.height; ++y) {
            const uchar* row = picture.constScanLine(y);
            for (int x = 0; x < image.width; ++x) image.pixels.push_back(row[x] & 0x0F);
        }
        if (wf::EncodedBitmapFits(image, blob.data.size())) return image;
    }
    return wf::MakeDefaultDisplayImage(blob.data.size());
}

QString ResourceFileFilter() {
    QStringList patterns, filters;
    // Builds a Qt filter of "All resources (name.* …)", then each listed type's filter, then "All
    // files (*)", in table order. Entries with inFileDialogs false are skipped.
    for (const auto& entry : kEntries) {
        if (!entry.inFileDialogs) continue;
        patterns << QString("%1.*").arg(wf::TypeLowerName(entry.type));
        filters << FilterOf(entry.type);
    }
    return QString("All resources (%1);;%2;;All files (*)")
        .arg(patterns.join(' '), filters.join(";;"));
}

QString ResourceFileFilter(wf::ResourceType type) {
    return FilterOf(type) + ";;All files (*)";
}

}  // namespace wf::app
