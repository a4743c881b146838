#pragma once
// ProcessLauncher: starts the game's interpreter detached, with its arguments as a list and
// never through a shell, and tells whether it still runs. Tests substitute a recorder.

#include <QString>
#include <QStringList>

#include "core/base/Result.h"

namespace wf::app {

/// Starts programs without waiting for them.
class ProcessLauncher {
  public:
    virtual ~ProcessLauncher() = default;
    /// Starts a program detached in a working folder; why not, in words, when it cannot. With
    /// `outputFile` named, both its output streams are appended to that file; with `pid` set,
    /// the new process's id is put there.
    virtual wf::Result StartDetached(const QString& program, const QStringList& arguments,
                                     const QString& workingFolder, const QString& outputFile,
                                     qint64* pid);
    /// Whether the process of a program started detached still runs (true when this system
    /// cannot tell).
    virtual bool IsRunning(qint64 pid);
    /// The full path of a program found on the search path, then in /usr/games (where Debian
    /// installs games such as ScummVM, a folder not every user has on PATH); empty when none.
    virtual QString FindProgram(const QString& name);
    /// Whether a file exists and may be executed.
    virtual bool IsProgram(const QString& path);
};

}  // namespace wf::app
