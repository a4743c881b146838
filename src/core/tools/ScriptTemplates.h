#pragma once
// Script templates: the fixed texts a new room and a new empty script start from, the table of
// script numbers a game already uses, and the step that records a new script in game.ini and
// writes its source.
//
// The texts are Lisp syntax, end every line with a carriage return and line feed and indent
// with tabs, like all script text the system generates. A new room uses the scripts of the
// template game's class library by default and compiles against it as written.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Result.h"

namespace wf {

class GameFolder;

/// Script numbers run from 0 to this.
inline constexpr int kMaxScriptNumber = 999;
/// Longest name a new empty script is given; longer names are cut.
inline constexpr std::size_t kMaxNewScriptNameLength = 99;
/// The line end of generated script text.
inline constexpr std::string_view kScriptLineEnd = "\r\n";

/// The separator line of generated scripts, "/" 78 "*" "/", with its line end.
std::string ScriptSeparatorLine();

/// The text of a new room script for room `room` drawing picture `pic` that uses the scripts
/// named in `uses`, in that order.
std::string RoomScriptText(int room, int pic, const std::vector<std::string>& uses);

/// The text of a new empty script: the separator, "(script N)", the separator.
std::string EmptyScriptText(int number);

/// True for the scripts a new room uses unless told otherwise (case ignored).
bool IsDefaultUse(std::string_view scriptName);

/// The script numbers and names a game's game.ini lists, as the new-script dialogs see them.
struct ScriptNumberTable {
    std::array<bool, kMaxScriptNumber + 1> taken{};
    /// Every script name of the list, in section order.
    std::vector<std::string> names;

    /// Reads the "Script" section of the game's game.ini. A section too long to read whole
    /// gives a table with no number taken and no names.
    static ScriptNumberTable FromGame(const GameFolder& game);

    bool IsTaken(int number) const;
    /// The lowest free number (0 when every number is taken): the new room's suggestion.
    int LowestFree() const;
    /// The highest free number (0 when every number is taken): the new script's suggestion.
    int HighestFree() const;
    /// The names a new room uses by default, in list order.
    std::vector<std::string> DefaultUses() const;
};

/// A new script ready to be written: its number, name, source path and text.
struct NewScript {
    int number = 0;
    std::string name;
    std::filesystem::path path;
    std::string text;
    int picture = -1;  ///< the pic a new room draws; -1 for a script that is not a room
};

/// The text shown when a number is already in the game's script list.
std::string ScriptExistsMessage(int number);

/// A new room script `rm%03d` for `room`, drawing `pic`, using `uses`. Fails when the number is
/// out of range or already listed, or no game is open.
Valued<NewScript> MakeNewRoom(const GameFolder& game, const ScriptNumberTable& table, int room,
                              int pic, const std::vector<std::string>& uses);

/// A new empty script with a number and a name (cut to kMaxNewScriptNameLength characters).
/// Fails when the number is out of range or listed, or the name is empty or not a file name.
Valued<NewScript> MakeEmptyScript(const GameFolder& game, const ScriptNumberTable& table,
                                  int number, std::string_view name);

/// Writes a new script's source and records its name in game.ini's script list (unless the
/// name is its default "n%03d"). Never replaces a source file that is already there.
Result SaveNewScript(GameFolder& game, const NewScript& script);

}  // namespace wf
