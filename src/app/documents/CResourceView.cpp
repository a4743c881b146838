/*
 * Ties a resource view's title and status tip to its document's signals, and lets the document
 * refuse a close.
 */
#include "app/documents/CResourceView.h"

#include <QCloseEvent>

#include "app/documents/CResourceDoc.h"

namespace wf::app {

void CResourceView::AttachDoc(CResourceDoc& doc) {
    // One refresh serves all three signals and also runs once at the end, so the window starts out
    // with the document's title and status.
    auto update = [this, &doc] {
        setWindowTitle(doc.Title());
        setStatusTip(doc.StatusText());
        emit statusChanged(statusTip());
    };
    connect(&doc, &CResourceDoc::titleChanged, this, update);
    connect(&doc, &CResourceDoc::contentsChanged, this, update);
    connect(&doc, &CResourceDoc::modifiedChanged, this, update);
    update();
}

void CResourceView::closeEvent(QCloseEvent* event) {
    if (Doc().CanClose())
        event->accept();
    else
        event->ignore();
}

CResourceView* ActiveResourceView(QWidget* activeTabWidget) {
    return qobject_cast<CResourceView*>(activeTabWidget);
}

}  // namespace wf::app
