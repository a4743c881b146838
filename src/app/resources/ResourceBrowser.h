#pragma once
// ResourceBrowser: the window of the open game. Type buttons choose which resource
// list is shown; each list is created the first time its type is shown. A preview pane beside
// the lists shows the selected resource, and files dropped onto the window are added to the
// game.

#include <QWidget>
#include <array>

#include "core/resources/ResourceBlob.h"
#include "core/resources/ResourceType.h"

class QActionGroup;
class QMenu;
class QStackedWidget;

namespace wf::app {

class GameDocument;
class ResourceTypeList;
class ResourcePreview;

/// The resource-list window: type chooser, one list per type, preview pane.
class ResourceBrowser : public QWidget {
    Q_OBJECT
  public:
    ResourceBrowser(GameDocument& doc, QWidget* parent = nullptr);

    GameDocument& Game() { return doc_; }
    /// Shows the list of a type, creating it on first use.
    ResourceTypeList& ShowType(wf::ResourceType type);
    /// The preview pane beside the lists.
    ResourcePreview& Preview() { return *preview_; }
    /// The list currently shown.
    ResourceTypeList* CurrentList() { return current_; }
    /// Shows every list as thumbnails (true) or details (false).
    void SetThumbnailMode(bool thumbnails);
    /// The right-click menu of the lists (not owned).
    void SetContextMenu(QMenu* menu);
    /// The status line of the game: its name, how many resources it has and of the shown
    /// type, and the current resource.
    QString StatusText() const;

  signals:
    /// Files were dropped onto the window.
    void filesDropped(const QStringList& paths);
    /// A row asked to be opened in its editor.
    void openRequested(const wf::ResourceBlob& blob);
    /// StatusText() changed.
    void statusChanged();

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void OnCurrentChanged(ResourceTypeList* view, const wf::ResourceBlob* blob);

    GameDocument& doc_;
    QStackedWidget* lists_;
    ResourcePreview* preview_;
    QActionGroup* typeButtons_;
    std::array<ResourceTypeList*, wf::kNamedTypeCount> views_{};
    ResourceTypeList* current_ = nullptr;
    bool thumbnails_ = false;
    QMenu* contextMenu_ = nullptr;
};

}  // namespace wf::app
