/*
 * Carries out the main window's script commands, reaching the window only through the
 * ScriptCommandContext callbacks, each of which is checked for being set before it is called.
 * OpenSource is the common end point: new scripts, jumps to a line, Output-pane activations and
 * conversions all open their file through it. OpenSource reuses a window already showing the file;
 * otherwise it loads a new one, and Attach wires its editor to the vocabulary commands, the class
 * browser and go-to-definition. Compile and Compile all load the compile tables from the resource
 * map, compile, save the changed tables and write the outcome to the Output pane. backStack_ is
 * shared: the go-to-definition action pushes onto it and GoBack pops from it.
 */
#include "app/script/ScriptCommands.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <system_error>

#include "app/base/Prompter.h"
#include "app/script/CompileAllDialog.h"
#include "app/script/CompileAllRunner.h"
#include "app/script/CompileOutput.h"
#include "app/script/NewGameDialog.h"
#include "app/script/NewRoomDialog.h"
#include "app/script/NewScriptDialog.h"
#include "app/script/ScriptDocument.h"
#include "app/script/ScriptEditor.h"
#include "app/script/ScriptTextWindow.h"
#include "app/script/ScriptViews.h"
#include "app/script/ScriptWindow.h"
#include "core/base/AppSettings.h"
#include "core/base/FileIo.h"
#include "core/base/ScriptLanguage.h"
#include "core/browse/ClassBrowser.h"
#include "core/browse/Completion.h"
#include "core/browse/SymbolResolver.h"
#include "core/resources/GameFolder.h"
#include "core/script/compile/CompileDriver.h"
#include "core/script/parse/ScriptParser.h"
#include "core/script/parse/SourceWriter.h"
#include "core/script/read/SourceConversion.h"
#include "core/tools/RoomPicture.h"
#include "core/tools/ScriptTemplates.h"
#include "core/vocab/VocabResourceIo.h"

namespace wf::app {
namespace {

constexpr const char* kNoGame = "Please load a game first.";
// The lines that close a compile-all run in the Output pane.
constexpr const char* kRunRule = "--------------------------------";
// The script every new game opens with.
constexpr const char* kFirstRoomScript = "rm001";
// The line under the time at the head of a compile's output.
constexpr int kCompileRuleLength = 56;

QString PathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// equivalent asks the filesystem, and its error_code overload returns false instead of throwing
// when a file is missing. The lexical comparison then still matches, e.g., "src/../src/a.sc" with
// "src/a.sc".
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec)) return true;
    return a.lexically_normal() == b.lexically_normal();
}

// Decided from the file name alone, not the contents.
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

// A dialog runner set in the context takes over; otherwise the dialog runs modally.
int ScriptCommands::Exec(QDialog& dialog) {
    return context_.exec ? context_.exec(dialog) : dialog.exec();
}

bool ScriptCommands::GameOpen() const {
    // An unset gameOpen counts as no game open.
    return context_.gameOpen && context_.gameOpen();
}

const wf::AppSettings& ScriptCommands::Settings() const {
    // A function-local static, so the returned reference stays valid when the context has no
    // settings.
    static const wf::AppSettings kDefaults;
    return context_.editor.settings ? *context_.editor.settings : kDefaults;
}

bool ScriptCommands::AllowBraceSyntax() const {
    return Settings().allowBraceSyntax != 0;
}

void ScriptCommands::Report(const QString& line) {
    if (context_.report) context_.report(line);
}

void ScriptCommands::OnCompileAll() {
    if (!GameOpen()) {
        context_.editor.prompter.Warning(kNoGame);
        return;
    }
    // A false return here means a save failed; answering No still lets the run go on.
    if (!SaveEditedScripts()) return;
    wf::ResourceMap& map = context_.editor.map;
    QElapsedTimer timer;
    timer.start();
    if (context_.clearOutput) context_.clearOutput();
    wf::Valued<wf::CompileTables> tables = wf::LoadCompileTables(map);
    if (tables.result.HasNews()) Report(QString::fromStdString(tables.result.Text()));
    // Failing here returns before BeginBatch, so no batch is left open.
    if (!tables) return;
    // The worker's saves are queued in this batch and written together here, on the window's
    // thread, once the run has ended; the modal dialog keeps everything else off the map.
    map.BeginBatch();
    CompileAllRunner runner(map, std::move(tables.value), map.Game().AllScriptSources());
    CompileAllDialog dialog(runner, context_.report, context_.parent);
    // The time taken is the run's and the writing's, not how long the dialog stayed open.
    qint64 runMilliseconds = -1;
    // The queued lambda runs in the dialog's event loop. If the run ends after exec has returned,
    // the time is taken at the fallback below instead.
    connect(
        &runner, &CompileAllRunner::finished, &dialog, [&] { runMilliseconds = timer.elapsed(); },
        Qt::QueuedConnection);
    Exec(dialog);
    // Cancel and Wait make sure the worker has stopped before its tables are saved and the batch
    // is written, whether the dialog closed on completion or the user cancelled.
    runner.Cancel();
    runner.Wait();
    // Lines the worker sent before it ended but the dialog has not shown yet.
    QApplication::sendPostedEvents(&dialog, QEvent::MetaCall);
    // Still -1 when `finished` was not delivered while the dialog was open.
    if (runMilliseconds < 0) runMilliseconds = timer.elapsed();

    QElapsedTimer writing;
    writing.start();
    // The tables are saved before EndBatch, so their writes go out with the batch.
    wf::Result saved = wf::SaveChangedTables(map, runner.Tables());
    wf::Result stored = map.EndBatch();
    // The time is the run plus the writing: e.g. 1500 ms run and 250 ms writing give 1.75 seconds,
    // shown as "1.75".
    const double seconds = static_cast<double>(runMilliseconds + writing.elapsed()) / 1000.0;
    // Compiled() includes the failures, so e.g. 40 compiled with 3 failed reports 37 succeeded and
    // 3 failed.
    Report(QString::fromStdString(
        wf::CompileCountSummary(dialog.Compiled() - dialog.Failed(), dialog.Failed())));
    if (dialog.Failed() > 0 && Settings().compileErrorSound) QApplication::beep();
    if (!saved) Report(QString::fromStdString(saved.Text()));
    if (stored.HasNews()) Report(QString::fromStdString(stored.Text()));
    Report(kRunRule);
    Report(QString("Time elapsed: %1 seconds.").arg(seconds, 0, 'f', 2));
}

void ScriptCommands::OnCreateNewGame() {
    // A default GameFolder, used here only to find the template folder.
    wf::GameFolder program;
    NewGameDialog dialog(context_.editor.prompter, program.TemplateFolder(), context_.parent);
    if (Exec(dialog) != QDialog::Accepted) return;
    // The first room script is opened only when the new folder was actually opened as the current
    // game.
    if (!context_.openGame || !context_.openGame(PathText(dialog.Folder()))) return;
    wf::GameFolder& game = context_.editor.map.Game();
    OpenSource(game.ScriptSourcePath(kFirstRoomScript));
}

void ScriptCommands::OnNewRoom() {
    if (!GameOpen()) {
        context_.editor.prompter.Warning(kNoGame);
        return;
    }
    NewRoomDialog dialog(context_.editor.prompter, context_.editor.map.Game(), context_.parent);
    // When the source could not be written, no picture is made.
    if (Exec(dialog) != QDialog::Accepted || !FinishNewScript(dialog.Script())) return;
    // The interpreter stops on entering a room whose picture is missing.
    const wf::NewScript& room = dialog.Script();
    // The value is true when a picture was made and false when one already existed. A failure only
    // warns; the script just written stays.
    const wf::Valued<bool> picture =
        wf::MakeRoomPictureIfMissing(context_.editor.map, room.picture);
    if (!picture) {
        context_.editor.prompter.Warning(picture.result.Text());
    } else if (picture.value) {
        Report(QString::fromStdString(wf::RoomPictureMadeMessage(room.number, room.picture)));
    }
}

void ScriptCommands::OnNewScript() {
    if (!GameOpen()) {
        context_.editor.prompter.Warning(kNoGame);
        return;
    }
    NewScriptDialog dialog(context_.editor.prompter, context_.editor.map.Game(), context_.parent);
    if (Exec(dialog) == QDialog::Accepted) FinishNewScript(dialog.Script());
}

// The source is written, then reported, handed to the class browser and opened, in that order.
bool ScriptCommands::FinishNewScript(const wf::NewScript& script) {
    wf::Result saved = wf::SaveNewScript(context_.editor.map.Game(), script);
    if (!saved) {
        context_.editor.prompter.Warning(saved.Text());
        return false;
    }
    Report("Created " + PathText(script.path));
    // The new script's classes join the tree.
    if (context_.editor.browser) context_.editor.browser->ScriptSaved(script.path);
    OpenSource(script.path);
    return true;
}

// Keeps only the tabs that are script windows, so text windows and other tabs are skipped; the
// list is empty when `windows` is unset.
QList<ScriptWindow*> ScriptCommands::ScriptWindows() {
    QList<ScriptWindow*> found;
    if (!context_.windows) return found;
    for (QWidget* widget : context_.windows())
        if (auto* window = qobject_cast<ScriptWindow*>(widget)) found << window;
    return found;
}

ScriptWindow* ScriptCommands::FindSourceWindow(const std::filesystem::path& source) {
    for (ScriptWindow* window : ScriptWindows())
        if (SameFile(window->Path(), source)) return window;
    return nullptr;
}

ScriptWindow* ScriptCommands::OpenSource(const std::filesystem::path& source) {
    // A window already showing the file is reused without reading the disk again.
    if (ScriptWindow* open = FindSourceWindow(source)) {
        if (context_.activate) context_.activate(open);
        return open;
    }
    // An empty path, a folder or a missing file is rejected before any window is built.
    if (source.empty() || !std::filesystem::is_regular_file(source)) {
        Report(PathText(source) + " could not be opened.");
        return nullptr;
    }
    // The brace-syntax option is read once, when the window is created.
    auto* window = new ScriptWindow(source, AllowBraceSyntax(), context_.editor.prompter);
    // A window that fails to load is deleted before anything was attached to it or added as a tab.
    if (!window->Load()) {
        delete window;
        Report(PathText(source) + " could not be opened.");
        return nullptr;
    }
    // Attach runs before addWindow, so the editor has its actions and symbol services by the time
    // it is shown.
    Attach(*window);
    if (context_.addWindow) context_.addWindow(window);
    return window;
}

void ScriptCommands::Attach(ScriptWindow& window) {
    ScriptEditorActions actions;
    actions.addWord = [this](const QString& word, int bits) { AddWord(word, bits); };
    actions.addSynonym = [this](const QString& word) {
        // A fresh dialog lives on the stack for each request and runs through Exec, so a dialog
        // runner can drive it too.
        QDialog dialog(context_.parent);
        dialog.setWindowTitle("Add word as synonym");
        auto* form = new QFormLayout(&dialog);
        auto* wordEdit = new QLineEdit(word, &dialog);
        // The object names let findChild reach the two fields.
        wordEdit->setObjectName("Word");
        auto* ofEdit = new QLineEdit(&dialog);
        ofEdit->setObjectName("SynonymOf");
        form->addRow("Word:", wordEdit);
        form->addRow("Synonym of:", ofEdit);
        // The button box has no parent yet; addRow below places it in the dialog's layout, which
        // reparents it to the dialog.
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        form->addRow(buttons);
        if (Exec(dialog) == QDialog::Accepted) AddSynonym(wordEdit->text(), ofEdit->text());
    };
    // Without a game, or when IncludeFile gives an empty path, nothing is opened.
    actions.openInclude = [this](const QString& name) {
        if (!GameOpen()) return;
        const std::filesystem::path header =
            context_.editor.map.Game().IncludeFile(name.toStdString());
        if (!header.empty()) OpenSource(header);
    };
    const std::filesystem::path path = window.Path();
    // The cursor's 0-based line is pushed as a 1-based line, matching what GoToScriptLine and
    // GoBack expect. A definition with no file lies in this window's own file.
    actions.goToDefinition = [this, &window](const ScriptDefinition& definition) {
        int line = 0, column = 0;
        window.Editor().getCursorPosition(&line, &column);
        backStack_.emplace_back(window.Path(), line + 1);
        GoToScriptLine(definition.file.empty() ? window.Path() : definition.file, definition.line);
    };
    actions.goBack = [this] { GoBack(); };
    window.Editor().SetActions(std::move(actions));
    AttachSymbols(window);
    if (context_.attachTools) context_.attachTools(window);
}

void ScriptCommands::AttachSymbols(ScriptWindow& window) {
    wf::ClassBrowser* browser = context_.editor.browser;
    // With no class browser, the editor gets no symbol services at all.
    if (!browser) return;
    const wf::AppSettings& settings = Settings();
    const std::filesystem::path path = window.Path();
    const wf::ScriptLanguage language = window.Document().Language();
    const bool braces = AllowBraceSyntax();
    // The editor's text as the resolver reads it; valid while `text` is.
    auto source = [path, language, braces](const QByteArray& text) {
        wf::SourceText s;
        s.text = std::string_view(text.constData(), static_cast<std::size_t>(text.size()));
        s.path = path;
        s.language = language;
        s.allowBraces = braces;
        return s;
    };
    // Each answer reads the browser's latest snapshot and never waits for a build.
    ScriptSymbolServices symbols;
    // `settings` is held by reference, so each query sees the options as they stand at that
    // moment; every service checks browseInfo together with its own option.
    symbols.tip = [browser, &settings, source](const QByteArray& text, int line, int column) {
        if (!settings.browseInfo || !settings.hoverTips) return QString();
        const wf::SymbolInfo info =
            wf::ResolveSymbolAt(*browser->Current(), source(text), line, column);
        return QString::fromStdString(info.tipText);
    };
    symbols.definition = [browser, &settings, source](
                             const QByteArray& text, int line,
                             int column) -> std::optional<ScriptDefinition> {
        if (!settings.browseInfo || !settings.hoverTips) return std::nullopt;
        const wf::SymbolInfo info =
            wf::ResolveSymbolAt(*browser->Current(), source(text), line, column);
        if (!info.Found() || !info.HasDefinition()) return std::nullopt;
        // The + 1 turns the resolver's line into the 1-based line that goToDefinition passes on to
        // GoToScriptLine.
        return ScriptDefinition{QString::fromStdString(info.definitionName), info.definitionFile,
                                info.definitionLine + 1};
    };
    symbols.completions = [browser, &settings, source](const QByteArray& text, int line,
                                                       int column) {
        ScriptCompletions found;
        if (!settings.browseInfo || !settings.codeCompletion) return found;
        const wf::CompletionList list =
            wf::CompletionsAt(*browser->Current(), source(text), line, column);
        // The column where the completed word begins, as CompletionsAt reports it.
        found.startColumn = list.startColumn;
        for (const wf::Completion& item : list.items)
            found.items << QString::fromStdString(item.text);
        return found;
    };
    symbols.parameterTip = [browser, &settings, source](
                               const QByteArray& text, int line,
                               int column) -> std::optional<ScriptParameterTip> {
        if (!settings.browseInfo || !settings.paramInfo) return std::nullopt;
        const std::optional<wf::ParameterTip> tip =
            wf::ParameterTipAt(*browser->Current(), source(text), line, column);
        if (!tip) return std::nullopt;
        return ScriptParameterTip{QString::fromStdString(tip->before),
                                  QString::fromStdString(tip->current),
                                  QString::fromStdString(tip->after)};
    };
    window.Editor().SetSymbolServices(std::move(symbols));
    // The class browser learns the saved text.
    connect(&window, &ScriptWindow::saved, this,
            [browser](const QString& saved) { browser->ScriptSaved(saved.toStdString()); });
}

// Pops entries until one opens; entries whose files can no longer be opened are dropped on the
// way. An empty stack does nothing.
void ScriptCommands::GoBack() {
    while (!backStack_.empty()) {
        auto [file, line] = backStack_.back();
        backStack_.pop_back();
        if (ScriptWindow* window = GoToScriptLine(file, line)) {
            // Back lands on the line, without selecting it.
            window->Editor().setCursorPosition(std::max(0, line - 1), 0);
            return;
        }
    }
}

// Opens the file or reuses its window, then selects the 1-based line and focuses the editor.
ScriptWindow* ScriptCommands::GoToScriptLine(const std::filesystem::path& file, int line) {
    ScriptWindow* window = OpenSource(file);
    if (!window) return nullptr;
    window->Editor().SelectLine(line);
    window->Editor().setFocus();
    return window;
}

void ScriptCommands::OnOutputLineActivated(const QString& line) {
    // Lines that OutputLineTargetOf does not recognise give nullopt and are ignored.
    const std::optional<OutputLineTarget> target = OutputLineTargetOf(line);
    if (!target || !GameOpen()) return;
    wf::GameFolder& game = context_.editor.map.Game();
    const std::string name = target->fileName.toStdString();
    // A script of the game's src folder, else a header of the include folder.
    std::filesystem::path file = wf::FindNoCase(game.SourceFolder(), name);
    if (!std::filesystem::is_regular_file(file)) file = game.IncludeFile(name);
    if (!file.empty()) GoToScriptLine(file, target->line);
}

// Answering No returns true, so the compile goes ahead with the files as they are on disk. Yes
// saves every modified window and returns false at the first save that fails. The question lists
// the windows' titles joined by ", ".
bool ScriptCommands::SaveEditedScripts() {
    QStringList edited;
    for (ScriptWindow* window : ScriptWindows())
        if (window->IsModified()) edited << window->Document().Title();
    if (edited.isEmpty()) return true;
    if (!context_.editor.prompter.AskYesNo(
            "Save the changes to " + edited.join(", ").toStdString() +
            " before compiling?\n(No compiles the scripts as they are on the disk.)"))
        return true;
    for (ScriptWindow* window : ScriptWindows())
        if (window->IsModified() && !window->Save()) return false;
    return true;
}

void ScriptCommands::OnCompile() {
    QWidget* active = context_.activeWindow ? context_.activeWindow() : nullptr;
    // The active tab counts only when ActiveScriptWindow finds a script window in it; otherwise
    // the hint below is shown.
    if (ScriptWindow* window = ActiveScriptWindow(active)) {
        Compile(*window);
        return;
    }
    Report("Open a script to compile it (or use Compile all).");
}

// Steps in order: game check, header refusal, save if modified, clear the Output pane, head lines,
// load the tables, compile, report. The tables are saved only after a successful compile, and a
// failed save turns the result false.
bool ScriptCommands::Compile(ScriptWindow& window) {
    if (!GameOpen()) {
        context_.editor.prompter.Warning(kNoGame);
        return false;
    }
    if (window.Document().IsHeader()) {
        context_.editor.prompter.Warning("Header files can not be compiled.");
        return false;
    }
    if (window.IsModified() && !window.Save()) return false;
    wf::ResourceMap& map = context_.editor.map;
    if (context_.clearOutput) context_.clearOutput();
    // A 12-hour time with AM/PM, e.g. "02:05:09PM", followed by a rule of kCompileRuleLength
    // dashes.
    Report(QDateTime::currentDateTime().toString("hh:mm:ssAP"));
    Report(QString(kCompileRuleLength, '-'));
    wf::Valued<wf::CompileTables> tables = wf::LoadCompileTables(map);
    if (tables.result.HasNews()) Report(QString::fromStdString(tables.result.Text()));
    if (!tables) return false;
    wf::CompileLog log;
    bool ok = wf::CompileScriptFile(map, tables.value, window.Path(), log);
    for (const QString& line : CompileOutputLines(log.Results())) Report(line);
    if (ok) {
        if (wf::Result saved = wf::SaveChangedTables(map, tables.value); !saved) {
            Report(QString::fromStdString(saved.Text()));
            ok = false;
        }
    }
    Report(QString::fromStdString(log.Summary()));
    // The summary is always reported; the beep depends on the error count and the user's option.
    if (log.Errors() > 0 && Settings().compileErrorSound) QApplication::beep();
    return ok;
}

// The vocabulary is loaded fresh from the map on each call, changed and saved again. A load
// failure goes to the Output pane; add and save failures become warnings.
bool ScriptCommands::AddWord(const QString& word, int classBits) {
    if (!GameOpen()) return false;
    wf::Valued<wf::ParserVocab> vocab = wf::LoadParserVocab(context_.editor.map);
    if (!vocab) {
        Report(QString::fromStdString(vocab.result.Text()));
        return false;
    }
    if (wf::Result added =
            vocab->AddWord(word.toStdString(), static_cast<wf::WordClass>(classBits));
        !added) {
        context_.editor.prompter.Warning(added.Text());
        return false;
    }
    if (wf::Result saved = wf::SaveVocab(context_.editor.map, *vocab); !saved) {
        context_.editor.prompter.Warning(saved.Text());
        return false;
    }
    Report(QString("Added \"%1\" to the vocabulary as %2.")
               .arg(word.toLower(), QString::fromStdString(
                                        wf::WordClassText(static_cast<wf::WordClass>(classBits)))));
    return true;
}

// Same load, change and save sequence as AddWord, with the synonym added to the freshly loaded
// vocabulary.
bool ScriptCommands::AddSynonym(const QString& word, const QString& existing) {
    if (!GameOpen()) return false;
    wf::Valued<wf::ParserVocab> vocab = wf::LoadParserVocab(context_.editor.map);
    if (!vocab) {
        Report(QString::fromStdString(vocab.result.Text()));
        return false;
    }
    if (wf::Result added = vocab->AddSynonym(word.toStdString(), existing.toStdString()); !added) {
        context_.editor.prompter.Warning(added.Text());
        return false;
    }
    if (wf::Result saved = wf::SaveVocab(context_.editor.map, *vocab); !saved) {
        context_.editor.prompter.Warning(saved.Text());
        return false;
    }
    Report(QString("Added \"%1\" to the vocabulary as a synonym of \"%2\".")
               .arg(word.toLower(), existing.toLower()));
    return true;
}

std::filesystem::path ScriptCommands::ChosenSource(const QString& title) {
    QWidget* active = context_.activeWindow ? context_.activeWindow() : nullptr;
    if (ScriptWindow* window = ActiveScriptWindow(active)) {
        // The commands read the file: the text as it stands in the editor is saved first.
        if (window->IsModified() && !window->Save()) return {};
        return window->Path();
    }
    const QString folder = PathText(context_.editor.map.Game().SourceFolder());
    // A cancelled file dialog returns an empty string, so the result is an empty path as well.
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
    wf::ParsedSourceFile parsed;
    {
        // The parse reads what the class browser and the compiler read.
        std::lock_guard<std::recursive_mutex> hold(wf::CompileLock());
        parsed = wf::ParseSourceFile(source, AllowBraceSyntax());
    }
    if (!parsed.result.ok()) {
        Report(ParseFailureLine(parsed));
        return nullptr;
    }
    // With a game open the output uses the game's language; otherwise the language follows the
    // file name.
    const wf::ScriptLanguage language = GameOpen() ? context_.editor.map.Game().GameLanguage()
                                                   : wf::LanguageOfFile(source.filename().string());
    const std::string text = wf::WriteSource(*parsed.script, wf::SyntaxOf(language));
    auto* window = new ScriptTextWindow("Syntax tree of " + PathText(source.filename()),
                                        QString::fromStdString(text));
    if (context_.addWindow) context_.addWindow(window);
    return window;
}

ScriptWindow* ScriptCommands::ConvertScript(const std::filesystem::path& source) {
    if (!GameOpen()) {
        context_.editor.prompter.Warning(kNoGame);
        return nullptr;
    }
    wf::GameFolder& game = context_.editor.map.Game();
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
        // Conversion runs under the same lock as parsing and compiling; `error` is filled when the
        // source does not parse.
        converted = wf::ConvertScriptFile(source, target, AllowBraceSyntax(), &error);
    }
    if (!converted) {
        // A positioned parse error gives its output line; otherwise the result's text is shown.
        Report(QString::fromStdString(error.line > 0 ? error.OutputLine() : converted.Text()));
        return nullptr;
    }
    // A source of the game's own src folder is compiled from the converted file from now on.
    std::error_code ec;
    // Only a source in the game's own src folder gets its language recorded. The error_code
    // overload keeps a missing folder from throwing, and a failure to record is only reported: the
    // conversion still counts.
    if (std::filesystem::equivalent(source.parent_path(), game.SourceFolder(), ec)) {
        if (wf::Result r = game.SetScriptLanguage(source.stem().string(), wf::ScriptLanguage::Cpp);
            !r) {
            Report("The script's language could not be recorded in game.ini: " +
                   QString::fromStdString(r.Text()));
        }
    }
    Report("Converted " + PathText(source) + " to " + PathText(target));
    // The Lisp source's window gives way to the converted file's.
    if (ScriptWindow* window = FindSourceWindow(source)) {
        // Closes the source window's parent frame, which holds its tab, rather than the script
        // window itself.
        if (QWidget* frame = window->parentWidget()) frame->close();
    }
    // Opens the converted file through OpenSource; null if it cannot be read.
    return OpenSource(target);
}

}  // namespace wf::app
