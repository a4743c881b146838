#pragma once
// ScriptDocument: one script source file (".sc", ".scp") or header (".sh") open for editing. The
// text itself lives in the editing control's buffer, which keeps its own undo; the document
// knows the file, saves the text through the crash-safe write path, and watches the file so a
// change made outside Wrenfield is noticed (the window reloads it, or asks when it holds unsaved
// work). A save of its own is not mistaken for a change on the disk.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <filesystem>

#include "core/base/Result.h"
#include "core/base/ScriptLanguage.h"

class QFileSystemWatcher;

namespace wf::app {

/// A script source file open for editing.
class ScriptDocument : public QObject {
    Q_OBJECT
  public:
    explicit ScriptDocument(std::filesystem::path path, QObject* parent = nullptr);

    const std::filesystem::path& Path() const { return path_; }
    /// The file's name ("rm001.sc").
    QString Title() const;
    /// The syntax of the file, by its name.
    wf::ScriptLanguage Language() const;
    /// True for a header (".sh"), which is not compiled.
    bool IsHeader() const;

    /// Reads the file; its bytes become what the disk is known to hold.
    wf::Valued<QByteArray> Load();
    /// Replaces the file with `text` (write beside, sync, rename over).
    wf::Result Save(const QByteArray& text);

  signals:
    /// The file was saved by this document.
    void saved();
    /// The file on the disk now holds something other than what was loaded or saved.
    void changedOnDisk();

  private:
    void OnFileChanged();
    void Watch();

    std::filesystem::path path_;
    QByteArray known_;  // what the file held when last loaded or saved
    QFileSystemWatcher* watcher_;
};

}  // namespace wf::app
