#pragma once
// QuickLinksPane: the pane beside a script's editor that leads from the script to what it
// uses: the game's headers and scripts, and for a room its picture, up to ten of its views and
// the rooms its four exits lead to. It reads the class browser's current snapshot and is
// updated when a new one is current.

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/resources/ResourceType.h"

namespace wf {
class BrowseSnapshot;
class ResourceMap;
}  // namespace wf

class QListWidget;
class QPushButton;
class QToolButton;

namespace wf::app {

/// What the pane reads and opens.
struct QuickLinksContext {
    /// The open game's resources (the picture and views are drawn from it); null when none.
    std::function<wf::ResourceMap*()> map;
    /// The class browser's current snapshot (never null).
    std::function<std::shared_ptr<const wf::BrowseSnapshot>()> snapshot;
    /// Opens a script by number.
    std::function<void(int number)> openScript;
    /// Opens a header or script of the list by file name.
    std::function<void(const QString& file)> openFile;
    /// Opens a resource in its editor.
    std::function<void(wf::ResourceType type, int number)> openResource;
    /// The script name of a number.
    std::function<std::string(int number)> scriptName;
    /// The game's source folder (empty: the script's own folder is listed).
    std::function<std::filesystem::path()> sourceFolder;
};

/// The quick links of one script.
class QuickLinksPane : public QWidget {
    Q_OBJECT
  public:
    QuickLinksPane(std::filesystem::path script, QuickLinksContext context,
                   QWidget* parent = nullptr);

    /// Reads the links again (the script was re-parsed, or another game opened).
    void Refresh();

    QListWidget& Files() { return *files_; }
    QToolButton& PictureButton() { return *picture_; }
    QToolButton& ViewsButton() { return *views_; }
    /// The exit link of North, East, South or West (0..3).
    QPushButton& ExitLink(int exit) { return *exits_[exit]; }

  private:
    std::filesystem::path script_;
    QuickLinksContext context_;
    QListWidget* files_;
    QToolButton* picture_;
    QToolButton* views_;
    QPushButton* exits_[4];
    std::filesystem::path listedFolder_;
};

}  // namespace wf::app
