#pragma once
// GameWatch: keeps an eye on an interpreter Run game started, for its first seconds. An
// interpreter that cannot run a game usually says why at once and then ends, or stops in a
// debugger of its own (as ScummVM does) and waits there; either way the user would see only
// "Started …". The watch reads the interpreter's output as it grows and reports its error
// lines, and reports when it ended early, with its last lines when none was an error line.

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace wf::app {

class ProcessLauncher;

/// Watches one started interpreter; deletes itself when the watch is over.
class GameWatch : public QObject {
    Q_OBJECT
  public:
    /// How long the watch lasts, and how often it looks.
    static constexpr int kWatchMilliseconds = 10000;
    static constexpr int kPollMilliseconds = 200;
    /// Last lines shown for an interpreter that ended without an error line.
    static constexpr int kLastLines = 3;

    /// Watches process `pid`, whose output goes to `outputFile`; `name` is the interpreter's
    /// file name as the reports show it. `parent` owns the watch (and outlives `report`'s
    /// target).
    GameWatch(ProcessLauncher& launcher, qint64 pid, QString outputFile, QString name,
              std::function<void(const QString&)> report, QObject* parent);

  private:
    void Look();
    void ReadNewLines(bool atEnd);
    void Finish();

    ProcessLauncher& launcher_;
    qint64 pid_;
    QString outputFile_;
    QString name_;
    std::function<void(const QString&)> report_;
    QTimer timer_;
    QElapsedTimer elapsed_;
    qint64 readTo_ = 0;
    QByteArray partialLine_;
    QStringList lastLines_;
    QSet<QString> reported_;
};

}  // namespace wf::app
