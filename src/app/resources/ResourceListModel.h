#pragma once
// ResourceListModel: the rows of one resource type's list, one per map entry (older copies
// included), with the status, colour and tool tip of each copy. Rows are sorted by number
// until the user sorts by another column; the order chosen is kept as rows come and go.

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <vector>

#include "core/resources/ResourceBlob.h"

namespace wf {
class ResourceMap;
}

namespace wf::app {

/// The rows of one type's resource list.
class ResourceListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    /// The list's columns in order.
    enum Column { kName, kNumber, kSize, kPackage, kEncoding, kStatus, kColumnCount };
    /// The default width in pixels of each column.
    static int DefaultWidth(int column);

    ResourceListModel(wf::ResourceMap& map, wf::ResourceType type, QObject* parent = nullptr);

    wf::ResourceType Type() const { return type_; }
    /// Replaces every row; rows are sorted by the current order (at first by number), keeping
    /// map order among equal keys.
    void Reset(std::vector<wf::ResourceBlob> rows);
    /// Adds a row for a copy of a freshly saved resource.
    void AddBlob(const wf::ResourceBlob& blob);
    /// Removes the row of a deleted resource (the row the blob was listed as).
    void RemoveBlob(const wf::ResourceBlob& blob);
    /// Changes the name shown for a row.
    void SetRowName(int row, const std::string& name);
    /// Puts a rendered thumbnail into the row of the resource with that serial number.
    void SetThumbnail(quint64 serial, const QImage& image);

    const wf::ResourceBlob& Blob(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    const std::vector<wf::ResourceBlob>& Rows() const { return rows_; }
    /// The rows that are current copies: one per resource, older copies left out.
    int CurrentCount() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    /// Sorts the rows by a column; ties keep number order, then map order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    /// The row of the resource with a serial number (-1 when not listed).
    int RowOfSerial(quint64 serial) const;

  signals:
    /// The user typed a new name into a row's label.
    void renameRequested(int row, const QString& name);

  private:
    void SortRows();
    /// True for the row of the current copy of its number and package (one row each).
    bool IsCurrentCopy(const wf::ResourceBlob& blob) const;
    void RefreshStatus(const wf::ResourceBlob& like);

    wf::ResourceMap& map_;
    wf::ResourceType type_;
    int sortColumn_ = kNumber;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    std::vector<wf::ResourceBlob> rows_;
    // Each row's place in map order (by serial): ties of any sort key keep number order and
    // then this order. Saved copies get ever smaller places, since a save goes first in the map.
    QHash<quint64, qint64> mapOrder_;
    qint64 nextFront_ = 0;
    QHash<quint64, QIcon> thumbnails_;
};

}  // namespace wf::app
