#pragma once
// The read-only views of a compiled script: the summary in the resource preview pane and in
// "View script resource", and the whole-script disassembly (also offered when a script's
// source cannot be opened). Each builds its text from core and shows it in a ScriptTextWindow.

#include <QString>
#include <filesystem>

#include "app/documents/EditorContext.h"
#include "core/base/Result.h"
#include "core/resources/ResourceBlob.h"

class QWidget;

namespace wf::app {

/// The summary text of a script resource for the preview pane, or "Unable to load script.".
QString ScriptPreview(const wf::ResourceBlob& blob);
/// The whole-script disassembly of script `number` of the open game, or why the script or the
/// game's tables cannot be read.
wf::Valued<QString> ScriptDisassemblyText(wf::ResourceMap& map, int number);

/// The disassembly of a script in a read-only window; null after a warning when it cannot be
/// made.
QWidget* MakeScriptDisassemblyWindow(const EditorContext& context, int number);
/// "View script resource": the summary of a script in a read-only window, its selectors named
/// from the game's table.
QWidget* MakeScriptResourceWindow(wf::ResourceMap& map, const wf::ResourceBlob& blob);
/// Opens a script from the resource list: its source file in its script window when there is
/// one (null: the window is shown already); otherwise asks whether to show the disassembly
/// instead (null when not).
QWidget* OpenScript(const EditorContext& context, const wf::ResourceBlob& blob);

}  // namespace wf::app
