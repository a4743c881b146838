#include "app/documents/ResourceWindow.h"

#include <QCloseEvent>

#include "app/documents/ResourceDocument.h"

namespace wf::app {

void ResourceWindow::AttachDoc(ResourceDocument& doc) {
    auto update = [this, &doc] {
        setWindowTitle(doc.Title());
        setStatusTip(doc.StatusText());
        emit statusChanged(statusTip());
    };
    connect(&doc, &ResourceDocument::titleChanged, this, update);
    connect(&doc, &ResourceDocument::contentsChanged, this, update);
    connect(&doc, &ResourceDocument::modifiedChanged, this, update);
    update();
}

void ResourceWindow::closeEvent(QCloseEvent* event) {
    if (Document().CanClose())
        event->accept();
    else
        event->ignore();
}

ResourceWindow* ActiveResourceWindow(QWidget* activeTabWidget) {
    return qobject_cast<ResourceWindow*>(activeTabWidget);
}

}  // namespace wf::app
