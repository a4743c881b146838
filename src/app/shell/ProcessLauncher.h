#pragma once
// ProcessLauncher: starts the game's interpreter detached, with its arguments as a list and
// never through a shell. Tests substitute a recorder.

#include <QString>
#include <QStringList>

#include "core/base/Result.h"

namespace wf::app {

/// Starts programs without waiting for them.
class ProcessLauncher {
  public:
    virtual ~ProcessLauncher() = default;
    /// Starts a program detached in a working folder; why not, in words, when it cannot.
    virtual wf::Result StartDetached(const QString& program, const QStringList& arguments,
                                     const QString& workingFolder);
    /// The full path of a program found on the search path, then in /usr/games (where Debian
    /// installs games such as ScummVM, a folder not every user has on PATH); empty when none.
    virtual QString FindProgram(const QString& name);
    /// Whether a file exists and may be executed.
    virtual bool IsProgram(const QString& path);
};

}  // namespace wf::app
