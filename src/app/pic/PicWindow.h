#pragma once
// PicWindow: the window of an open pic: the screen view with its screen and zoom choices,
// and the command list, where choosing a command draws the pic up to that command.

#include <QWidget>

class QComboBox;
class QListWidget;

namespace wf::app {

class PicDocument;
class PicCanvas;

/// The pic window.
class PicWindow : public QWidget {
    Q_OBJECT
  public:
    /// Shows a document (the frame takes ownership of it).
    explicit PicWindow(PicDocument* doc, QWidget* parent = nullptr);
    PicDocument& Document() { return *doc_; }
    PicCanvas& Canvas() { return *view_; }
    QListWidget& CommandList() { return *commands_; }
    QComboBox& ScreenChoice() { return *screen_; }

  private:
    PicDocument* doc_;
    PicCanvas* view_;
    QListWidget* commands_;
    QComboBox* screen_;
    QComboBox* zoom_;
};

}  // namespace wf::app
