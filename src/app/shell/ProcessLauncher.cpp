#include "app/shell/ProcessLauncher.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace wf::app {

namespace {
// Debian's folder for games; not on PATH for every user.
constexpr const char* kGamesFolder = "/usr/games";
}  // namespace

wf::Result ProcessLauncher::StartDetached(const QString& program, const QStringList& arguments,
                                          const QString& workingFolder) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    if (process.startDetached()) return wf::Result::Success();
    return wf::Result::Fail(wf::kFail, process.errorString().toStdString());
}

QString ProcessLauncher::FindProgram(const QString& name) {
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty()) found = QStandardPaths::findExecutable(name, {kGamesFolder});
    return found;
}

bool ProcessLauncher::IsProgram(const QString& path) {
    QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

}  // namespace wf::app
