#pragma once
// BrowseInfo: the application's class browser and its link to the windows. It owns the core
// ClassBrowser, starts its build when a game opens (once) and when "Enable browse info" is
// switched on, tells it of saved scripts, and brings what its worker reports to the window's
// thread through queued calls: the status for the "Browse info status" pane, the lines for
// the Output pane, and the errors shown on a double-click of the pane.

#include <QObject>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <memory>

#include "core/browse/ClassBrowser.h"

namespace wf {
class ResourceMap;
}

namespace wf::app {

/// The class browser of the application.
class BrowseInfo : public QObject, private wf::BrowseEvents {
    Q_OBJECT
  public:
    explicit BrowseInfo(QObject* parent = nullptr);
    ~BrowseInfo() override;

    /// The core browser (the script editors read its snapshots and report saves to it).
    wf::ClassBrowser& Browser() { return browser_; }
    /// The latest finished snapshot (never waits for a build).
    std::shared_ptr<const wf::BrowseSnapshot> Current() const { return browser_.Current(); }

    /// Switches browse info on or off; off empties the browser.
    void SetEnabled(bool on);
    /// Starts a full build of the game open in `map` (does nothing while off or with no game).
    void Start(wf::ResourceMap& map, bool allowBraces);
    /// The game closed: stop and empty.
    void Reset();
    /// A script or header was written: queue its update (never waits).
    void ScriptSaved(const std::filesystem::path& path);

    /// The status pane's text ("" before any build).
    QString StatusText() const { return statusText_; }
    wf::BrowseStatus Status() const { return status_; }
    /// True while a build runs (the class hierarchy waits for it).
    bool Building() const { return status_ == wf::BrowseStatus::InProgress; }
    /// The parse errors of the current snapshot, as Output pane lines.
    QStringList ErrorLines() const;

  signals:
    /// The status pane's text changed.
    void statusChanged(const QString& text);
    /// A line for the Output pane.
    void message(const QString& line);
    /// A new snapshot is current.
    void snapshotChanged();

  private:
    // BrowseEvents, called on the worker thread: each posts to this object's thread.
    void StatusChanged(wf::BrowseStatus status, int percent) override;
    void Message(const std::string& line) override;
    void SnapshotChanged() override;
    void ShowStatus(wf::BrowseStatus status, int percent);

    QString statusText_;
    wf::BrowseStatus status_ = wf::BrowseStatus::Complete;
    wf::ClassBrowser browser_;  // last: its worker is joined before the rest goes
};

}  // namespace wf::app
