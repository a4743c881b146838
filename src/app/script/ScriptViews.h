#pragma once
// The read-only views of a compiled script: the summary in the resource preview pane and in
// "View script resource", and the whole-script disassembly (also offered when a script's
// source cannot be opened). Each builds its text from core and opens it in a ScriptTextWindow.

#include <QString>

#include "core/resources/ResourceBlob.h"

namespace wf {
class ResourceMap;
}

namespace wf::app {

class CMainFrame;
class Prompter;

/// The summary text of a script resource for the preview pane, or "Unable to load script.".
QString ScriptPreview(const wf::ResourceBlob& blob);
/// The whole-script disassembly of script `number` of the open game; empty with `error` set
/// when the script or the game's tables cannot be read.
QString ScriptDisassemblyText(wf::ResourceMap& map, int number, QString* error);

/// Opens the disassembly of a script in a read-only window; warns when it cannot be made.
void ShowScriptDisassembly(CMainFrame& frame, int number);
/// "View script resource": the summary of a script in a read-only window.
void ShowScriptResource(CMainFrame& frame, const wf::ResourceBlob& blob);
/// Opens a script from the resource list: its source file when there is one; otherwise asks
/// whether to show the disassembly instead.
void OpenScript(CMainFrame& frame, const wf::ResourceBlob& blob);

}  // namespace wf::app
