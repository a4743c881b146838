#include "app/script/ScriptCommands.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <system_error>

#include "app/base/Prompter.h"
#include "app/script/BrowseInfo.h"
#include "app/script/CompileAllDialog.h"
#include "app/script/CompileAllRunner.h"
#include "app/script/NewGameDialog.h"
#include "app/script/NewRoomDialog.h"
#include "app/script/NewScriptDialog.h"
#include "app/script/ScriptTextWindow.h"
#include "app/script/ScriptViews.h"
#include "app/shell/Application.h"
#include "core/base/ScriptLanguage.h"
#include "core/resources/GameFolder.h"
#include "core/script/compile/CompileDriver.h"
#include "core/script/parse/ScriptParser.h"
#include "core/script/read/SourceConversion.h"
#include "core/script/read/SourceWriter.h"
#include "core/tools/RoomPicture.h"
#include "core/tools/ScriptTemplates.h"

namespace wf::app {
namespace {

constexpr const char* kNoGame = "Please load a game first.";
// The lines that close a compile-all run in the Output pane.
constexpr const char* kRunRule = "--------------------------------";
// The script every new game opens with.
constexpr const char* kFirstRoomScript = "rm001";

QString PathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

bool IsCppFile(const std::filesystem::path& path) {
    return wf::LanguageOfFile(path.filename().string()) == wf::ScriptLanguage::Cpp;
}

// The output pane's line for a source that did not parse (or could not be read).
QString ParseFailureLine(const wf::ParsedSourceFile& parsed) {
    return QString::fromStdString(parsed.error.line > 0 ? parsed.error.OutputLine()
                                                        : parsed.result.Text());
}

}  // namespace

ScriptCommands::ScriptCommands(ScriptCommandContext context, QObject* parent)
    : QObject(parent), context_(std::move(context)) {}

int ScriptCommands::Exec(QDialog& dialog) {
    return context_.exec ? context_.exec(dialog) : dialog.exec();
}

void ScriptCommands::Report(const QString& line) {
    if (context_.report) context_.report(line);
}

void ScriptCommands::OnCompileAll() {
    Application& app = context_.app;
    if (!app.Game()) {
        app.Prompts().Warning(kNoGame);
        return;
    }
    wf::ResourceMap& map = app.Map();
    QElapsedTimer timer;
    timer.start();
    if (context_.clearOutput) context_.clearOutput();
    wf::Valued<wf::CompileTables> tables = wf::LoadCompileTables(map);
    if (tables.result.HasNews()) Report(QString::fromStdString(tables.result.Text()));
    if (!tables) return;
    // The worker's saves are queued in this batch and written together here, on the window's
    // thread, once the run has ended; the modal dialog keeps everything else off the map.
    map.BeginBatch();
    CompileAllRunner runner(map, std::move(tables.value), map.Game().AllScriptSources());
    CompileAllDialog dialog(runner, context_.report, context_.parent);
    // The time taken is the run's and the writing's, not how long the dialog stayed open.
    qint64 runMilliseconds = -1;
    connect(
        &runner, &CompileAllRunner::finished, &dialog, [&] { runMilliseconds = timer.elapsed(); },
        Qt::QueuedConnection);
    Exec(dialog);
    runner.Cancel();
    runner.Wait();
    // Lines the worker sent before it ended but the dialog has not shown yet.
    QApplication::sendPostedEvents(&dialog, QEvent::MetaCall);
    if (runMilliseconds < 0) runMilliseconds = timer.elapsed();

    QElapsedTimer writing;
    writing.start();
    wf::Result saved = wf::SaveChangedTables(map, runner.Tables());
    wf::Result stored = map.EndBatch();
    const double seconds = static_cast<double>(runMilliseconds + writing.elapsed()) / 1000.0;
    Report(QString("%1 scripts compiled.").arg(dialog.Compiled()));
    if (dialog.Failed() > 0 && app.Settings().compileErrorSound) QApplication::beep();
    if (!saved) Report(QString::fromStdString(saved.Text()));
    if (stored.HasNews()) Report(QString::fromStdString(stored.Text()));
    Report(kRunRule);
    Report(QString("Time elapsed: %1 seconds.").arg(seconds, 0, 'f', 2));
}

void ScriptCommands::OnCreateNewGame() {
    Application& app = context_.app;
    wf::GameFolder program;
    NewGameDialog dialog(app.Prompts(), program.TemplateFolder(), context_.parent);
    if (Exec(dialog) != QDialog::Accepted) return;
    if (!app.OpenGame(PathText(dialog.Folder()))) return;
    wf::GameFolder& game = app.Map().Game();
    OpenSource(game.ScriptSourcePath(kFirstRoomScript));
}

void ScriptCommands::OnNewRoom() {
    Application& app = context_.app;
    if (!app.Game()) {
        app.Prompts().Warning(kNoGame);
        return;
    }
    NewRoomDialog dialog(app.Prompts(), app.Map().Game(), context_.parent);
    if (Exec(dialog) != QDialog::Accepted || !FinishNewScript(dialog.Script())) return;
    // The interpreter stops on entering a room whose picture is missing.
    const wf::NewScript& room = dialog.Script();
    const wf::Valued<bool> picture = wf::MakeRoomPictureIfMissing(app.Map(), room.picture);
    if (!picture) {
        app.Prompts().Warning(picture.result.Text());
    } else if (picture.value) {
        Report(QString::fromStdString(wf::RoomPictureMadeMessage(room.number, room.picture)));
    }
}

void ScriptCommands::OnNewScript() {
    Application& app = context_.app;
    if (!app.Game()) {
        app.Prompts().Warning(kNoGame);
        return;
    }
    NewScriptDialog dialog(app.Prompts(), app.Map().Game(), context_.parent);
    if (Exec(dialog) == QDialog::Accepted) FinishNewScript(dialog.Script());
}

bool ScriptCommands::FinishNewScript(const wf::NewScript& script) {
    wf::Result saved = wf::SaveNewScript(context_.app.Map().Game(), script);
    if (!saved) {
        context_.app.Prompts().Warning(saved.Text());
        return false;
    }
    Report("Created " + PathText(script.path));
    context_.app.Browse().ScriptSaved(script.path);  // the new script's classes join the tree
    OpenSource(script.path);
    return true;
}

ScriptTextWindow* ScriptCommands::OpenSource(const std::filesystem::path& source) {
    ScriptTextWindow* window = MakeScriptSourceWindow(source);
    if (!window) {
        Report(PathText(source) + " could not be opened.");
        return nullptr;
    }
    OfferSourceCommands(*window);
    if (context_.addWindow) context_.addWindow(window);
    return window;
}

void ScriptCommands::OfferSourceCommands(ScriptTextWindow& window) {
    constexpr const char* kOffered = "sourceCommandsOffered";
    if (window.SourcePath().isEmpty() || window.property(kOffered).toBool()) return;
    window.setProperty(kOffered, true);
    const std::filesystem::path source = window.SourcePath().toStdString();
    QAction* tree = new QAction("View syntax &tree", &window);
    connect(tree, &QAction::triggered, this, [this, source] { ViewSyntaxTree(source); });
    window.AddContextAction(tree);
    if (!IsCppFile(source)) {
        QAction* convert = new QAction("Convert script", &window);
        connect(convert, &QAction::triggered, this, [this, source] { ConvertScript(source); });
        window.AddContextAction(convert);
    }
}

std::filesystem::path ScriptCommands::ChosenSource(const QString& title) {
    QWidget* active = context_.activeWindow ? context_.activeWindow() : nullptr;
    if (auto* window = qobject_cast<ScriptTextWindow*>(active);
        window && !window->SourcePath().isEmpty())
        return window->SourcePath().toStdString();
    const QString folder = PathText(context_.app.Map().Game().SourceFolder());
    const QString path = QFileDialog::getOpenFileName(context_.parent, title, folder,
                                                      "Script sources (*.sc *.scp *.sh)");
    return path.toStdString();
}

void ScriptCommands::OnViewSyntaxTree() {
    const std::filesystem::path source = ChosenSource("View syntax tree");
    if (!source.empty()) ViewSyntaxTree(source);
}

void ScriptCommands::OnConvertScript() {
    const std::filesystem::path source = ChosenSource("Convert script");
    if (!source.empty()) ConvertScript(source);
}

ScriptTextWindow* ScriptCommands::ViewSyntaxTree(const std::filesystem::path& source) {
    Application& app = context_.app;
    wf::ParsedSourceFile parsed;
    {
        // The parse reads what the class browser and the compiler read.
        std::lock_guard<std::recursive_mutex> hold(wf::CompileLock());
        parsed = wf::ParseSourceFile(source, app.AllowBraceSyntax());
    }
    if (!parsed.result.ok()) {
        Report(ParseFailureLine(parsed));
        return nullptr;
    }
    const wf::ScriptLanguage language = app.Game() ? app.Map().Game().GameLanguage()
                                                   : wf::LanguageOfFile(source.filename().string());
    const std::string text = wf::WriteSource(*parsed.script, wf::SyntaxOf(language));
    auto* window = new ScriptTextWindow("Syntax tree of " + PathText(source.filename()),
                                        QString::fromStdString(text), nullptr,
                                        language == wf::ScriptLanguage::Cpp);
    if (context_.addWindow) context_.addWindow(window);
    return window;
}

ScriptTextWindow* ScriptCommands::ConvertScript(const std::filesystem::path& source) {
    Application& app = context_.app;
    if (!app.Game()) {
        app.Prompts().Warning(kNoGame);
        return nullptr;
    }
    wf::GameFolder& game = app.Map().Game();
    // Conversion goes one way: a Lisp-syntax script into a game written in the C++ syntax.
    if (IsCppFile(source)) {
        Report(PathText(source.filename()) + " is already in the C++ syntax.");
        return nullptr;
    }
    if (game.GameLanguage() != wf::ScriptLanguage::Cpp) {
        Report(
            "Convert script turns a Lisp-syntax script into the C++ syntax of a game written "
            "in it; this game's language is the Lisp syntax (Game > Properties).");
        return nullptr;
    }
    const std::filesystem::path target = wf::ConvertedScriptPath(source);
    wf::ParseError error;
    wf::Result converted;
    {
        std::lock_guard<std::recursive_mutex> hold(wf::CompileLock());
        converted = wf::ConvertScriptFile(source, target, app.AllowBraceSyntax(), &error);
    }
    if (!converted) {
        Report(QString::fromStdString(error.line > 0 ? error.OutputLine() : converted.Text()));
        return nullptr;
    }
    // A source of the game's own src folder is compiled from the converted file from now on.
    std::error_code ec;
    if (std::filesystem::equivalent(source.parent_path(), game.SourceFolder(), ec)) {
        if (wf::Result r = game.SetScriptLanguage(source.stem().string(), wf::ScriptLanguage::Cpp);
            !r) {
            Report("The script's language could not be recorded in game.ini: " +
                   QString::fromStdString(r.Text()));
        }
    }
    Report("Converted " + PathText(source) + " to " + PathText(target));
    // The Lisp source's window gives way to the converted file's.
    QWidget* active = context_.activeWindow ? context_.activeWindow() : nullptr;
    if (auto* window = qobject_cast<ScriptTextWindow*>(active);
        window && window->SourcePath() == PathText(source)) {
        if (QWidget* frame = window->parentWidget()) frame->close();
    }
    return OpenSource(target);
}

}  // namespace wf::app
