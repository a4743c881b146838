/*
 * Keeps a resource window's title, " *" mark and status tip in step with its attached document,
 * and lets the document refuse a close.
 */
#include "app/documents/ResourceWindow.h"

#include <QCloseEvent>

#include "app/documents/ResourceDocument.h"

namespace wf::app {

void ResourceWindow::AttachDoc(ResourceDocument& doc) {
    attached_ = &doc;
    connect(&doc, &ResourceDocument::titleChanged, this, &ResourceWindow::UpdateFromDocument);
    connect(&doc, &ResourceDocument::contentsChanged, this, &ResourceWindow::UpdateFromDocument);
    connect(&doc, &ResourceDocument::modifiedChanged, this, &ResourceWindow::UpdateFromDocument);
    UpdateFromDocument();
}

void ResourceWindow::UpdateFromDocument() {
    // Until AttachDoc runs no document is attached, so an early refresh does nothing.
    if (!attached_) return;
    // The tab follows the window's title, so the mark shows on the tab.
    setWindowTitle(attached_->Title() + (attached_->IsModified() ? " *" : ""));
    setStatusTip(attached_->StatusText());
    emit statusChanged(statusTip());
}

void ResourceWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open when the user cancels or the save fails.
    if (Document().CanClose())
        event->accept();
    else
        event->ignore();
}

ResourceWindow* ActiveResourceWindow(QWidget* activeTabWidget) {
    // qobject_cast yields null for a widget that is no ResourceWindow, and for a null widget.
    return qobject_cast<ResourceWindow*>(activeTabWidget);
}

}  // namespace wf::app
