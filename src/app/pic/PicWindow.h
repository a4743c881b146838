#pragma once
// PicWindow: the pic editor window. The canvas with its tool, screen, palette, zoom and
// toolbox bars, and the command list ("Start", then one line per command) whose chosen item
// is the editing position. Undo, Copy and Paste act on the pic; Save and Save as come from
// the main window through ResourceWindow.

#include <QPointer>
#include <memory>

#include "app/documents/ResourceWindow.h"
#include "app/pic/PicDocument.h"
#include "core/base/AppSettings.h"

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QSlider;
class QToolBar;
class QActionGroup;

namespace wf::app {

class PicCanvas;

/// MIME type of pic command runs on the clipboard (the bytes of the "SCIPicCommands-V1" form).
inline constexpr const char* kPicCommandsMimeType = "application/x-wrenfield-pic-commands";

/// The pic editor window; it owns its document.
class PicWindow : public ResourceWindow {
    Q_OBJECT
  public:
    /// A window over a document; `settings` are the user's options (defaults when null).
    explicit PicWindow(std::unique_ptr<PicDocument> doc, wf::AppSettings* settings = nullptr,
                       QWidget* parent = nullptr);
    ~PicWindow() override;

    PicDocument& Document() override;
    PicCanvas& Canvas() { return *canvas_; }
    QListWidget& CommandList() { return *commands_; }
    /// The window's action with this object name ("pen", "line", "undo", "copy", ...).
    QAction* Action(const QString& name) const;

    /// Copies the commands of the chosen list items (each run of consecutive items; the
    /// clipboard ends up with the last run); true when something was copied.
    bool CopySelectedCommands();
    /// Deletes the commands of the chosen list items.
    void DeleteSelectedCommands();
    /// Pastes from the clipboard: command runs float on the canvas; an image becomes the
    /// tracing image.
    void Paste();
    /// Puts the frame as shown on the clipboard as an image.
    void CopyFrame();

  private:
    QAction* AddAction(QToolBar* bar, const QString& name, const QString& text,
                       const QString& shortcut = {});
    void BuildBars();
    void RebuildList();
    void SyncList();
    void SyncToolbox();
    /// Inserts a toolbox command (or takes back its opposite); a failure goes to the status line.
    void InsertToolboxCommand(const wf::PicCommand& command);
    void LoadTracingImage();
    std::vector<std::pair<int, int>> SelectedRuns() const;

    void SyncTracingActions();

    std::unique_ptr<PicDocument> doc_;
    wf::AppSettings defaults_;
    wf::AppSettings* settings_;
    PicCanvas* canvas_;
    QListWidget* commands_;
    QLabel* status_;
    QLabel* drawsInto_;  ///< which screens a new command draws into
    QCheckBox* enableVisual_;
    QCheckBox* enablePriority_;
    QCheckBox* enableControl_;
    QSlider* zoom_;
    QSlider* opacity_;
    QActionGroup* tools_;
    QActionGroup* palettes_;
    bool syncing_ = false;
};

}  // namespace wf::app
