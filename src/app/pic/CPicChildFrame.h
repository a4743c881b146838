#pragma once
// CPicChildFrame: the window of an open pic: the screen view with its screen and zoom choices,
// and the command list, where choosing a command draws the pic up to that command.

#include <QWidget>

class QComboBox;
class QListWidget;

namespace wf::app {

class CEditPicDoc;
class CPicEditorView;

/// The pic window.
class CPicChildFrame : public QWidget {
    Q_OBJECT
  public:
    /// Shows a document (the frame takes ownership of it).
    explicit CPicChildFrame(CEditPicDoc* doc, QWidget* parent = nullptr);
    CEditPicDoc& Doc() { return *doc_; }
    CPicEditorView& View() { return *view_; }
    QListWidget& CommandList() { return *commands_; }
    QComboBox& ScreenChoice() { return *screen_; }

  private:
    CEditPicDoc* doc_;
    CPicEditorView* view_;
    QListWidget* commands_;
    QComboBox* screen_;
    QComboBox* zoom_;
};

}  // namespace wf::app
