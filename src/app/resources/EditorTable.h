#pragma once
// The editor table: which window opens a resource of each type.

#include "resources/ResourceBlob.h"

namespace wf::app {

class CMainFrame;
class Prompter;

/// Opens a resource in its type's editor, or says why it cannot be edited.
void OpenResourceEditor(CMainFrame& frame, Prompter& prompter, const wf::ResourceBlob& blob);

}  // namespace wf::app
