#pragma once
// TextWindow: the text editor window. A list of the strings with their numbers, followed by a
// row to click for adding a new string; labels are edited in place.

#include <memory>

#include "app/documents/ResourceWindow.h"
#include "app/vocab/TextDocument.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace wf::app {

/// The label of the row that adds a new string.
inline constexpr const char* kAddTextRow = "<Click to add new text>";

/// The text editor window; it owns its document.
class TextWindow : public ResourceWindow {
    Q_OBJECT
  public:
    explicit TextWindow(std::unique_ptr<TextDocument> doc, QWidget* parent = nullptr);
    ~TextWindow() override;

    TextDocument& Document() override { return *doc_; }
    QTreeWidget* List() { return list_; }

    /// The selected row (the extra row is Count()); -1 for none.
    int SelectedRow() const;
    void SelectRow(int row);
    /// Commits an edited label of a row, as finishing an in-place edit does.
    void CommitLabel(int row, const QString& typed);
    /// Starts editing the label of a row.
    void EditRow(int row);

    // Commands.
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Fill();
    void OnItemChanged(QTreeWidgetItem* item, int column);

    std::unique_ptr<TextDocument> doc_;
    QTreeWidget* list_;
    bool filling_ = false;
};

}  // namespace wf::app
