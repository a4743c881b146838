#pragma once
// ResourceWindow: the window of one resource editor. It shows its document's title, asks the
// save-changes question when closed, and offers the document to the main window's Save and
// Save-as commands.

#include <QWidget>

namespace wf::app {

class ResourceDocument;

/// A tabbed editor window over one document.
class ResourceWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ResourceWindow(QWidget* parent = nullptr) : QWidget(parent) {}
    /// The document the window edits.
    virtual ResourceDocument& Document() = 0;

  signals:
    /// The status line for this window changed ("View.005: 1234 bytes").
    void statusChanged(const QString& text);

  protected:
    /// Keeps the window title (with " *" while modified) and status tip in step with the
    /// document.
    void AttachDoc(ResourceDocument& doc);
    /// Shows the document's title and status again (after something the document does not
    /// signal, such as a background load finishing).
    void UpdateFromDocument();
    void closeEvent(QCloseEvent* event) override;

  private:
    ResourceDocument* attached_ = nullptr;
};

/// The editor window of the main window's active tab (null when the tab is no editor).
ResourceWindow* ActiveResourceWindow(QWidget* activeTabWidget);

}  // namespace wf::app
