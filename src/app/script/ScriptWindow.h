#pragma once
// ScriptWindow: the tab of one script source file: its document and its editor. The tab's title
// is the file's name, marked " *" while the text has unsaved changes; closing the tab asks
// about them like every other editor. A change made to the file outside Wrenfield is loaded
// at once, or, when the editor holds unsaved work, after asking. Its editor offers the room
// commands "&Insert object" and "Room objects" (Ctrl+F12), which whoever opened the window
// carries out.

#include <QWidget>
#include <filesystem>

#include "app/documents/ResourceDocument.h"

namespace wf::app {

class Prompter;
class ScriptDocument;
class ScriptEditor;

/// The window of a script source file.
class ScriptWindow : public QWidget {
    Q_OBJECT
  public:
    /// `braceStrings` lets Lisp-syntax text hold `{...}` strings.
    ScriptWindow(const std::filesystem::path& path, bool braceStrings, Prompter& prompter,
                 QWidget* parent = nullptr);

    /// Reads the file into the editor; false after a warning when it cannot be read.
    bool Load();
    /// Writes the text to the file; false after a warning when it could not be written.
    bool Save();
    /// Asks the save-changes question when modified; false when the window must stay open.
    bool CanClose();
    /// True while the text has unsaved changes.
    bool IsModified() const;

    ScriptDocument& Document() { return *doc_; }
    ScriptEditor& Editor() { return *editor_; }
    const std::filesystem::path& Path() const;

    /// Puts a pane beside the editor (the quick links), in a splitter the user can drag.
    void AddSidePane(QWidget* pane);

    /// Replaces the save-changes question (tests answer it without a window).
    void SetChangesAsker(ResourceDocument::ChangesAsker asker) { askChanges_ = std::move(asker); }

  signals:
    /// The file was saved.
    void saved(const QString& path);
    /// "&Insert object" was chosen.
    void insertObjectRequested();
    /// "Room objects" (Ctrl+F12) was chosen.
    void roomObjectsRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void UpdateTitle();
    void OnChangedOnDisk();

    Prompter& prompter_;
    ScriptDocument* doc_;
    ScriptEditor* editor_;
    ResourceDocument::ChangesAsker askChanges_;
};

/// The script window of the main window's active tab (null when the tab is none).
ScriptWindow* ActiveScriptWindow(QWidget* activeTabWidget);

}  // namespace wf::app
