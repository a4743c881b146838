#include "app/shell/GameRunner.h"

#include <QDir>
#include <QFileInfo>

#include "app/base/Prompter.h"
#include "app/base/Text.h"
#include "app/resources/GameIni.h"
#include "app/shell/ProcessLauncher.h"
#include "core/resources/ResourceMap.h"

namespace wf::app {

namespace {
constexpr int kMaxPath = 259;
constexpr const char* kDefaultExecutable = "sciv.exe";
}  // namespace

void RunGame(wf::ResourceMap& map, Prompter& prompter, ProcessLauncher& launcher) {
    if (!map.HasGame()) {
        prompter.Warning("Please load a game first.");
        return;
    }
    QString folder = QString::fromStdString(map.Folder().string());
    std::string executable = ReadGameIniValue(map, "Executable");
    if (executable.empty()) executable = kDefaultExecutable;
    QString path = folder + '/' + QString::fromStdString(executable);
    if (path.size() > kMaxPath) {
        prompter.Warning("Failed to locate game executable.");
        return;
    }
    if (!QFileInfo::exists(path)) {
        // No interpreter in the folder: ScummVM runs SCI0 games when it is installed.
        QString scummvm = launcher.FindProgram("scummvm");
        if (!scummvm.isEmpty() &&
            prompter.AskYesNo(Format("%s was not found.\nWould you like to run the game in "
                                     "ScummVM instead?",
                                     path.toStdString().c_str()))) {
            QString error;
            if (!launcher.StartDetached(scummvm, {"-p", folder, "--auto-detect"}, folder, &error))
                prompter.Warning(Format("Failed to start %s: %s", scummvm.toStdString().c_str(),
                                        error.toStdString().c_str()));
            return;
        }
    }
    QString error;
    if (!launcher.StartDetached(path, {}, folder, &error))
        prompter.Warning(Format("Failed to start %s: %s", path.toStdString().c_str(),
                                error.toStdString().c_str()));
}

}  // namespace wf::app
