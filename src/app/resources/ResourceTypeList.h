#pragma once
// ResourceTypeList: the list of one resource type, shown as details (the columns) or as
// thumbnails. It lists its type from the map, follows the map's changes, and hands pics to its
// thumbnail worker.

#include <QWidget>
#include <memory>
#include <vector>

#include "core/resources/ResourceBlob.h"

class QAbstractItemView;
class QListView;
class QMenu;
class QStackedWidget;
class QTableView;

namespace wf::app {

class GameDocument;
class ResourceListModel;
class ThumbnailWorker;

/// The list of one resource type.
class ResourceTypeList : public QWidget {
    Q_OBJECT
  public:
    ResourceTypeList(GameDocument& doc, wf::ResourceType type, QWidget* parent = nullptr);
    ~ResourceTypeList() override;

    wf::ResourceType Type() const { return type_; }
    ResourceListModel& Model() { return *model_; }
    /// Lists the type again from the map.
    void Relist();
    /// Shows thumbnails (true) or details (false).
    void SetThumbnailMode(bool thumbnails);
    bool ThumbnailMode() const;
    /// The selected rows' resources, in row order.
    std::vector<wf::ResourceBlob> SelectedBlobs() const;
    /// Selects the given rows (the first becomes current).
    void SelectRows(const std::vector<int>& rows);
    /// The current row's resource (null when no row is current).
    const wf::ResourceBlob* CurrentBlob() const;
    /// Makes the first row current and selected when the list has rows but none is current.
    void EnsureCurrentRow();
    /// Starts editing the current row's name.
    void BeginRename();
    /// The menu shown on a right click (set by the main window; not owned).
    void SetContextMenu(QMenu* menu) { contextMenu_ = menu; }

  signals:
    /// Enter or a double click on a row.
    void openRequested(const wf::ResourceBlob& blob);
    /// The current row changed (null when none).
    void currentChanged(const wf::ResourceBlob* blob);

  private:
    void OnAdded(const wf::ResourceBlob& blob);
    void OnDeleted(const wf::ResourceBlob& blob);
    void OnRename(int row, const QString& name);
    void QueueThumbnails();
    QAbstractItemView* ActiveView() const;

    GameDocument& doc_;
    wf::ResourceType type_;
    ResourceListModel* model_;
    QStackedWidget* stack_;
    QTableView* details_;
    QListView* thumbnails_;
    QMenu* contextMenu_ = nullptr;
    std::unique_ptr<ThumbnailWorker> worker_;
};

}  // namespace wf::app
