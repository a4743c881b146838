#include "app/resources/EditorTable.h"

#include <QStatusBar>
#include <array>

#include "app/documents/EditorWindows.h"
#include "app/pic/CEditPicDoc.h"
#include "app/pic/CPicChildFrame.h"
#include "app/script/ScriptViews.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/Prompter.h"
#include "app/shell/Text.h"
#include "core/resources/ResourceType.h"

namespace wf::app {

namespace {
void OpenPic(CMainFrame& frame, const wf::ResourceBlob& blob) {
    frame.AddDocument(new CPicChildFrame(new CEditPicDoc(blob)));
}
void NewPic(CMainFrame& frame) {
    frame.AddDocument(new CPicChildFrame(new CEditPicDoc()));
}
void NewView(CMainFrame& frame) {
    OpenNewEditorWindow(frame, 0);
}
void NewText(CMainFrame& frame) {
    OpenNewEditorWindow(frame, 3);
}
void NewFont(CMainFrame& frame) {
    OpenNewEditorWindow(frame, 7);
}
void NewCursor(CMainFrame& frame) {
    OpenNewEditorWindow(frame, 8);
}

/// What opening a resource of one type does.
enum class EditorKind { Editor, NotSupported, Vocab000Only };

struct EditorEntry {
    EditorKind kind;
    /// Opens the editor window; null while the type's editor is not part of the program.
    void (*open)(CMainFrame& frame, const wf::ResourceBlob& blob);
    /// Opens the editor on a new resource; null where "New" has no editor yet.
    void (*openNew)(CMainFrame& frame);
};

// Indexed by resource type (0..9).
// Views, fonts and cursors open in a raster window without drawing tools for now.
constexpr std::array<EditorEntry, wf::kNamedTypeCount> kEditors = {{
    {EditorKind::Editor, &OpenEditorWindow, &NewView},       // view
    {EditorKind::Editor, OpenPic, NewPic},                   // pic
    {EditorKind::Editor, &OpenScript, nullptr},              // script
    {EditorKind::Editor, &OpenEditorWindow, &NewText},       // text
    {EditorKind::NotSupported, nullptr, nullptr},            // sound
    {EditorKind::NotSupported, nullptr, nullptr},            // memory
    {EditorKind::Vocab000Only, &OpenEditorWindow, nullptr},  // vocab
    {EditorKind::Editor, &OpenEditorWindow, &NewFont},       // font
    {EditorKind::Editor, &OpenEditorWindow, &NewCursor},     // cursor
    {EditorKind::NotSupported, nullptr, nullptr},            // patch
}};
}  // namespace

bool HasNewResourceEditor(int type) {
    return wf::IsNamedType(type) && kEditors[static_cast<std::size_t>(type)].openNew;
}

void OpenNewResourceEditor(CMainFrame& frame, int type) {
    if (HasNewResourceEditor(type)) kEditors[static_cast<std::size_t>(type)].openNew(frame);
}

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
        case EditorKind::Editor:
            break;
    }
    if (entry.open)
        entry.open(frame, blob);
    else
        frame.statusBar()->showMessage(
            QString("There is no %1 editor in this version.").arg(wf::TypeLowerName(blob.type)),
            5000);
}

}  // namespace wf::app
