/*
 * Wraps QProcess and the system's process checks for programs that run on their own. StartDetached
 * starts a program and can return its process id. IsRunning later asks the system whether that id
 * still runs. FindProgram and IsProgram locate and check executables. Every method is virtual so
 * that a subclass can replace it.
 */
#include "app/shell/ProcessLauncher.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "core/base/ProgramSearch.h"

#ifdef Q_OS_UNIX
#include <signal.h>

#include <cerrno>
#endif

namespace wf::app {

wf::Result ProcessLauncher::StartDetached(const QString& program, const QStringList& arguments,
                                          const QString& workingFolder, const QString& outputFile,
                                          qint64* pid) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    if (!outputFile.isEmpty()) {
        // Both streams append to one file, so neither writes over the other's lines.
        process.setStandardOutputFile(outputFile, QIODevice::Append);
        process.setStandardErrorFile(outputFile, QIODevice::Append);
    }
    // On success the process id, when requested, is written to `pid`. On failure QProcess's error
    // text becomes the Result's message.
    if (process.startDetached(pid)) return wf::Result::Success();
    return wf::Result::Fail(wf::kFail, process.errorString().toStdString());
}

bool ProcessLauncher::IsRunning(qint64 pid) {
    // Zero and negative ids mean no process here. Passed to kill() they would address process
    // groups.
    if (pid <= 0) return false;
#ifdef Q_OS_LINUX
    // A process that has ended but is not yet reaped by its parent is a zombie ('Z').
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    // The command name in parentheses may itself contain spaces or ')', so the state is read after
    // the last ')'. In "42 (my game) S 1 …" the character two past ')' is 'S'.
    const qsizetype close = line.lastIndexOf(')');
    // A line too short to hold a state is treated as running. A missing /proc entry (the process
    // is gone) gave false above.
    if (close < 0 || close + 2 >= line.size()) return true;
    const char state = line[close + 2];
    return state != 'Z' && state != 'X';
#elif defined(Q_OS_UNIX)
    // Signal 0 only checks existence. EPERM means the process exists but belongs to another user.
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#else
    return true;
#endif
}

// Converts between QString and std::string around the shared program search over
// ProgramSearchPath().
QString ProcessLauncher::FindProgram(const QString& name) {
    const std::filesystem::path found =
        wf::FindProgram(name.toStdString(), wf::ProgramSearchPath());
    return QString::fromStdString(found.string());
}

bool ProcessLauncher::IsProgram(const QString& path) {
    QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

}  // namespace wf::app
