#pragma once
// ResourcePreview: the pane beside the resource lists that shows the selected resource as its
// type's preview picture or text.

#include <QWidget>

#include "core/resources/ResourceBlob.h"

class QLabel;
class QPlainTextEdit;
class QStackedWidget;

namespace wf::app {

/// Shows one resource's preview.
class ResourcePreview : public QWidget {
    Q_OBJECT
  public:
    explicit ResourcePreview(QWidget* parent = nullptr);
    /// Shows a resource (null: nothing selected).
    void Show(const wf::ResourceBlob* blob);
    /// The picture shown (null when the preview is text or empty).
    QImage Picture() const { return picture_; }
    /// The text shown (empty when the preview is a picture).
    QString Text() const;

  private:
    QStackedWidget* stack_;
    QLabel* image_;
    QPlainTextEdit* text_;
    QLabel* none_;
    QImage picture_;
};

}  // namespace wf::app
