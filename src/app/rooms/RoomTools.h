#pragma once
// RoomTools: the room commands of a script window. "&Insert object" inserts a new object's
// text at the caret as one undo step; "Room objects" (Ctrl+F12) opens the room-objects dialog
// on the editor's current text and, on OK, writes the dialog's edits into that text as one undo
// step. Neither writes a file: the text is saved like any other edit.

#include <QString>
#include <functional>
#include <memory>

class QDialog;

namespace wf {
class BrowseSnapshot;
class ResourceMap;
}  // namespace wf

namespace wf::app {

class Prompter;
class ScriptWindow;

/// What the room commands use of the application.
struct RoomToolsContext {
    Prompter* prompter = nullptr;
    /// The open game's resources (null without a game).
    std::function<wf::ResourceMap*()> map;
    /// The class browser's latest snapshot.
    std::function<std::shared_ptr<const wf::BrowseSnapshot>()> browse;
    /// Runs a dialog modally (QDialog::exec when not set).
    std::function<int(QDialog&)> exec;
    /// Lisp-syntax text may hold `{...}` strings.
    bool allowBraces = false;
};

/// Connects a script window's room commands.
void AttachRoomTools(ScriptWindow& window, RoomToolsContext context);
/// "&Insert object": true when an object's text was inserted at the caret.
bool InsertObjectInto(ScriptWindow& window, const RoomToolsContext& context);
/// "Room objects": true when the dialog was closed with OK and its edits written into the text.
bool EditRoomObjects(ScriptWindow& window, const RoomToolsContext& context);

}  // namespace wf::app
