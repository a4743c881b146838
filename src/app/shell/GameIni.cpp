/*
 * Gives the shell one set of game.ini reads and writes over a ResourceMap, each forwarding to the
 * map's Game() object only after HasGame() confirms a game is open. With no game, reads return an
 * empty string or language 1 and writes return wf::kFail without touching anything. Both branches
 * of WF_HAS_GAME_FOLDER define the same functions, so callers build either way.
 */
#include "shell/GameIni.h"

#include "resources/ResourceMap.h"

// The game folder operations come with core's resource layer; until a build has them, game.ini
// reads as empty and writes fail.
#if __has_include("resources/GameFolder.h")
#include "resources/GameFolder.h"
#define WF_HAS_GAME_FOLDER 1
#else
#define WF_HAS_GAME_FOLDER 0
#endif

namespace wf::app {

// Turns the compile-time flag into a runtime answer: true only when the forwarding definitions
// below were built.
bool GameIniAvailable() { return WF_HAS_GAME_FOLDER != 0; }

#if WF_HAS_GAME_FOLDER
std::string ReadGameIniValue(wf::ResourceMap& map, const std::string& key) {
    if (!map.HasGame()) return {};
    return map.Game().ReadGameValue(key);
}

wf::ResultCode WriteGameIniValue(wf::ResourceMap& map, const std::string& key,
                                 const std::string& value) {
    if (!map.HasGame()) return wf::kFail;
    return map.Game().WriteGameValue(key, value);
}

wf::ResultCode WriteResourceName(wf::ResourceMap& map, const wf::ResourceBlob& blob) {
    if (!map.HasGame()) return wf::kFail;
    return map.Game().SetResourceName(blob);
}

int ReadGameLanguage(wf::ResourceMap& map) {
    // Language 1 is the fallback when no game is open; GamePropertiesDialog stores 1 for Lisp, so
    // a closed game reads as Lisp syntax.
    return map.HasGame() ? static_cast<int>(map.Game().GameLanguage()) : 1;
}

wf::ResultCode WriteGameLanguage(wf::ResourceMap& map, int language) {
    if (!map.HasGame()) return wf::kFail;
    // The int is cast to wf::ScriptLanguage without a range check, so the caller must pass a value
    // that enum defines.
    return map.Game().SetGameLanguage(static_cast<wf::ScriptLanguage>(language));
}

wf::ResultCode RenameResourceIni(wf::ResourceMap& map, int type, int number,
                                 const std::string& name) {
    if (!map.HasGame()) return wf::kFail;
    return map.Game().RenameResource(type, number, name);
}
#else
int ReadGameLanguage(wf::ResourceMap&) { return 1; }
wf::ResultCode WriteGameLanguage(wf::ResourceMap&, int) { return wf::kFail; }
std::string ReadGameIniValue(wf::ResourceMap&, const std::string&) { return {}; }
wf::ResultCode WriteGameIniValue(wf::ResourceMap&, const std::string&, const std::string&) {
    return wf::kFail;
}
wf::ResultCode WriteResourceName(wf::ResourceMap&, const wf::ResourceBlob&) { return wf::kFail; }
wf::ResultCode RenameResourceIni(wf::ResourceMap&, int, int, const std::string&) {
    return wf::kFail;
}
#endif

}  // namespace wf::app
