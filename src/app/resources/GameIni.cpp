/*
 * Reads and writes game.ini through core's game folder on behalf of the windows. Each function
 * first checks that the map holds a game: reads then give an empty string or language 1, and
 * writes fail with "No game is open.". A write's result code becomes a Result whose words begin
 * "Unable to write game.ini:", ready for a window to show.
 */
#include "app/resources/GameIni.h"

#include "core/resources/GameFolder.h"
#include "core/resources/ResourceMap.h"

namespace wf::app {

namespace {
wf::Result NoGame() {
    return wf::Result::Fail(wf::kFail, "No game is open.");
}

// The outcome of a write of game.ini, in words.
wf::Result IniWritten(wf::ResultCode rc) {
    // Success carries no words; only a failure gets the prefixed message built from the code.
    if (wf::Succeeded(rc)) return wf::Result::Success();
    return wf::Result::Fail(rc, "Unable to write game.ini: " + wf::ResultMessage(rc));
}
}  // namespace

std::string ReadGameIniValue(wf::ResourceMap& map, const std::string& key) {
    if (!map.HasGame()) return {};
    return map.Game().ReadGameValue(key);
}

wf::Result WriteGameIniValue(wf::ResourceMap& map, const std::string& key,
                             const std::string& value) {
    if (!map.HasGame()) return NoGame();
    return IniWritten(map.Game().WriteGameValue(key, value));
}

int ReadGameLanguage(wf::ResourceMap& map) {
    // With no game open the language reads as 1, the first of the two values the header lists.
    return map.HasGame() ? static_cast<int>(map.Game().GameLanguage()) : 1;
}

// The int goes straight to ScriptLanguage through a cast; the only check here is that a game is
// open.
wf::Result WriteGameLanguage(wf::ResourceMap& map, int language) {
    if (!map.HasGame()) return NoGame();
    return IniWritten(map.Game().SetGameLanguage(static_cast<wf::ScriptLanguage>(language)));
}

wf::Result RenameResourceIni(wf::ResourceMap& map, wf::ResourceType type, int number,
                             const std::string& name) {
    if (!map.HasGame()) return NoGame();
    return IniWritten(map.Game().RenameResource(type, number, name));
}

}  // namespace wf::app
