#pragma once
// The room tools in the main window: the room explorer tab (Ctrl+F11) and the quick links
// pane of each script window, tied to the open game, the class browser and the commands that
// open scripts and resources.

class QWidget;

namespace wf::app {

class MainWindow;
class RoomExplorerWindow;

/// Opens the room explorer, or brings forward the one already open.
RoomExplorerWindow* OpenRoomExplorer(MainWindow& main);

/// Gives a script window its quick links pane (other windows are left alone).
void AttachQuickLinks(MainWindow& main, QWidget* window);

}  // namespace wf::app
