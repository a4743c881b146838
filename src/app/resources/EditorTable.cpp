#include "resources/EditorTable.h"

#include <QStatusBar>
#include <array>

#include "documents/EditorWindows.h"
#include "resources/ResourceType.h"
#include "shell/CMainFrame.h"
#include "shell/Prompter.h"
#include "shell/Text.h"

namespace wf::app {

namespace {
/// What opening a resource of one type does.
enum class EditorKind { Editor, NotSupported, Vocab000Only };

struct EditorEntry {
    EditorKind kind;
    /// Opens the editor window; null while the type's editor is not part of the program.
    void (*open)(CMainFrame& frame, const wf::ResourceBlob& blob);
};

// Indexed by resource type (0..9).
// Views, fonts and cursors open in a raster window without drawing tools for now.
constexpr std::array<EditorEntry, wf::kNamedTypeCount> kEditors = {{
    {EditorKind::Editor, &OpenEditorWindow},        // view
    {EditorKind::Editor, nullptr},                  // pic
    {EditorKind::Editor, nullptr},                  // script
    {EditorKind::Editor, &OpenEditorWindow},        // text
    {EditorKind::NotSupported, nullptr},            // sound
    {EditorKind::NotSupported, nullptr},            // memory
    {EditorKind::Vocab000Only, &OpenEditorWindow},  // vocab
    {EditorKind::Editor, &OpenEditorWindow},        // font
    {EditorKind::Editor, &OpenEditorWindow},        // cursor
    {EditorKind::NotSupported, nullptr},            // patch
}};
}  // namespace

void OpenResourceEditor(CMainFrame& frame, Prompter& prompter, const wf::ResourceBlob& blob) {
    if (!wf::IsNamedType(blob.type)) {
        prompter.Warning("Invalid resource.");
        return;
    }
    const EditorEntry& entry = kEditors[static_cast<std::size_t>(blob.type)];
    switch (entry.kind) {
        case EditorKind::NotSupported:
            prompter.Warning(Format("%s resources are not supported for editing with this program.",
                                    wf::TypeName(blob.type)));
            return;
        case EditorKind::Vocab000Only:
            if (blob.number != 0) {
                prompter.Warning("Only Vocab 000 is editable.");
                return;
            }
            break;
        case EditorKind::Editor: break;
    }
    if (entry.open)
        entry.open(frame, blob);
    else
        frame.statusBar()->showMessage(
            QString("There is no %1 editor in this version.").arg(wf::TypeLowerName(blob.type)),
            5000);
}

}  // namespace wf::app
