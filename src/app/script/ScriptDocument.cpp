/*
 * Ties one file path to the bytes last read from or written to it, and reports changes made to
 * that file by others. Load and Save both record those bytes in known_ and then re-arm the
 * watcher. A file-change notice rereads the file and emits changedOnDisk only when the bytes
 * differ from known_. A save by this document leaves known_ equal to what it wrote, so that save
 * raises no signal.
 */
#include "app/script/ScriptDocument.h"

#include <QFileSystemWatcher>
#include <span>
#include <vector>

#include "core/base/FileIo.h"
#include "core/script/parse/ScriptParser.h"

namespace wf::app {

// The watcher is a child of the document and is deleted with it. Nothing is watched until Load or
// Save calls Watch.
ScriptDocument::ScriptDocument(std::filesystem::path path, QObject* parent)
    : QObject(parent), path_(std::move(path)), watcher_(new QFileSystemWatcher(this)) {
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &ScriptDocument::OnFileChanged);
}

QString ScriptDocument::Title() const {
    return QString::fromStdString(path_.filename().string());
}

wf::ScriptLanguage ScriptDocument::Language() const {
    return wf::LanguageOfFile(path_.filename().string());
}

bool ScriptDocument::IsHeader() const {
    return wf::OptionsForFile(path_.filename().string(), false).header;
}

wf::Valued<QByteArray> ScriptDocument::Load() {
    std::vector<std::uint8_t> bytes;
    // A failed read returns its result and leaves known_ and the watch as they were.
    if (wf::Result r = wf::ReadWholeFile(path_, bytes); !r) return r;
    known_ = QByteArray(reinterpret_cast<const char*>(bytes.data()),
                        static_cast<qsizetype>(bytes.size()));
    Watch();
    return known_;
}

wf::Result ScriptDocument::Save(const QByteArray& text) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.constData());
    wf::Result r = wf::WriteFileAtomic(path_, std::span<const std::uint8_t>(data, text.size()));
    if (!r) return r;
    known_ = text;
    // The rename put a new file in the old one's place; watch the new one.
    Watch();
    emit saved();
    return r;
}

// Every watched path is dropped before the one file is added, so the watcher holds at most this
// path. Adding it again is what lets the watch follow a file that was replaced rather than
// rewritten in place.
void ScriptDocument::Watch() {
    const QString file = QString::fromStdString(path_.string());
    if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
    watcher_->addPath(file);
}

void ScriptDocument::OnFileChanged() {
    std::vector<std::uint8_t> bytes;
    // A file being replaced may be missing for a moment; the next change tells again.
    if (!wf::ReadWholeFile(path_, bytes)) {
        Watch();
        return;
    }
    const QByteArray now(reinterpret_cast<const char*>(bytes.data()),
                         static_cast<qsizetype>(bytes.size()));
    // The watch is re-armed before the comparison, so it is renewed whether or not the content
    // changed.
    Watch();
    if (now == known_) return;
    known_ = now;
    emit changedOnDisk();
}

}  // namespace wf::app
