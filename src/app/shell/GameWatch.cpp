/*
 * Watches one started interpreter process for its first seconds. A timer calls Look every
 * kPollMilliseconds. Each call reads only what the output file gained since the last call, reports
 * each new error line once, and keeps the last few lines. When the process is gone, or
 * kWatchMilliseconds have passed, Finish stops the timer and the watch deletes itself. The read
 * position, the unfinished tail of the last read and the reported lines carry state between calls.
 */
#include "app/shell/GameWatch.h"

#include <QFile>

#include "app/shell/ProcessLauncher.h"

namespace wf::app {

namespace {
// Interpreters start their own error messages so ("ERROR: …", "Error: …").
bool IsErrorLine(const QString& line) {
    return line.startsWith("error", Qt::CaseInsensitive);
}
}  // namespace

GameWatch::GameWatch(ProcessLauncher& launcher, qint64 pid, QString outputFile, QString name,
                     std::function<void(const QString&)> report, QObject* parent)
    : QObject(parent),
      launcher_(launcher),
      pid_(pid),
      outputFile_(std::move(outputFile)),
      name_(std::move(name)),
      report_(std::move(report)) {
    elapsed_.start();
    timer_.setInterval(kPollMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &GameWatch::Look);
    timer_.start();
}

void GameWatch::Look() {
    // Reading comes before the liveness check, so the lines of a running process are reported as
    // they appear.
    ReadNewLines(false);
    if (!launcher_.IsRunning(pid_)) {
        ReadNewLines(true);  // what it wrote as it ended
        report_(QString("%1 ended after %2 seconds.")
                    .arg(name_)
                    .arg(static_cast<double>(elapsed_.elapsed()) / 1000.0, 0, 'f', 1));
        // The last lines are shown only when no error line was reported, so an exit with no error
        // line still shows something.
        if (reported_.isEmpty()) {
            for (const QString& line : lastLines_) report_(name_ + ": " + line);
        }
        Finish();
        return;
    }
    if (elapsed_.elapsed() >= kWatchMilliseconds) Finish();
}

void GameWatch::ReadNewLines(bool atEnd) {
    QFile file(outputFile_);
    // A file that cannot be opened just skips this call; readTo_ is kept, so the next call starts
    // from the same place.
    if (outputFile_.isEmpty() || !file.open(QIODevice::ReadOnly) || !file.seek(readTo_)) return;
    QByteArray text = partialLine_ + file.readAll();
    readTo_ = file.pos();
    // A line still being written waits for its end, unless the program has ended.
    const qsizetype end = atEnd ? text.size() : text.lastIndexOf('\n');
    // Example: with text "a\nb\npar", end is 3. Lines "a" and "b" are handled, and "par" waits for
    // the next read.
    partialLine_ = end < 0 ? text : text.mid(end + 1);
    if (end < 0) return;
    for (const QByteArray& raw : text.left(end).split('\n')) {
        const QString line = QString::fromLocal8Bit(raw).trimmed();
        if (line.isEmpty()) continue;
        lastLines_ << line;
        // lastLines_ holds at most kLastLines lines, dropping the oldest one.
        if (lastLines_.size() > kLastLines) lastLines_.removeFirst();
        if (IsErrorLine(line) && !reported_.contains(line)) {
            reported_.insert(line);
            report_(name_ + ": " + line);
        }
    }
}

void GameWatch::Finish() {
    timer_.stop();
    deleteLater();
}

}  // namespace wf::app
