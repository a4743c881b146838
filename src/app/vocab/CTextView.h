#pragma once
// CTextView: the text editor window. A list of the strings with their numbers, followed by a
// row to click for adding a new string; labels are edited in place.

#include <memory>

#include "app/documents/CResourceView.h"
#include "app/vocab/CTextDoc.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace wf::app {

/// The label of the row that adds a new string.
inline constexpr const char* kAddTextRow = "<Click to add new text>";

/// The text editor window; it owns its document.
class CTextView : public CResourceView {
    Q_OBJECT
  public:
    explicit CTextView(std::unique_ptr<CTextDoc> doc, QWidget* parent = nullptr);
    ~CTextView() override;

    CResourceDoc& Doc() override { return *doc_; }
    CTextDoc& TextDoc() { return *doc_; }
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

    std::unique_ptr<CTextDoc> doc_;
    QTreeWidget* list_;
    bool filling_ = false;
};

}  // namespace wf::app
