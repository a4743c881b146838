#pragma once
// Application: the application object. It starts the system up (command line, log, user
// settings, main window), opens games, keeps the recent-game list, and writes the settings
// back at shutdown.

#include <QObject>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "core/base/AppSettings.h"
#include "core/base/ResultCode.h"
#include "core/resources/ResourceMap.h"

namespace wf::app {

class MainWindow;
class GameDocument;
class Prompter;
class ReportingPrompter;
class QtSettingsStore;
class BrowseInfo;

/// The single application object.
class Application : public QObject {
    Q_OBJECT
  public:
    /// With no prompter the application shows message boxes.
    explicit Application(Prompter* prompter = nullptr);
    ~Application() override;
    /// The running application object.
    static Application* Instance();

    /// Starts up with the program's arguments (without the program name). `shiftHeld` resets
    /// the stored settings to their defaults and skips reopening the last game.
    bool Start(const QStringList& args, bool shiftHeld);
    /// Writes the settings back and closes the log.
    void Shutdown();

    /// Opens a game folder or a path naming its resource.map; null when nothing was opened.
    GameDocument* OpenGame(const QString& path);
    /// Closes the open game, if any, without asking (see MainWindow::OnCloseGame).
    void CloseGame();
    /// The open game's document (null when no game is open).
    GameDocument* Game() { return doc_.get(); }

    /// Shows "%s: There was an error %s this file: %x".
    void ReportFileError(wf::ResultCode rc, const QString& path, bool opening);

    wf::ResourceMap& Map() { return map_; }
    Prompter& Prompts() { return *prompter_; }
    wf::AppSettings& Settings() { return settings_; }
    /// The AllowBraceSyntax flag (the open game's AutoTextResource while a game is open).
    bool AllowBraceSyntax() const { return settings_.allowBraceSyntax != 0; }
    void SetAllowBraceSyntax(bool on) { settings_.allowBraceSyntax = on ? 1 : 0; }
    MainWindow* Window() { return mainWindow_.get(); }
    /// The class browser (built in the background while "Enable browse info" is on).
    BrowseInfo& Browse() { return *browse_; }
    /// Applies a change of "Enable browse info": off empties the browser, on builds the open
    /// game when it was off before.
    void BrowseInfoChanged(bool wasOn);
    /// The recent-game folders, newest first.
    const QStringList& RecentGames() const { return recent_; }

  signals:
    void recentGamesChanged();
    void gameChanged();

  private:
    void AddRecentGame(const QString& path);
    /// The command line's plain arguments: a script source (its game and its editor), or a
    /// game and a resource of it to open ("pic.001").
    void OpenFromCommandLine(const std::vector<std::string>& plain);

    std::unique_ptr<Prompter> ownPrompter_;
    std::unique_ptr<ReportingPrompter> reporting_;  // also writes into the Output pane
    Prompter* prompter_;
    wf::ResourceMap map_;
    wf::AppSettings settings_;
    std::unique_ptr<QtSettingsStore> store_;
    QStringList recent_;
    std::unique_ptr<BrowseInfo> browse_;
    std::unique_ptr<GameDocument> doc_;
    std::unique_ptr<MainWindow> mainWindow_;
    bool started_ = false;
};

}  // namespace wf::app
