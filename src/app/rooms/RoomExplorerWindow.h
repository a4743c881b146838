#pragma once
// RoomExplorerWindow: the room explorer tab (Ctrl+F11): the map of the game's rooms with a
// toolbar to refresh it, zoom in and out or to fit, find a room by number or name, and export
// the map as a PNG. It reads the rooms from the class browser's current snapshot (never
// waiting for a build) and says so when browse info is off or not built yet. The main window
// calls Refresh when a new snapshot is current, so a saved script shows at once.

#include <QWidget>
#include <functional>
#include <memory>

namespace wf {
class BrowseSnapshot;
class ResourceMap;
}  // namespace wf

class QLineEdit;

namespace wf::app {

class RoomMapCanvas;

/// What the explorer reads and does outside itself.
struct RoomExplorerContext {
    /// The open game's resources (pictures and views are loaded from it).
    std::function<wf::ResourceMap*()> map;
    /// The class browser's current snapshot (never null).
    std::function<std::shared_ptr<const wf::BrowseSnapshot>()> snapshot;
    /// True while "Enable browse info" is on.
    std::function<bool()> browseOn;
    /// Opens a room's script.
    std::function<void(int room)> openScript;
    /// The script name of a number (for finding a room by it).
    std::function<std::string(int number)> scriptName;
};

/// The room explorer tab.
class RoomExplorerWindow : public QWidget {
    Q_OBJECT
  public:
    explicit RoomExplorerWindow(RoomExplorerContext context, QWidget* parent = nullptr);

    /// Gathers the rooms again from the current snapshot and the game's resources.
    void Refresh();
    /// Refresh, unless the snapshot and the browse info switch are those already shown (the
    /// browser's status changes many times during a build).
    void RefreshIfChanged();
    /// Finds a room by number, instance name or script name and shows it; false when none.
    bool Find(const QString& text);
    /// Writes the whole map as a PNG; false when it could not be written.
    bool ExportMap(const QString& path);

    RoomMapCanvas& Canvas() { return *canvas_; }

  private:
    void OnExport();

    RoomExplorerContext context_;
    std::weak_ptr<const wf::BrowseSnapshot> shownSnapshot_;
    bool shownOn_ = false;
    RoomMapCanvas* canvas_;
    QLineEdit* find_;
};

}  // namespace wf::app
