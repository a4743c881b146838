#pragma once
// The game.ini values the windows use, read and written through core's game folder. A write
// that fails says why in words, for the window to show.

#include <string>

#include "core/base/Result.h"
#include "core/resources/ResourceType.h"

namespace wf {
class ResourceMap;
struct ResourceBlob;
}  // namespace wf

namespace wf::app {

/// A value of game.ini's "Game" section (empty when missing or no game is open).
std::string ReadGameIniValue(wf::ResourceMap& map, const std::string& key);
/// Writes a value of game.ini's "Game" section.
wf::Result WriteGameIniValue(wf::ResourceMap& map, const std::string& key,
                             const std::string& value);
/// Renames a resource in game.ini (the name must already be valid).
wf::Result RenameResourceIni(wf::ResourceMap& map, wf::ResourceType type, int number,
                             const std::string& name);
/// The game's script language: 1 Lisp syntax, 2 C++ syntax.
int ReadGameLanguage(wf::ResourceMap& map);
/// Sets the game's script language (1 or 2).
wf::Result WriteGameLanguage(wf::ResourceMap& map, int language);

}  // namespace wf::app
