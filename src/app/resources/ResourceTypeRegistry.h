#pragma once
// The resource-type registry: everything the application does with one type of resource,
// in one entry keyed by ResourceType. Which window opens a resource of the type, what the
// "&New" menu makes, the thumbnail of the lists, the preview pane's picture or text, and
// whether the resource-file dialogs offer the type. Adding an editor touches this table only;
// the menus, the lists, the preview pane and the file dialogs are derived from it.

#include <QImage>
#include <QString>
#include <span>

#include "app/documents/EditorContext.h"
#include "core/resources/EncodedBitmap.h"
#include "core/resources/ResourceBlob.h"
#include "core/resources/ResourceType.h"

class QWidget;

namespace wf::app {

/// Whether the resources of a type can be opened for editing.
enum class EditSupport {
    Editor,           ///< every resource of the type
    ParserVocabOnly,  ///< only vocab 000, the parser's vocabulary
    NotSupported,     ///< none: the program does not edit the type
};

/// Everything the application does with one resource type. A null function means the
/// program has no such window or picture for the type (yet).
struct ResourceTypeEntry {
    wf::ResourceType type;
    EditSupport support;
    /// The editor window of a resource; null after telling the user why it cannot open.
    QWidget* (*open)(const EditorContext& context, const wf::ResourceBlob& blob);
    /// The label of the type in File > New, and the editor window of a new resource.
    const char* newLabel;
    QWidget* (*openNew)(const EditorContext& context);
    /// The thumbnail of the resource lists (safe on any thread).
    QImage (*thumbnail)(const wf::ResourceBlob& blob);
    /// The preview pane's picture, or its text for types shown as text.
    QImage (*previewImage)(const wf::ResourceBlob& blob);
    QString (*previewText)(const wf::ResourceBlob& blob);
    /// True when the open and add resource-file dialogs offer the type.
    bool inFileDialogs;
};

/// Every entry, in the order File > New and the file dialogs list them.
std::span<const ResourceTypeEntry> ResourceTypeEntries();
/// The entry of a type; null for a type without a name.
const ResourceTypeEntry* FindResourceType(wf::ResourceType type);

/// The editor window of a resource; null (after telling the user why) when the type or this
/// resource cannot be edited, the blob cannot be read, or the type has no editor window yet.
QWidget* MakeEditorWindow(const EditorContext& context, const wf::ResourceBlob& blob);
/// The editor window of a new resource of a type (number kNoNumber); null where "&New" has none.
QWidget* MakeNewEditorWindow(const EditorContext& context, wf::ResourceType type);
/// True when "&New" can make a resource of the type.
bool HasNewEditor(wf::ResourceType type);

/// True when the type's list can show thumbnails.
bool HasThumbnails(wf::ResourceType type);
/// The thumbnail of a resource (null when it cannot be made). Safe on any thread.
QImage MakeThumbnail(const wf::ResourceBlob& blob);
/// The preview image of a resource (null when the type has none).
QImage MakePreviewImage(const wf::ResourceBlob& blob);
/// The preview text of a resource, for types shown as text (empty when none).
QString MakePreviewText(const wf::ResourceBlob& blob);

/// The picture a resource is hidden in when exported as an encoded bitmap: its type's own
/// picture when that is large enough, else a plain grey square.
wf::DisplayImage MakeDisplayImage(const wf::ResourceBlob& blob);

/// The name filter of the resource-file dialogs: every offered type, then each one, then all
/// files ("All resources (view.* pic.* ...);;View resources (view.*);;...;;All files (*)").
QString ResourceFileFilter();
/// The name filter of one type's resource files, then all files.
QString ResourceFileFilter(wf::ResourceType type);

}  // namespace wf::app
