#include "app/resources/GameDocument.h"

#include <algorithm>
#include <cctype>

#include "app/base/Prompter.h"
#include "core/base/CaseFold.h"
#include "core/base/Log.h"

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
        map_.SetFolder({});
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
    // A write a crash interrupted is finished (or undone) here, before anything is read.
    if (wf::Result r = map_.SetFolder(folder); !r) prompter_.Warning(r.Text());
    map_.AddListener(this);
    open_ = true;
    LogMessage("Open game: %s", folder.string().c_str());
    // One look at the map's layout for the whole game: an SCI1 map is refused (core warns)
    // and no list shows anything.
    std::unique_ptr<wf::ResourceEnumerator> probe;
    listable_ = Succeeded(map_.Enumerate(probe, nullptr, wf::kAllTypesMask, true));
    emit mapReloaded();
    return true;
}

void GameDocument::SetTitle(const QString& title) {
    title_ = title;
    emit titleChanged(title);
}

void GameDocument::OnResourceAdded(const wf::ResourceBlob& blob) {
    emit resourceAdded(blob);
}
void GameDocument::OnResourceDeleted(const wf::ResourceBlob& blob) {
    emit resourceDeleted(blob);
}
void GameDocument::OnMapReloaded() {
    emit mapReloaded();
}
void GameDocument::OnTypeReloaded(wf::ResourceType type) {
    emit typeReloaded(type);
}

}  // namespace wf::app
