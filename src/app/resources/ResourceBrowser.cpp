/*
 * Builds the game window from a vertical bar of checkable type buttons, a stack of per-type lists
 * and a preview pane, with the stack and the preview in a splitter. ShowType creates each list the
 * first time its type is asked for and keeps it in views_ by type index. Only the list in current_
 * feeds the preview and the status line. Document changes and current-row changes both end in
 * statusChanged, after which StatusText gives the new line.
 */
#include "app/resources/ResourceBrowser.h"

#include <QActionGroup>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>

#include "app/pic/PicCanvas.h"
#include "app/resources/GameDocument.h"
#include "app/resources/ResourceListModel.h"
#include "app/resources/ResourcePreview.h"
#include "app/resources/ResourceTypeList.h"

namespace wf::app {

ResourceBrowser::ResourceBrowser(GameDocument& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setAcceptDrops(true);
    setWindowTitle(doc.Title());
    // The window title follows the document's title whenever it changes.
    connect(&doc, &GameDocument::titleChanged, this, &QWidget::setWindowTitle);
    // The counts change with the map; queued, so the lists have taken the change first.
    connect(&doc, &GameDocument::mapReloaded, this, &ResourceBrowser::statusChanged,
            Qt::QueuedConnection);
    connect(&doc, &GameDocument::typeReloaded, this, &ResourceBrowser::statusChanged,
            Qt::QueuedConnection);
    connect(&doc, &GameDocument::resourceAdded, this, &ResourceBrowser::statusChanged,
            Qt::QueuedConnection);
    connect(&doc, &GameDocument::resourceDeleted, this, &ResourceBrowser::statusChanged,
            Qt::QueuedConnection);

    auto* types = new QToolBar(this);
    types->setOrientation(Qt::Vertical);
    types->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A QActionGroup is exclusive by default, so checking one type button unchecks the others.
    typeButtons_ = new QActionGroup(this);
    for (const auto& info : wf::kResourceTypes) {
        QAction* action = types->addAction(QString::fromUtf8(info.name));
        action->setCheckable(true);
        // The button stores the type index so that ShowType can find it and check it, even when
        // the type was chosen from code rather than by a click.
        action->setData(wf::TypeIndex(info.type));
        typeButtons_->addAction(action);
        // The type is captured by value, so each button keeps showing its own type.
        connect(action, &QAction::triggered, this, [this, type = info.type] { ShowType(type); });
    }

    lists_ = new QStackedWidget(this);
    preview_ = new ResourcePreview(this);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(lists_);
    splitter->addWidget(preview_);
    // The lists get three parts of the splitter's width and the preview two.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(types);
    layout->addWidget(splitter, 1);
    // The window opens on the View list, which also fills the preview and the status for that
    // list's current row.
    ShowType(wf::ResourceType::View);
}

ResourceTypeList& ResourceBrowser::ShowType(wf::ResourceType type) {
    // A reference into views_, so assigning a new list here stores it in the array for later
    // calls.
    ResourceTypeList*& view = views_[static_cast<std::size_t>(wf::TypeIndex(type))];
    if (!view) {
        view = new ResourceTypeList(doc_, type, lists_);
        // A new list takes the current settings, because SetThumbnailMode and SetContextMenu only
        // reach lists that already exist.
        view->SetThumbnailMode(thumbnails_);
        view->SetContextMenu(contextMenu_);
        lists_->addWidget(view);
        connect(view, &ResourceTypeList::openRequested, this, &ResourceBrowser::openRequested);
        // The lambda carries the list it came from, so OnCurrentChanged can ignore row changes in
        // lists that are hidden.
        connect(view, &ResourceTypeList::currentChanged, this,
                [this, view](const wf::ResourceBlob* blob) { OnCurrentChanged(view, blob); });
    }
    current_ = view;
    lists_->setCurrentWidget(view);
    // Every list is shown through this method, so the matching button is checked here whether a
    // click or code asked for the type.
    for (QAction* action : typeButtons_->actions())
        if (action->data().toInt() == wf::TypeIndex(type)) action->setChecked(true);
    // The row that is current is also the one previewed, however it became current.
    view->EnsureCurrentRow();
    OnCurrentChanged(view, view->CurrentBlob());
    return *view;
}

void ResourceBrowser::OnCurrentChanged(ResourceTypeList* view, const wf::ResourceBlob* blob) {
    // A hidden list may still change its current row; only the list on show updates the preview.
    if (view != current_) return;
    preview_->Show(blob);
    // The pic editor's fake ego draws as the view last chosen here.
    if (blob && blob->type == wf::ResourceType::View) PicCanvas::SetEgoView(blob->number);
    emit statusChanged();
}

QString ResourceBrowser::StatusText() const {
    // For example, a list of 32 rows of which 30 are current copies reads "<name>: <n> resources,
    // 30 <type> (2 older copies)", then " | <type>.005 <name>" when row 5 is current, the number
    // padded to three digits.
    QString text = QString("%1: %2 resources").arg(doc_.Name()).arg(doc_.Survey().resources);
    if (!current_) return text;
    // Resources, not rows: older copies are counted apart.
    const int current = current_->Model().CurrentCount();
    const int older = current_->Model().rowCount() - current;
    text += QString(", %1 %2").arg(current).arg(wf::TypeName(current_->Type()));
    if (older == 1) text += " (1 older copy)";
    if (older > 1) text += QString(" (%1 older copies)").arg(older);
    if (const wf::ResourceBlob* blob = current_->CurrentBlob())
        text += QString(" | %1.%2 %3")
                    .arg(wf::TypeName(blob->type))
                    .arg(blob->number, 3, 10, QChar('0'))
                    .arg(QString::fromStdString(blob->name));
    return text;
}

void ResourceBrowser::SetThumbnailMode(bool thumbnails) {
    thumbnails_ = thumbnails;
    for (ResourceTypeList* view : views_)
        if (view) view->SetThumbnailMode(thumbnails);
}

void ResourceBrowser::SetContextMenu(QMenu* menu) {
    contextMenu_ = menu;
    for (ResourceTypeList* view : views_)
        if (view) view->SetContextMenu(menu);
}

void ResourceBrowser::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag that carries URLs is accepted here; dropEvent keeps only the local files.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void ResourceBrowser::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    // A drop with no local file is not accepted, and filesDropped is not emitted.
    if (!paths.isEmpty()) {
        event->acceptProposedAction();
        emit filesDropped(paths);
    }
}

}  // namespace wf::app
