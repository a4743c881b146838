#pragma once
// VocabWindow: the vocabulary editor window. One row per word group with its words, number and
// class; a find box that selects the group of a word as it is typed; class boxes that set the
// selected group's class on every one of its words.

#include <QHash>
#include <array>
#include <memory>

#include "app/documents/ResourceWindow.h"
#include "app/vocab/VocabDocument.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace wf::app {

/// The label a new row starts with.
inline constexpr const char* kNewWordLabel = "new word";

/// The vocabulary editor window; it owns its document.
class VocabWindow : public ResourceWindow {
    Q_OBJECT
  public:
    explicit VocabWindow(std::unique_ptr<VocabDocument> doc, QWidget* parent = nullptr);
    ~VocabWindow() override;

    VocabDocument& Document() override { return *doc_; }
    QTreeWidget* List() { return list_; }
    QLineEdit* FindBox() { return find_; }

    /// The group of the selected row, or -1.
    int SelectedGroup() const;
    /// Selects the row of a group; false when there is none.
    bool SelectGroup(int group);
    /// Commits a row's edited label, as finishing an in-place edit does.
    void CommitLabel(QTreeWidgetItem* item, const QString& label);

    // Commands.
    /// Adds a "new word" row in an unused group and opens it for editing (F4).
    QTreeWidgetItem* OnNewWord();
    /// Edits the selected row's label (F2).
    void OnEditLabel();
    /// Deletes the selected group's words.
    void OnDelete();
    /// Selects the group nearest to a partly typed word.
    void OnFindTyped(const QString& text);
    /// Looks the word up exactly and selects its group, or says it was not found.
    void OnFind();
    /// Sets the selected group's class from the class boxes.
    void OnClassBoxToggled();

  private:
    void Fill();
    void UpdateRow(QTreeWidgetItem* item, std::uint16_t group);
    void ShowSelection();
    void OnItemChanged(QTreeWidgetItem* item, int column);

    std::unique_ptr<VocabDocument> doc_;
    QLineEdit* find_;
    QTreeWidget* list_;
    QLabel* status_;
    std::array<QCheckBox*, 12> classBoxes_{};
    QHash<int, QTreeWidgetItem*> rows_;  ///< group -> row
    bool filling_ = false;
};

}  // namespace wf::app
