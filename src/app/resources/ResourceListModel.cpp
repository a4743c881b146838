/*
 * Table model of one resource type's rows, kept as a copy of ResourceBlobs in rows_. Rows are
 * keyed by serial: mapOrder_ holds each copy's place in map order, and thumbnails_ holds its icon.
 * SortRows always orders by number and map order first, then stably by the chosen column, so
 * copies that tie on the chosen column keep their map order. IsCurrentCopy joins the map's tracker
 * with mapOrder_ to tell the current copy of a number from its older copies; renames go out as a
 * signal instead of being applied here.
 */
#include "app/resources/ResourceListModel.h"

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <algorithm>

#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceSize.h"

namespace wf::app {

namespace {
struct ColumnInfo {
    const char* title;
    int width;
};
// The order of the columns must match the column enum of the header, because each entry is found
// by column index.
constexpr ColumnInfo kColumns[ResourceListModel::kColumnCount] = {
    {"Name", 100}, {"Number", 70}, {"Size", 70}, {"Package", 80}, {"Encoding", 80}, {"Status", 80},
};
}  // namespace

// The column must lie between 0 and kColumnCount - 1; no bounds check is made.
int ResourceListModel::DefaultWidth(int column) {
    return kColumns[column].width;
}

ResourceListModel::ResourceListModel(wf::ResourceMap& map, wf::ResourceType type, QObject* parent)
    : QAbstractTableModel(parent), map_(map), type_(type) {}

void ResourceListModel::SortRows() {
    // Number and map order first, so ties of any other key stay in that order.
    std::sort(rows_.begin(), rows_.end(), [this](const auto& a, const auto& b) {
        if (a.number != b.number) return a.number < b.number;
        // QHash::value gives 0 for a serial it does not hold, so such a row sorts as if it stood
        // first in the map.
        return mapOrder_.value(a.serial) < mapOrder_.value(b.serial);
    });
    auto key = [this](const wf::ResourceBlob& blob) -> QVariant {
        switch (sortColumn_) {
            case kName:
                return QString::fromStdString(blob.name).toLower();
            case kSize:
                return static_cast<qulonglong>(blob.unpackedSize);
            case kPackage:
                return blob.package;
            case kEncoding:
                return QString::fromUtf8(map_.CompressionNameOf(blob));
            case kStatus:
                // Current copies key to 0 and older ones to 1, so an ascending sort puts current
                // copies first.
                return IsCurrentCopy(blob) ? 0 : 1;
        }
        return blob.number;
    };
    auto less = [&](const wf::ResourceBlob& a, const wf::ResourceBlob& b) {
        // Keys are compared as QVariants; any result other than Less counts as not-less, including
        // unordered.
        return QVariant::compare(key(a), key(b)) == QPartialOrdering::Less;
    };
    // The base sort already orders by number. A descending sort reverses the whole list, so copies
    // of one number also come out newest-last.
    if (sortColumn_ == kNumber) {
        if (sortOrder_ == Qt::DescendingOrder) std::reverse(rows_.begin(), rows_.end());
        return;
    }
    if (sortOrder_ == Qt::AscendingOrder)
        std::stable_sort(rows_.begin(), rows_.end(), less);
    else
        std::stable_sort(rows_.begin(), rows_.end(),
                         [&](const auto& a, const auto& b) { return less(b, a); });
}

void ResourceListModel::sort(int column, Qt::SortOrder order) {
    // An out-of-range column leaves both the sort and the rows as they were.
    if (column < 0 || column >= kColumnCount) return;
    sortColumn_ = column;
    sortOrder_ = order;
    // The selection and the current row follow their resources to their new rows.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes are remembered by serial before sorting and moved to wherever that serial
    // ends up, keeping each column.
    QModelIndexList before = persistentIndexList();
    std::vector<quint64> serials;
    for (const QModelIndex& index : before) serials.push_back(Blob(index.row()).serial);
    SortRows();
    QModelIndexList after;
    for (std::size_t i = 0; i < serials.size(); ++i)
        after << index(RowOfSerial(serials[i]), before[static_cast<int>(i)].column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// A linear search; -1 means no row has this serial.
int ResourceListModel::RowOfSerial(quint64 serial) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].serial == serial) return static_cast<int>(i);
    return -1;
}

// The incoming order becomes the map order: the first row gets 0, the next 1, and so on.
void ResourceListModel::Reset(std::vector<wf::ResourceBlob> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    thumbnails_.clear();
    mapOrder_.clear();
    // The counter restarts so that blobs added later again take -1, -2 and onward.
    nextFront_ = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        mapOrder_.insert(rows_[i].serial, static_cast<qint64>(i));
    SortRows();
    endResetModel();
}

void ResourceListModel::RefreshStatus(const wf::ResourceBlob& like) {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // Every row with the same number and package is repainted, since adding or removing one
        // copy can change which copy is current.
        if (rows_[i].number == like.number && rows_[i].package == like.package) {
            emit dataChanged(index(static_cast<int>(i), 0),
                             index(static_cast<int>(i), kColumnCount - 1));
        }
    }
}

void ResourceListModel::AddBlob(const wf::ResourceBlob& blob) {
    // A full reset rather than an insert, because the sort may place the new row anywhere.
    beginResetModel();
    rows_.insert(rows_.begin(), blob);
    // Map rows hold places 0 and up, so the first added blob gets -1 and the next -2, and the
    // latest one sorts before every other copy of its number.
    mapOrder_.insert(blob.serial, --nextFront_);  // the newest copy goes first among its number
    SortRows();
    endResetModel();
}

void ResourceListModel::RemoveBlob(const wf::ResourceBlob& blob) {
    auto it = std::find_if(rows_.begin(), rows_.end(),
                           [&](const auto& row) { return row.serial == blob.serial; });
    // When no row has the serial, the first row with the same number, package and checksum is
    // removed instead.
    if (it == rows_.end()) {
        it = std::find_if(rows_.begin(), rows_.end(), [&](const auto& row) {
            return row.number == blob.number && row.package == blob.package &&
                   row.Checksum() == blob.Checksum();
        });
    }
    if (it != rows_.end()) {
        int row = static_cast<int>(it - rows_.begin());
        beginRemoveRows({}, row, row);
        thumbnails_.remove(it->serial);
        mapOrder_.remove(it->serial);
        rows_.erase(it);
        endRemoveRows();
    }
    RefreshStatus(blob);
}

void ResourceListModel::SetRowName(int row, const std::string& name) {
    // A row outside the table is ignored.
    if (row < 0 || row >= rowCount()) return;
    rows_[static_cast<std::size_t>(row)].name = name;
    emit dataChanged(index(row, kName), index(row, kName));
}

// A thumbnail whose serial is no longer among the rows is dropped without being stored.
void ResourceListModel::SetThumbnail(quint64 serial, const QImage& image) {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].serial == serial) {
            thumbnails_.insert(serial, QIcon(QPixmap::fromImage(image)));
            QModelIndex cell = index(static_cast<int>(i), kName);
            emit dataChanged(cell, cell, {Qt::DecorationRole});
            return;
        }
    }
}

bool ResourceListModel::IsCurrentCopy(const wf::ResourceBlob& blob) const {
    // The tracker's answer is needed first; the rest only separates equal copies.
    if (!map_.Tracker().IsCurrent(blob)) return false;
    // The tracker knows copies by their bytes, so every copy equal to the current one passes;
    // only the first of them in map order is the current one, the others are older copies.
    const qint64 place = mapOrder_.value(blob.serial);
    // Each call scans every row, so CurrentCount costs a scan per row.
    return std::none_of(rows_.begin(), rows_.end(), [&](const wf::ResourceBlob& other) {
        return other.serial != blob.serial && other.number == blob.number &&
               other.package == blob.package && mapOrder_.value(other.serial) < place &&
               other.Checksum() == blob.Checksum();
    });
}

int ResourceListModel::CurrentCount() const {
    return static_cast<int>(std::count_if(
        rows_.begin(), rows_.end(), [this](const auto& blob) { return IsCurrentCopy(blob); }));
}

int ResourceListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ResourceListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ResourceListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const wf::ResourceBlob& blob = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            switch (index.column()) {
                case kName:
                    return QString::fromStdString(blob.name);
                case kNumber:
                    // The number is shown padded to three digits, so 5 shows as "005".
                    return QString::asprintf("%03d", blob.number);
                case kSize:
                    return QString::fromStdString(wf::FormatResourceSize(blob.unpackedSize));
                case kPackage:
                    return QString::asprintf("%03d", blob.package);
                case kEncoding:
                    return QString::fromUtf8(map_.CompressionNameOf(blob));
                case kStatus:
                    return IsCurrentCopy(blob) ? QString() : QStringLiteral("Unused");
            }
            return {};
        case Qt::ForegroundRole: {
            const QPalette palette = QApplication::palette();
            // Older copies are greyed out, the last saved copy is red, and any other current copy
            // takes the palette's link colour.
            if (!IsCurrentCopy(blob)) return palette.color(QPalette::Disabled, QPalette::Text);
            if (map_.Tracker().IsLastSaved(blob)) return QColor(255, 0, 0);
            return palette.color(QPalette::Link);
        }
        case Qt::ToolTipRole:
            // The tooltip shows the padded number and the unpacked size in bytes.
            return QString::asprintf("%03d\n%d bytes.", blob.number,
                                     static_cast<int>(blob.unpackedSize));
        case Qt::DecorationRole:
            // An icon, not the image: each view draws it at its own icon size (a small one
            // that fits a details row, the whole thumbnail in the thumbnail view).
            if (index.column() == kName) {
                auto it = thumbnails_.constFind(blob.serial);
                if (it != thumbnails_.constEnd()) return *it;
            }
            return {};
    }
    return {};
}

QVariant ResourceListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kColumnCount)
        return QString::fromUtf8(kColumns[section].title);
    return {};
}

Qt::ItemFlags ResourceListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only the Name column can be edited, and only for named types.
    if (index.isValid() && index.column() == kName && wf::IsNamedType(type_))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ResourceListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only an edit of the Name column is handled.
    if (role != Qt::EditRole || !index.isValid() || index.column() != kName) return false;
    // The document decides whether the name is taken; it updates the row when it is.
    emit renameRequested(index.row(), value.toString());
    // False, because the row changes only once SetRowName is called with the name that was taken.
    return false;
}

}  // namespace wf::app
