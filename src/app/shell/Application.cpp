/*
 * Runs the program's life. Start reads the command line and log file, loads settings, builds the
 * main window and opens a game; Shutdown writes the settings and recent list back. One game at a
 * time lives in the single ResourceMap member. OpenGame closes the other documents and the old
 * game before reading the new one, then starts the background browse build.
 */
#include "app/shell/Application.h"

#include <QDir>
#include <filesystem>
#include <system_error>

#include "app/base/Prompter.h"
#include "app/base/Text.h"
#include "app/resources/GameDocument.h"
#include "app/resources/GameIni.h"
#include "app/resources/ResourceFileCommands.h"
#include "app/script/BrowseInfo.h"
#include "app/script/ScriptCommands.h"
#include "app/shell/MainWindow.h"
#include "app/shell/QtSettingsStore.h"
#include "core/base/CommandLine.h"
#include "core/base/Log.h"
#include "core/resources/GamePath.h"
#include "core/resources/ResourceType.h"

namespace wf::app {

namespace {
Application* gInstance = nullptr;
constexpr int kRecentCount = 4;

// Arguments as core's command-line rules take them; the GNU spelling "--log" is taken as
// "-log".
std::vector<std::string> ToStd(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& s : list) out.push_back((s.startsWith("--") ? s.mid(1) : s).toStdString());
    return out;
}
}  // namespace

Application::Application(Prompter* prompter) {
    if (!prompter) {
        ownPrompter_ = std::make_unique<MessageBoxPrompter>();
        prompter = ownPrompter_.get();
    }
    // Every message goes through the reporting wrapper around the given or owned prompter.
    reporting_ = std::make_unique<ReportingPrompter>(*prompter);
    prompter_ = reporting_.get();
    browse_ = std::make_unique<BrowseInfo>();
    browse_->SetEnabled(settings_.browseInfo != 0);
    gInstance = this;
}

Application::~Application() {
    // Shutdown runs first, while the window and the game still exist; then the game document goes
    // before the window.
    if (started_) Shutdown();
    doc_.reset();
    mainWindow_.reset();
    browse_.reset();  // stops and joins the build before the map goes
    if (gInstance == this) gInstance = nullptr;
}

Application* Application::Instance() {
    return gInstance;
}

bool Application::Start(const QStringList& args, bool shiftHeld) {
    std::vector<std::string> argv = ToStd(args);
    // The log file opens before the first LogMessage, so that line lands in it.
    if (auto logFile = wf::LogFileFromArgs(argv)) {
        if (wf::Result r = wf::OpenLogFile(*logFile); !r)
            prompter_->Warning("Couldn't open log file.\n" + r.Text());
    }
    LogMessage("Initializing application .");

    store_ = std::make_unique<QtSettingsStore>();
    recent_ = store_->RecentGames();
    bool reopen = true;
    if (shiftHeld) {
        // Shift at start-up puts every stored setting back to its default.
        wf::LoadSettings(settings_, *store_, true);
        wf::SaveSettings(settings_, *store_);
        recent_.clear();
        store_->SetRecentGames(recent_);
        reopen = false;
    } else {
        wf::LoadSettings(settings_, *store_, false);
    }
    map_.SetSci01Compat(settings_.sci01Compat != 0);
    browse_->SetEnabled(settings_.browseInfo != 0);

    mainWindow_ = std::make_unique<MainWindow>(*this);
    // Only owned message boxes get the window as their parent; a prompter passed in is left as it
    // is.
    if (auto* boxes = dynamic_cast<MessageBoxPrompter*>(ownPrompter_.get()))
        boxes->SetParent(mainWindow_.get());
    reporting_->SetReport([this](const std::string& text) {
        // Guarded because the window is reset in the destructor; Shutdown also clears this
        // callback.
        if (mainWindow_) mainWindow_->Report(QString::fromStdString(text));
    });
    mainWindow_->show();
    started_ = true;

    if (const std::vector<std::string> plain = wf::PlainArgsFromArgs(argv); !plain.empty()) {
        OpenFromCommandLine(plain);
    } else if (reopen && settings_.autoLoadGame == 1 && !recent_.isEmpty() &&
               !recent_.front().isEmpty()) {
        OpenGame(recent_.front());
    }
    LogMessage("Application initialization complete.");
    return true;
}

void Application::OpenFromCommandLine(const std::vector<std::string>& plain) {
    const std::filesystem::path first = plain.front();
    std::error_code ec;
    // The error_code forms never throw; a failed check counts as not a regular file.
    if (wf::IsScriptSourcePath(first) && std::filesystem::is_regular_file(first, ec)) {
        // A script source opens the game it belongs to, then the script in its editor.
        const std::filesystem::path source = std::filesystem::absolute(first, ec);
        // The source is opened even when its game failed to open.
        OpenGame(QString::fromStdString(wf::GameFolderOfSource(source).string()));
        if (mainWindow_) mainWindow_->Scripts().OpenSource(source);
        return;
    }
    if (!OpenGame(QString::fromStdString(first.string()))) return;
    if (plain.size() > 1 && mainWindow_)
        mainWindow_->OpenResourceByName(QString::fromStdString(plain[1]));
}

void Application::Shutdown() {
    // Runs once: the flag makes a second call, such as the one from the destructor, do nothing.
    if (!started_) return;
    started_ = false;
    CloseGame();
    // Detached so messages after this no longer reach the window.
    reporting_->SetReport({});
    wf::SaveSettings(settings_, *store_);
    store_->SetRecentGames(recent_);
    store_->Settings().sync();
    LogMessage("Application exiting...");
    wf::CloseLogFile();
}

GameDocument* Application::OpenGame(const QString& path) {
    auto mapPath = wf::MapPathForOpen(path.toStdString());
    if (!mapPath) {
        // A path too long opens nothing and shows nothing, as the window has always done; the
        // log keeps why.
        LogMessage("%s", mapPath.result.Text().c_str());
        return nullptr;
    }
    // Another document refusing to close, e.g. a cancelled save question, cancels the open.
    if (mainWindow_ && !mainWindow_->CloseAllDocuments()) return nullptr;
    CloseGame();

    auto doc = std::make_unique<GameDocument>(map_, *prompter_);
    // A failed open leaves no game open, because the old one is already closed.
    if (!doc->Open(*mapPath)) return nullptr;
    doc_ = std::move(doc);

    // Set again for every game opened; only the value "1" turns the flag on.
    settings_.allowBraceSyntax = ReadGameIniValue(map_, "AutoTextResource") == "1" ? 1 : 0;
    std::string name = wf::GameTitleName(ReadGameIniValue(map_, "Name"), map_.Folder());
    doc_->SetTitle(QString::fromStdString(wf::ExplorerTitle(name)));
    // The list outlives the working folder: a relative path would name another place later.
    std::error_code ec;
    std::filesystem::path whole = std::filesystem::absolute(*mapPath, ec);
    // If the absolute path cannot be formed, the path as given is stored.
    if (ec) whole = *mapPath;
    AddRecentGame(QString::fromStdString(whole.lexically_normal().string()));
    if (mainWindow_) mainWindow_->ShowGame(*doc_);
    browse_->Start(map_, AllowBraceSyntax());
    emit gameChanged();
    return doc_.get();
}

void Application::CloseGame() {
    if (!doc_) return;
    if (mainWindow_) mainWindow_->HideGame();
    browse_->Reset();
    doc_.reset();
    emit gameChanged();
}

void Application::BrowseInfoChanged(bool wasOn) {
    const bool on = settings_.browseInfo != 0;
    browse_->SetEnabled(on);
    // Only a switch from off to on with a game open starts a build; turning it on twice starts
    // nothing more.
    if (on && !wasOn && doc_) browse_->Start(map_, AllowBraceSyntax());
}

void Application::AddRecentGame(const QString& path) {
    auto folder = wf::RecentFileFolder(path.toStdString());
    // A path that yields no folder is not recorded.
    if (!folder) return;
    QString entry = QString::fromStdString(*folder);
    recent_.removeAll(entry);
    // The entry moves to the front without duplicates, then the list is trimmed: [A,B,C,D] plus C
    // gives [C,A,B,D], and then plus E gives [E,C,A,B].
    recent_.prepend(entry);
    while (recent_.size() > kRecentCount) recent_.removeLast();
    // Before Start there is no store, so only the in-memory list changes.
    if (store_) store_->SetRecentGames(recent_);
    emit recentGamesChanged();
}

void Application::ReportFileError(wf::ResultCode rc, const QString& path, bool opening) {
    // Goes through the reporting prompter, so the error also reaches the Output pane.
    wf::app::ReportFileError(*prompter_, rc, path.toStdString(), opening);
}

}  // namespace wf::app
