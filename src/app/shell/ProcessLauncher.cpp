#include "app/shell/ProcessLauncher.h"

#include <QProcess>
#include <QStandardPaths>

namespace wf::app {

bool ProcessLauncher::StartDetached(const QString& program, const QStringList& arguments,
                                    const QString& workingFolder, QString* error) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    if (process.startDetached()) return true;
    if (error) *error = process.errorString();
    return false;
}

QString ProcessLauncher::FindProgram(const QString& name) {
    return QStandardPaths::findExecutable(name);
}

}  // namespace wf::app
