#include "app/resources/GameDocument.h"

#include <algorithm>
#include <cctype>

#include "app/base/Prompter.h"
#include "app/base/Text.h"
#include "app/resources/GameIni.h"
#include "core/base/CaseFold.h"
#include "core/base/Log.h"
#include "core/resources/GameFiles.h"
#include "core/resources/GamePath.h"

namespace wf::app {

namespace {
bool IsMapFileName(const std::filesystem::path& path) {
    return wf::EqualsNoCase(path.filename().string(), "resource.map");
}
}  // namespace

GameDocument::GameDocument(wf::ResourceMap& map, Prompter& prompter, QObject* parent)
    : QObject(parent), map_(map), prompter_(prompter) {}

GameDocument::~GameDocument() {
    if (open_) {
        map_.RemoveListener(this);
        // Closing only forgets the folder; nothing is read, so there is nothing to report.
        (void)map_.SetFolder({});
    }
}

bool GameDocument::Open(const std::filesystem::path& mapPath) {
    if (!IsMapFileName(mapPath)) {
        prompter_.Warning("SCI game resources must be called resource.map");
        return false;
    }
    // File access keeps the case the user gave; only the file name is matched without case.
    std::filesystem::path folder = mapPath.parent_path();
    if (folder.empty()) folder = ".";
    survey_ = wf::SurveyGame(folder);
    if (!survey_.mapFound) {
        prompter_.Warning(
            Format("%s is not a game folder: it has no resource.map.", folder.string().c_str()));
        return false;
    }
    // A write a crash interrupted is finished (or undone) here, before anything is read.
    if (wf::Result r = map_.SetFolder(folder); !r) prompter_.Warning(r.Text());
    survey_ = wf::SurveyGame(folder);  // again: finishing an interrupted write changes files
    // One look at the map's layout for the whole game: an SCI1 map, or a file that is no
    // resource map at all, is refused and the game is not opened.
    std::unique_ptr<wf::ResourceEnumerator> probe;
    wf::Result layout = map_.Enumerate(probe, nullptr, wf::kAllTypesMask, true);
    probe.reset();
    if (layout && !survey_.notAGame.empty())
        layout = wf::Result::Fail(wf::kInvalidData, survey_.notAGame);
    if (!layout) {
        (void)map_.SetFolder({});
        prompter_.Warning(
            Format("%s was not opened.\n%s", folder.string().c_str(), layout.Text().c_str()));
        return false;
    }
    map_.AddListener(this);
    open_ = true;
    listable_ = true;
    LogMessage("Open game: %s", folder.string().c_str());
    emit mapReloaded();
    if (std::string damage = DamageText(survey_); !damage.empty()) prompter_.Warning(damage);
    return true;
}

std::string GameDocument::DamageText(const wf::GameSurvey& survey) {
    if (survey.damage.empty()) return {};
    std::string text = "The game opened incomplete:";
    for (const wf::PackageDamage& d : survey.damage) {
        std::string file = wf::PackageFileName(d.package);
        if (d.missing)
            text += Format("\n%s is missing; resource.map lists %d resource%s in it.", file.c_str(),
                           d.unreadable, d.unreadable == 1 ? "" : "s");
        else
            text += Format("\n%s is too short for %d of the resources resource.map lists in it.",
                           file.c_str(), d.unreadable);
    }
    text += Format("\n%d of %d resources cannot be listed; the lists show the other %d.",
                   survey.unlisted, survey.entries, survey.entries - survey.unlisted);
    return text;
}

QString GameDocument::Name() const {
    return QString::fromStdString(wf::GameTitleName(ReadGameIniValue(map_, "Name"), map_.Folder()));
}

void GameDocument::SetTitle(const QString& title) {
    title_ = title;
    emit titleChanged(title);
}

void GameDocument::Resurvey() {
    survey_ = wf::SurveyGame(map_.Folder());
}

void GameDocument::OnResourceAdded(const wf::ResourceBlob& blob) {
    Resurvey();
    emit resourceAdded(blob);
}
void GameDocument::OnResourceDeleted(const wf::ResourceBlob& blob) {
    Resurvey();
    emit resourceDeleted(blob);
}
void GameDocument::OnMapReloaded() {
    Resurvey();
    emit mapReloaded();
}
void GameDocument::OnTypeReloaded(wf::ResourceType type) {
    Resurvey();
    emit typeReloaded(type);
}

}  // namespace wf::app
