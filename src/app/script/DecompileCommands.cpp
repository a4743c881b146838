#include "app/script/DecompileCommands.h"

#include <filesystem>
#include <system_error>

#include "app/base/Prompter.h"
#include "app/script/DecompileGameDialog.h"
#include "core/resources/GameFolder.h"
#include "core/resources/ResourceMap.h"
#include "core/script/decompile/Decompiler.h"
#include "core/script/decompile/GameDecompile.h"

namespace wf::app {
namespace {

constexpr const char* kNoGame = "Please load a game first.";

// Any game language other than Cpp yields the Lisp syntax.
wf::DecompileGameOptions GameOptions(wf::ResourceMap& map) {
    wf::DecompileGameOptions options;
    options.syntax = map.Game().GameLanguage() == wf::ScriptLanguage::Cpp ? wf::SourceSyntax::Cpp
                                                                          : wf::SourceSyntax::Lisp;
    return options;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

DecompileCommands::DecompileCommands(ScriptCommandContext context, ScriptCommands& scripts,
                                     QObject* parent)
    : QObject(parent), context_(std::move(context)), scripts_(scripts) {}

// Without a report callback the line is dropped.
void DecompileCommands::Report(const QString& line) {
    if (context_.report) context_.report(line);
}

bool DecompileCommands::DecompileScript(int number) {
    Prompter& prompts = context_.editor.prompter;
    // A context with no gameOpen callback counts as having no game open.
    if (!(context_.gameOpen && context_.gameOpen())) {
        prompts.Warning(kNoGame);
        return false;
    }
    wf::ResourceMap& map = context_.editor.map;
    wf::DecompileGameOptions options = GameOptions(map);
    options.onlyScript = number;
    const std::string title = wf::DecompiledScriptTitle(map, number);
    // The existing-source check runs only for titles the game folder accepts as script names; for
    // any other title replaceSources stays false.
    if (wf::GameFolder::IsSafeScriptName(title)) {
        // The source the script has now, under the syntax game.ini gives it.
        const std::filesystem::path existing = map.Game().ScriptSourcePath(title);
        std::error_code ec;
        if (std::filesystem::exists(existing, ec)) {
            const std::string name = existing.filename().string();
            if (scripts_.FindSourceWindow(existing)) {
                prompts.Warning(name + " is open; close it before decompiling over it.");
                return false;
            }
            if (!prompts.AskYesNoDefaultNo(name +
                                           " exists. Replace it with the decompiled script?"))
                return false;
            options.replaceSources = true;
        }
    }
    wf::Valued<wf::DecompileGameReport> report = wf::DecompileGame(map, options);
    if (!report) {
        prompts.Warning(report.result.Text());
        return false;
    }
    for (const std::string& message : report->messages) Report(Text(message));
    // With onlyScript set, exactly one written script means success. If no script was seen, the
    // number has no script resource; otherwise the script was found but not written.
    if (report->written != 1) {
        if (report->scripts == 0)
            prompts.Warning("There is no script " + std::to_string(number) + ".");
        else
            prompts.Warning("Script " + std::to_string(number) +
                            " could not be decompiled; the Output pane says why.");
        return false;
    }
    // The path is taken from the same title, so the report and the opened window name the file
    // that was just written.
    const std::filesystem::path source = map.Game().ScriptSourcePath(title);
    Report(QString("Decompiled script %1 into %2: %3 functions, %4 written as assembly.")
               .arg(number)
               .arg(Text(source.filename().string()))
               .arg(report->functions)
               .arg(report->assembly));
    // Returns true only when the written source could also be opened in a window.
    return scripts_.OpenSource(source) != nullptr;
}

void DecompileCommands::OnDecompileGame() {
    Prompter& prompts = context_.editor.prompter;
    if (!(context_.gameOpen && context_.gameOpen())) {
        prompts.Warning(kNoGame);
        return;
    }
    wf::ResourceMap& map = context_.editor.map;
    // Clearing comes before the dialog, so the Output pane shows only this run's messages.
    if (context_.clearOutput) context_.clearOutput();
    // Sources that exist are kept: a game is decompiled only where its sources are missing.
    DecompileGameDialog dialog(map, GameOptions(map), context_.parent);
    // The context's runner replaces dialog.exec(), which lets tests drive the progress dialog.
    if (context_.exec)
        context_.exec(dialog);
    else
        dialog.exec();
    if (!dialog.Finished()) return;  // never started
    const wf::Valued<wf::DecompileGameReport>& outcome = dialog.Outcome();
    if (!outcome) {
        prompts.Warning(outcome.result.Text());
        return;
    }
    for (const std::string& message : outcome->messages) Report(Text(message));
    // A cancelled run still reports the counts of the scripts it handled before it stopped.
    if (outcome->cancelled) Report("Cancelled.");
    Report(QString("%1 scripts decompiled, %2 kept, %3 failed; %4 of %5 functions written as "
                   "assembly.")
               .arg(outcome->written)
               .arg(outcome->kept)
               .arg(outcome->failed)
               .arg(outcome->assembly)
               .arg(outcome->functions));
}

}  // namespace wf::app
