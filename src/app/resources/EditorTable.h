#pragma once
// The editor table: which window opens a resource of each type.

#include "core/resources/ResourceBlob.h"

namespace wf::app {

class CMainFrame;
class Prompter;

/// Opens a resource in its type's editor, or says why it cannot be edited.
void OpenResourceEditor(CMainFrame& frame, Prompter& prompter, const wf::ResourceBlob& blob);

/// True when "New" can make a resource of the type in an editor.
bool HasNewResourceEditor(int type);
/// Opens an editor on a new resource of the type (number -1).
void OpenNewResourceEditor(CMainFrame& frame, int type);

}  // namespace wf::app
