#pragma once
// GameDocument: the document of the open game. It points the ResourceMap at the game
// folder, listens to the map's changes and relays them to the resource lists.

#include <QObject>
#include <QString>
#include <filesystem>

#include "core/resources/GameCheck.h"
#include "core/resources/ResourceMap.h"

namespace wf::app {

class Prompter;

/// The open game: the map's listener and the owner of the game's folder while it is open.
class GameDocument : public QObject, public wf::ResourceListener {
    Q_OBJECT
  public:
    GameDocument(wf::ResourceMap& map, Prompter& prompter, QObject* parent = nullptr);
    /// Closing the document closes the game: the map's folder is emptied.
    ~GameDocument() override;

    /// Opens the game whose resource.map path is given. Warns and fails when the path does
    /// not name a resource.map, the folder has none, or its map is no SCI0 resource map (an
    /// SCI1 map, an empty file, a file whose entries lead to no resource): it is not a game. A game
    /// that opens incomplete (a missing or cut package) opens with a warning saying what is wrong.
    bool Open(const std::filesystem::path& mapPath);
    /// What the last look over the map found (at opening and after every change).
    const wf::GameSurvey& Survey() const { return survey_; }
    /// The words for a damaged game ("resource.002 is missing ..."); empty for a whole one.
    static std::string DamageText(const wf::GameSurvey& survey);

    wf::ResourceMap& Map() { return map_; }
    Prompter& Prompts() { return prompter_; }
    /// False until a game was opened.
    bool Listable() const { return listable_; }

    /// The game's name: game.ini's Name, else the last component of the folder, lower-cased.
    QString Name() const;
    /// The window title, "Explorer (%s)".
    QString Title() const { return title_; }
    void SetTitle(const QString& title);

    void OnResourceAdded(const wf::ResourceBlob& blob) override;
    void OnResourceDeleted(const wf::ResourceBlob& blob) override;
    void OnMapReloaded() override;
    void OnTypeReloaded(wf::ResourceType type) override;

  signals:
    void resourceAdded(const wf::ResourceBlob& blob);
    void resourceDeleted(const wf::ResourceBlob& blob);
    void mapReloaded();
    void typeReloaded(wf::ResourceType type);
    void titleChanged(const QString& title);

  private:
    /// Looks over the map again after it changed, so the counts shown stay true.
    void Resurvey();

    wf::ResourceMap& map_;
    Prompter& prompter_;
    bool listable_ = false;
    bool open_ = false;
    QString title_;
    wf::GameSurvey survey_;
};

}  // namespace wf::app
