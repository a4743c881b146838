#pragma once
// Running the open game. game.ini's "Executable" names the interpreter and may carry
// arguments ("sciv.exe" by default). A name with no folder is looked for in the game folder,
// then on the search path and in /usr/games; a relative path is taken from the game folder;
// an absolute path is used as it is. A DOS program (the default sciv.exe) cannot run here, so
// when the interpreter is one, or is missing, the game runs in ScummVM if it is installed.
// ScummVM is always pointed at the game: "-p GAME" and, unless a game id is given,
// "--auto-detect". The interpreter's output goes to a file in the temporary folder, and for its
// first seconds a GameWatch reports its error lines and an early end.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace wf {
class ResourceMap;
}

namespace wf::app {

class Prompter;
class ProcessLauncher;

/// How the game is started, or why it cannot be.
struct GameLaunch {
    QString program;        // full path of what is started (empty: nothing can be)
    QStringList arguments;  // passed as a list, never through a shell
    QString note;           // for the Output pane when the interpreter was substituted
    QString error;          // why nothing can be started, with what to install
};

/// Works out what starts the game in `folder` with game.ini's Executable value `executable`.
GameLaunch PlanGameLaunch(const QString& folder, const QString& executable,
                          ProcessLauncher& launcher);

/// Starts the open game's interpreter detached in the game folder. Failures are shown in words
/// and reported; `report` (when set) receives what was started and, with a `watchOwner` to
/// own the watch, what the interpreter says in its first seconds and whether it ended.
void RunGame(wf::ResourceMap& map, Prompter& prompter, ProcessLauncher& launcher,
             const std::function<void(const QString&)>& report = {}, QObject* watchOwner = nullptr);

}  // namespace wf::app
