/*
 * Wraps the core ClassBrowser and serves as its event sink. The worker's callbacks are posted to
 * this object's thread and turned into signals. ShowStatus keeps the last status so the pane hears
 * only of changes.
 */
#include "app/script/BrowseInfo.h"

#include <QMetaObject>

#include "core/resources/ResourceMap.h"
#include "core/script/compile/CompileResult.h"

namespace wf::app {

// The browser is handed this object as its events sink.
BrowseInfo::BrowseInfo(QObject* parent) : QObject(parent), browser_(this) {}

BrowseInfo::~BrowseInfo() = default;

void BrowseInfo::SetEnabled(bool on) {
    browser_.SetEnabled(on);
    // Percent -1 makes the status text empty.
    if (!on) ShowStatus(wf::BrowseStatus::Complete, -1);
}

void BrowseInfo::Start(wf::ResourceMap& map, bool allowBraces) {
    if (!browser_.Enabled() || !map.HasGame()) return;
    browser_.StartBuild(wf::GameBrowseInputs(map, allowBraces));
}

void BrowseInfo::Reset() {
    browser_.Reset();
    ShowStatus(wf::BrowseStatus::Complete, -1);
}

void BrowseInfo::ScriptSaved(const std::filesystem::path& path) {
    browser_.ScriptSaved(path);
}

QStringList BrowseInfo::ErrorLines() const {
    QStringList lines;
    for (const wf::CompileResult& e : browser_.Current()->Errors()) {
        lines << QString::fromStdString(e.file + ": " + wf::FormatCompileResult(e));
    }
    return lines;
}

void BrowseInfo::StatusChanged(wf::BrowseStatus status, int percent) {
    QMetaObject::invokeMethod(
        this, [this, status, percent] { ShowStatus(status, percent); }, Qt::QueuedConnection);
}

void BrowseInfo::Message(const std::string& line) {
    // The line is copied into a QString before posting, so the queued call does not depend on the
    // caller's string.
    QMetaObject::invokeMethod(
        this, [this, text = QString::fromStdString(line)] { emit message(text); },
        Qt::QueuedConnection);
}

void BrowseInfo::SnapshotChanged() {
    QMetaObject::invokeMethod(
        this, [this] { emit snapshotChanged(); }, Qt::QueuedConnection);
}

void BrowseInfo::ShowStatus(wf::BrowseStatus status, int percent) {
    // percent -1: browse info is off or the game closed; the pane is empty.
    const QString text =
        percent < 0 ? QString() : QString::fromStdString(wf::BrowseStatusText(status, percent));
    // A repeat of the same status and text, such as a second report at 40 percent, emits nothing.
    const bool changed = status != status_ || text != statusText_;
    status_ = status;
    statusText_ = text;
    if (changed) emit statusChanged(text);
}

}  // namespace wf::app
