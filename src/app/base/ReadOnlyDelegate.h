#pragma once
// ReadOnlyDelegate: keeps a column of an item view from being edited in place.

#include <QStyledItemDelegate>

namespace wf::app {

/// An item delegate that never opens an editor.
class ReadOnlyDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        return nullptr;
    }
};

}  // namespace wf::app
