#pragma once
// Making the editor windows of resources: from a blob the resource lists open, or new from
// the "&File"/"&New" commands, and putting them into the main frame as tabs.

#include "core/resources/ResourceBlob.h"

namespace wf {
class ResourceMap;
}

namespace wf::app {

class CMainFrame;
class CResourceView;
class Prompter;

/// The editor window of a text, vocab 000, view, font or cursor blob; null (after telling the
/// user why) when the blob cannot be read or the type has no window here.
CResourceView* MakeEditorWindow(wf::ResourceMap& map, Prompter& prompter,
                                const wf::ResourceBlob& blob);
/// The editor window of a new view, font, cursor or text (number -1); null for other types.
CResourceView* MakeNewEditorWindow(wf::ResourceMap& map, Prompter& prompter, int type);

/// Opens a blob in its editor window in the main frame, or brings forward the window that
/// already edits that version of the resource.
void OpenEditorWindow(CMainFrame& frame, const wf::ResourceBlob& blob);
/// Opens a new resource of a type in its editor window.
void OpenNewEditorWindow(CMainFrame& frame, int type);
/// Asks for a system font and opens a new font made from it (number -1).
void OpenFontFromSystemFont(CMainFrame& frame);
/// Adds an editor window to the main frame as a tab and shows its status line there.
void AddEditorWindow(CMainFrame& frame, CResourceView* view);

}  // namespace wf::app
