/*
 * Turns game.ini's Executable value into a program and argument list, then starts it detached in
 * the game folder. PlanGameLaunch resolves the name and swaps in ScummVM when the result is
 * missing or a DOS program. It returns either a program or an error. RunGame reads the value,
 * plans the launch and creates a temporary log file. It then asks the launcher to start the
 * process and reports each outcome to the optional report callback, and any failure through the
 * Prompter as well.
 */
#include "app/shell/GameRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

#include "app/base/Prompter.h"
#include "app/resources/GameIni.h"
#include "app/shell/GameWatch.h"
#include "app/shell/ProcessLauncher.h"
#include "core/resources/ResourceMap.h"

namespace wf::app {

namespace {
constexpr const char* kDefaultExecutable = "sciv.exe";
constexpr const char* kScummvm = "scummvm";
constexpr const char* kInstallHint =
    "ScummVM runs SCI0 games on this system: install it (Debian package \"scummvm\", for "
    "example with \"sudo apt install scummvm\"), or name the interpreter to use under "
    "Game > Properties > Executable.";

// DOS programs (the original interpreter) only run inside an emulator here.
bool IsDosProgram(const QString& path) {
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return false;
#else
    // On Windows nothing counts as DOS, so a found .exe starts directly. Elsewhere the suffix
    // alone decides, case-insensitively: SCIV.EXE or run.bat both qualify.
    QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == "exe" || suffix == "com" || suffix == "bat";
#endif
}

bool IsScummvm(const QString& program) {
    // baseName drops the folder and every suffix, so /usr/bin/scummvm and C:/ScummVM/ScummVM.exe
    // both match.
    return QFileInfo(program).baseName().compare(kScummvm, Qt::CaseInsensitive) == 0;
}

// ScummVM is pointed at the game folder unless the arguments already name a path, and detects
// the game unless they name a game id.
QStringList ScummvmArguments(const QString& folder, QStringList args) {
    bool hasPath = false, hasTarget = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "-p") {
            hasPath = true;
            // Skips the folder that follows -p so it is not taken for a game id below.
            ++i;
        } else if (a.startsWith("--path=") || (a.startsWith("-p") && a.size() > 2)) {
            hasPath = true;
        } else if (a == "--auto-detect" || !a.startsWith('-')) {
            hasTarget = true;
        }
    }
    if (!hasPath) args = QStringList{"-p", folder} + args;
    if (!hasTarget) args << "--auto-detect";
    return args;
}

// A new file for the interpreter's output; empty when none can be made (it then runs without).
QString NewOutputFile() {
    QTemporaryFile file(QDir::temp().filePath("wrenfield-game-XXXXXX.log"));
    // Keeps the file after the QTemporaryFile object is destroyed, so the interpreter can write
    // into it by name; RunGame removes it if the start fails.
    file.setAutoRemove(false);
    return file.open() ? file.fileName() : QString();
}

// The program and arguments of the Executable value. A value that names an existing file as a
// whole is a path with spaces in it, not a program with arguments.
QStringList SplitExecutable(const QString& folder, const QString& value) {
    QString trimmed = value.trimmed();
    if (trimmed.isEmpty()) return {kDefaultExecutable};
    // If the game folder holds "my game.exe", the value "my game.exe" is one program, whereas
    // "sciv.exe -d" is split into sciv.exe and -d.
    if (QFileInfo(trimmed).isAbsolute() ? QFileInfo::exists(trimmed)
                                        : QFileInfo::exists(QDir(folder).filePath(trimmed)))
        return {trimmed};
    QStringList parts = QProcess::splitCommand(trimmed);
    // A value that splits into nothing falls back to the default program.
    if (parts.isEmpty()) parts << kDefaultExecutable;
    return parts;
}
}  // namespace

GameLaunch PlanGameLaunch(const QString& folder, const QString& executable,
                          ProcessLauncher& launcher) {
    QStringList parts = SplitExecutable(folder, executable);
    QString named = parts.takeFirst();
    QString program;
    if (QFileInfo(named).isAbsolute()) {
        program = named;
    } else if (named.contains('/') || QFileInfo::exists(QDir(folder).filePath(named))) {
        program = QDir::cleanPath(QDir(folder).filePath(named));
    } else {
        program = launcher.FindProgram(named);
    }

    GameLaunch launch;
    // found also requires the file to exist on disk, so a folder-relative path that does not exist
    // falls through to ScummVM.
    bool found = !program.isEmpty() && QFileInfo::exists(program);
    if (found && !IsDosProgram(program)) {
        launch.program = program;
        // A ScummVM named directly in Executable still gets -p and --auto-detect added, unless its
        // own arguments already cover them.
        launch.arguments = IsScummvm(program) ? ScummvmArguments(folder, parts) : parts;
        return launch;
    }
    QString scummvm = launcher.FindProgram(kScummvm);
    if (scummvm.isEmpty()) {
        // With no ScummVM available, a found DOS program is named by its full path. Otherwise the
        // message names the resolved path, or the name as written when the lookup returned
        // nothing.
        launch.error = found ? QString(
                                   "The game's interpreter %1 is a DOS program and cannot run "
                                   "here.\n%2")
                                   .arg(program, kInstallHint)
                             : QString("The game's interpreter %1 was not found.\n%2")
                                   .arg(program.isEmpty() ? named : program, kInstallHint);
        return launch;
    }
    launch.program = scummvm;
    // The substitute ScummVM gets only the folder and --auto-detect; any arguments written after
    // the original interpreter's name are not passed on.
    launch.arguments = ScummvmArguments(folder, {});
    launch.note =
        found ? QString("%1 is a DOS program; running the game in ScummVM (%2).")
                    .arg(QFileInfo(program).fileName(), scummvm)
              : QString("%1 was not found; running the game in ScummVM (%2).").arg(named, scummvm);
    return launch;
}

void RunGame(wf::ResourceMap& map, Prompter& prompter, ProcessLauncher& launcher,
             const std::function<void(const QString&)>& report, QObject* watchOwner) {
    // report may be empty, so every Output line goes through this guard.
    auto tell = [&](const QString& line) {
        if (report) report(line);
    };
    if (!map.HasGame()) {
        prompter.Warning("Please load a game first.");
        return;
    }
    QString folder = QString::fromStdString(map.Folder().string());
    GameLaunch launch = PlanGameLaunch(
        folder, QString::fromStdString(ReadGameIniValue(map, "Executable")), launcher);
    if (launch.program.isEmpty()) {
        // The Output pane gets the message on one line, while the warning dialog keeps its line
        // break.
        tell("Run game: " + QString(launch.error).replace('\n', ' '));
        prompter.Warning(launch.error.toStdString());
        return;
    }
    if (!launch.note.isEmpty()) tell(launch.note);
    const QString output = NewOutputFile();
    qint64 pid = 0;
    if (wf::Result started =
            launcher.StartDetached(launch.program, launch.arguments, folder, output, &pid);
        !started) {
        // The log file made just before is deleted when the start fails, so a failed run leaves no
        // temporary file.
        if (!output.isEmpty()) QFile::remove(output);
        QString text = QString("Failed to start %1: %2")
                           .arg(launch.program, QString::fromStdString(started.Text()));
        // The install hint is added only when the program that failed to start was not ScummVM
        // itself.
        if (!IsScummvm(launch.program)) text += QString("\n") + kInstallHint;
        tell(QString(text).replace('\n', ' '));
        prompter.Warning(text.toStdString());
        return;
    }
    tell(QString("Started %1 %2").arg(launch.program, launch.arguments.join(' ')));
    // Without a log file there is nothing to watch, so reporting ends after the start line.
    if (output.isEmpty()) return;
    tell(QString("Its output goes to %1.").arg(output));
    if (report && watchOwner) {
        // The GameWatch is handed watchOwner and is not kept in a variable here, so its lifetime
        // rests with that owner.
        new GameWatch(launcher, pid, output, QFileInfo(launch.program).fileName(), report,
                      watchOwner);
    }
}

}  // namespace wf::app
