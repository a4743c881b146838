/*
 * Builds one resource type's list as two views, a table and an icon list, stacked so one shows at
 * a time. Both views share one ResourceListModel and one selection model. The document's reload,
 * add and delete signals drive the model. Relist refills it from the map with this type's mask,
 * and every row is queued for a thumbnail when the type has any. Finished thumbnails reach the
 * model by serial number. Selection and current-row queries all go through details_' selection
 * model, so they answer the same in either mode.
 */
#include "app/resources/ResourceTypeList.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "app/base/Pictures.h"
#include "app/base/Prompter.h"
#include "app/resources/GameDocument.h"
#include "app/resources/ResourceCommands.h"
#include "app/resources/ResourceListModel.h"
#include "app/resources/ResourceTypeRegistry.h"
#include "app/resources/ThumbnailWorker.h"
#include "core/base/Log.h"
#include "core/resources/GameFolder.h"
#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceName.h"

namespace wf::app {

ResourceTypeList::ResourceTypeList(GameDocument& doc, wf::ResourceType type, QWidget* parent)
    : QWidget(parent), doc_(doc), type_(type) {
    model_ = new ResourceListModel(doc.Map(), type, this);
    stack_ = new QStackedWidget(this);

    details_ = new QTableView(stack_);
    details_->setModel(model_);
    details_->setSelectionBehavior(QAbstractItemView::SelectRows);
    details_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Only the edit key (or BeginRename) starts a rename, so a double click is left free to open
    // the resource.
    details_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    details_->setShowGrid(false);
    details_->verticalHeader()->hide();
    details_->verticalHeader()->setDefaultSectionSize(20);
    details_->horizontalHeader()->setHighlightSections(false);
    for (int c = 0; c < ResourceListModel::kColumnCount; ++c)
        details_->setColumnWidth(c, ResourceListModel::DefaultWidth(c));
    details_->horizontalHeader()->setStretchLastSection(true);
    // A small icon that fits the row; names stay readable.
    details_->setIconSize(QSize(16, 16));
    details_->setWordWrap(false);
    details_->setTextElideMode(Qt::ElideRight);
    // Any column sorts, both ways; the lists start in number order.
    details_->horizontalHeader()->setSortIndicator(ResourceListModel::kNumber, Qt::AscendingOrder);
    details_->setSortingEnabled(true);

    thumbnails_ = new QListView(stack_);
    thumbnails_->setModel(model_);
    // Sharing the table's selection model keeps the selection and current row when switching
    // modes, and lets every selection query read details_ alone.
    thumbnails_->setSelectionModel(details_->selectionModel());
    thumbnails_->setViewMode(QListView::IconMode);
    thumbnails_->setResizeMode(QListView::Adjust);
    thumbnails_->setMovement(QListView::Static);
    thumbnails_->setWrapping(true);
    // A fixed cell for every row: the images arrive after the rows are laid out.
    thumbnails_->setIconSize(QSize(kThumbnailWidth, kThumbnailHeight));
    // The extra 24 by 36 pixels around the icon leave room for the wrapped name under it.
    thumbnails_->setGridSize(QSize(kThumbnailWidth + 24, kThumbnailHeight + 36));
    thumbnails_->setUniformItemSizes(true);
    thumbnails_->setSpacing(4);
    thumbnails_->setWordWrap(true);
    thumbnails_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    thumbnails_->setEditTriggers(QAbstractItemView::EditKeyPressed);

    stack_->addWidget(details_);
    stack_->addWidget(thumbnails_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);

    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(details_),
                                    static_cast<QAbstractItemView*>(thumbnails_)}) {
        connect(view, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
            // The blob is passed by reference into the model's rows, so listeners must use it
            // before the rows change.
            if (index.isValid()) emit openRequested(model_->Blob(index.row()));
        });
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](QPoint at) {
            // Until SetContextMenu is called, a right click does nothing.
            if (contextMenu_) contextMenu_->exec(view->viewport()->mapToGlobal(at));
        });
    }
    connect(details_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Fires for either view because they share this selection model; null when the
                // current row goes away.
                emit currentChanged(current.isValid() ? &model_->Blob(current.row()) : nullptr);
            });
    connect(model_, &ResourceListModel::renameRequested, this, &ResourceTypeList::OnRename);

    // Types whose registry entry has no thumbnail function get no worker, and every later worker
    // call checks for null.
    if (HasThumbnails(type)) {
        worker_ = std::make_unique<ThumbnailWorker>(&MakeThumbnail);
        connect(worker_.get(), &ThumbnailWorker::thumbnailReady, model_,
                &ResourceListModel::SetThumbnail);
    }

    // The list refills on a whole-map reload, or on a reload of just this type.
    connect(&doc, &GameDocument::mapReloaded, this, &ResourceTypeList::Relist);
    connect(&doc, &GameDocument::typeReloaded, this, [this](wf::ResourceType t) {
        if (t == type_) Relist();
    });
    connect(&doc, &GameDocument::resourceAdded, this, &ResourceTypeList::OnAdded);
    connect(&doc, &GameDocument::resourceDeleted, this, &ResourceTypeList::OnDeleted);
    // Runs after all connections are made, so the first listing also queues thumbnails and
    // announces no current row.
    Relist();
}

ResourceTypeList::~ResourceTypeList() = default;

void ResourceTypeList::Relist() {
    // The worker is cleared before the rows are replaced and is refilled after Reset, so queued
    // work follows the new rows.
    if (worker_) worker_->Clear();
    std::vector<wf::ResourceBlob> rows;
    // Entries that cannot be read are left out of the list; the game's damage was told once
    // when it opened.
    if (doc_.Listable()) (void)doc_.Map().List(wf::TypeMaskBit(type_), rows, &doc_.Map().Tracker());
    model_->Reset(std::move(rows));
    // Listeners are told no row is current, since blobs they held from the old rows no longer
    // apply.
    emit currentChanged(nullptr);
    QueueThumbnails();
}

void ResourceTypeList::QueueThumbnails() {
    if (!worker_) return;
    // Older copies are queued too, one request per row.
    for (const auto& blob : model_->Rows()) worker_->Enqueue(blob);
}

void ResourceTypeList::OnAdded(const wf::ResourceBlob& blob) {
    if (blob.type != type_) return;
    // Works on a copy, so the name can be filled in without touching the signal's blob.
    wf::ResourceBlob row = blob;
    // A blob made by an editor has no name yet: the list shows the one game.ini now holds.
    if (row.name.empty())
        row.name = wf::ResourceNameIn(doc_.Map().Game().Ini().get(), row.type, row.number);
    model_->AddBlob(row);
    if (worker_) worker_->Enqueue(row);
}

void ResourceTypeList::OnDeleted(const wf::ResourceBlob& blob) {
    if (blob.type == type_) model_->RemoveBlob(blob);
}

void ResourceTypeList::OnRename(int row, const QString& name) {
    std::string text = name.toStdString();
    // The row's name changes only when RenameResource succeeds; otherwise the row keeps its old
    // name.
    if (RenameResource(doc_.Map(), doc_.Prompts(), model_->Blob(row), text))
        model_->SetRowName(row, text);
}

void ResourceTypeList::SetThumbnailMode(bool thumbnails) {
    // Only the visible page changes; the shared selection and current row carry over.
    stack_->setCurrentWidget(thumbnails ? static_cast<QWidget*>(thumbnails_) : details_);
}

bool ResourceTypeList::ThumbnailMode() const {
    return stack_->currentWidget() == thumbnails_;
}

QAbstractItemView* ResourceTypeList::ActiveView() const {
    return ThumbnailMode() ? static_cast<QAbstractItemView*>(thumbnails_) : details_;
}

std::vector<wf::ResourceBlob> ResourceTypeList::SelectedBlobs() const {
    std::vector<wf::ResourceBlob> out;
    // selectedRows returns rows in selection order, so they are sorted by row number to give row
    // order.
    QModelIndexList rows = details_->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& index : rows) out.push_back(model_->Blob(index.row()));
    return out;
}

void ResourceTypeList::SelectRows(const std::vector<int>& rows) {
    QItemSelectionModel* selection = details_->selectionModel();
    // The old selection is dropped first, so only the given rows end up selected.
    selection->clearSelection();
    for (int row : rows)
        selection->select(model_->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (!rows.empty())
        selection->setCurrentIndex(model_->index(rows.front(), 0), QItemSelectionModel::NoUpdate);
}

const wf::ResourceBlob* ResourceTypeList::CurrentBlob() const {
    QModelIndex current = details_->selectionModel()->currentIndex();
    return current.isValid() ? &model_->Blob(current.row()) : nullptr;
}

void ResourceTypeList::EnsureCurrentRow() {
    if (model_->rowCount() == 0 || details_->selectionModel()->currentIndex().isValid()) return;
    // ClearAndSelect with Rows selects the whole of row 0 as it becomes current.
    details_->selectionModel()->setCurrentIndex(
        model_->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ResourceTypeList::BeginRename() {
    QModelIndex current = details_->selectionModel()->currentIndex();
    // Edits column 0 in whichever view is visible; whether editing starts depends on the model's
    // flags for that cell.
    if (current.isValid()) ActiveView()->edit(model_->index(current.row(), 0));
}

}  // namespace wf::app
