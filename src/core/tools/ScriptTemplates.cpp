/*
 * Builds the source text of new room scripts and new empty scripts, and reads the script list from
 * game.ini into a table of used numbers. ScriptNumberTable::FromGame is built first, and its names
 * feed DefaultUses. MakeNewRoom and MakeEmptyScript check a number against that table and return a
 * NewScript holding the path and text. SaveNewScript then writes the file and records any
 * non-default name. All text is built line by line through AddLine, so every line ends with
 * kScriptLineEnd.
 */
#include "core/tools/ScriptTemplates.h"

#include <cstdio>

#include "core/base/FileIo.h"
#include "core/resources/GameFolder.h"
#include "core/resources/ResourceName.h"
#include "core/resources/ResourceType.h"

namespace wf {
namespace {

constexpr const char* kScriptSection = "Script";
constexpr ResourceType kScriptType = ResourceType::Script;
// The scripts of the template's class library a room needs as a rule.
constexpr std::array<std::string_view, 8> kDefaultUses = {"Controls", "Cycle", "Door", "Feature",
                                                          "Game",     "Inv",   "Main", "Obj"};
// The separator has this many stars between two slashes, 80 characters in all before the line end.
constexpr int kSeparatorStars = 78;

// Everything of the room text after the picture line, one entry a line, tabs for levels.
constexpr std::array<std::string_view, 22> kRoomTail = {
    "\t\tnorth 0",
    "\t\teast 0",
    "\t\tsouth 0",
    "\t\twest 0",
    "\t)",
    "\t(method (init)",
    "\t\t(super:init())",
    "\t\t(self:setScript(RoomScript))",
    "\t\t",
    "\t\t(switch(gPreviousRoomNumber)",
    "\t\t\t(default",
    "\t\t\t\t(send gEgo:",
    "\t\t\t\t\tposn(150 130)",
    "\t\t\t\t\tloop(1)",
    "\t\t\t\t)",
    "\t\t\t)",
    "\t\t)",
    "\t\t",
    "\t\tSetUpEgo()",
    "\t\t(send gEgo:init())",
    "\t)",
    ")",
};

// The room's script, between two separators.
constexpr std::array<std::string_view, 22> kRoomScript = {
    "(instance RoomScript of Script",
    "\t(properties)",
    "",
    "\t(method (doit)",
    "\t\t(super:doit())",
    "\t\t// code executed each game cycle",
    "\t)",
    "",
    "\t(method (handleEvent pEvent)",
    "\t\t(super:handleEvent(pEvent))",
    "\t\t// handle Said's, etc...",
    "\t)",
    "",
    "\t(method (changeState newState)",
    "\t\t(= state newState)",
    "\t\t(switch (newState)",
    "\t\t\t(case 0",
    "\t\t\t\t// Handle state changes",
    "\t\t\t)",
    "\t\t)",
    "\t)",
    ")",
};

// The buffer holds 64 characters; every format used here, with a number of at most three digits,
// fits well within it.
std::string Format(const char* format, int number) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, number);
    return buffer;
}

void AddLine(std::string& text, std::string_view line) {
    text += line;
    text += kScriptLineEnd;
}

bool InRange(int number) {
    return number >= 0 && number <= kMaxScriptNumber;
}

// The number written after a script-list key's first character ("n012" gives 12), or -1.
int KeyNumber(std::string_view key) {
    // A key needs at least its first character and one more. The first character is skipped
    // whatever it is.
    if (key.size() < 2) return -1;
    int value = 0, digits = 0;
    // Reading stops at the first non-digit or after six digits, so "n1234567" gives 123456, and
    // "nA" gives -1.
    for (std::size_t i = 1; i < key.size() && key[i] >= '0' && key[i] <= '9' && digits < 6; ++i) {
        value = value * 10 + (key[i] - '0');
        ++digits;
    }
    return digits == 0 ? -1 : value;
}

Result CheckNumber(const ScriptNumberTable& table, int number) {
    // The range check comes first, so IsTaken never sees an out-of-range number here.
    if (!InRange(number)) {
        return Result::Fail(kInvalidArg, "Script numbers run from 0 to 999.");
    }
    if (table.IsTaken(number)) return Result::Fail(kInvalidArg, ScriptExistsMessage(number));
    return Result::Success();
}

}  // namespace

std::string ScriptSeparatorLine() {
    std::string line = "/" + std::string(kSeparatorStars, '*') + "/";
    line += kScriptLineEnd;
    return line;
}

std::string RoomScriptText(int room, int pic, const std::vector<std::string>& uses) {
    const std::string separator = ScriptSeparatorLine();
    std::string text = separator;
    AddLine(text, "(include \"sci.sh\")");
    AddLine(text, "(include \"game.sh\")");
    text += separator;
    AddLine(text, Format("(script %d)", room));
    text += separator;
    for (const auto& use : uses) AddLine(text, "(use \"" + use + "\")");
    text += separator;
    AddLine(text, Format("(instance public rm%03d of Rm", room));
    AddLine(text, "\t(properties");
    AddLine(text, pic == room ? "\t\tpicture scriptNumber" : Format("\t\tpicture %d", pic));
    for (std::string_view line : kRoomTail) AddLine(text, line);
    text += separator;
    for (std::string_view line : kRoomScript) AddLine(text, line);
    text += separator;
    return text;
}

std::string EmptyScriptText(int number) {
    std::string text = ScriptSeparatorLine();
    AddLine(text, Format("(script %d)", number));
    text += ScriptSeparatorLine();
    return text;
}

bool IsDefaultUse(std::string_view scriptName) {
    for (auto use : kDefaultUses) {
        if (EqualsNoCase(use, scriptName)) return true;
    }
    return false;
}

ScriptNumberTable ScriptNumberTable::FromGame(const GameFolder& game) {
    ScriptNumberTable table;
    // Ini() is dereferenced with no check, so the game must have a game.ini loaded.
    const auto entries = game.Ini()->Entries(kScriptSection);
    // The section is read the way a Windows profile section is: key=value lines with a
    // terminator each; one that does not fit the buffer counts as unreadable.
    std::size_t length = 0;
    // Each entry counts as key, "=", value and a terminator. Key "n000" with value "Main" counts
    // 10, and the 2 added next covers the section's ending.
    for (const auto& [key, value] : entries) length += key.size() + 1 + value.size() + 1;
    if (length + 2 > kScriptListSectionLimit) return table;
    // Keys with no number, or with a number above 999, mark nothing taken, but their values still
    // join names.
    for (const auto& [key, value] : entries) {
        const int number = KeyNumber(key);
        // A number listed twice is simply marked again; the table keeps no count.
        if (InRange(number)) table.taken[number] = true;
        table.names.push_back(value);
    }
    return table;
}

bool ScriptNumberTable::IsTaken(int number) const {
    return InRange(number) && taken[number];
}

int ScriptNumberTable::LowestFree() const {
    for (int n = 0; n <= kMaxScriptNumber; ++n) {
        if (!taken[n]) return n;
    }
    // Returning 0 when the table is full gives a suggestion that CheckNumber will then refuse as
    // taken.
    return 0;
}

int ScriptNumberTable::HighestFree() const {
    for (int n = kMaxScriptNumber; n >= 0; --n) {
        if (!taken[n]) return n;
    }
    return 0;
}

std::vector<std::string> ScriptNumberTable::DefaultUses() const {
    std::vector<std::string> uses;
    for (const auto& name : names) {
        // Because only listed names are matched against kDefaultUses, a game whose list lacks
        // "Main" gets no Main use.
        if (IsDefaultUse(name)) uses.push_back(name);
    }
    return uses;
}

std::string ScriptExistsMessage(int number) {
    return Format("Script %03d already exists.  Please use another number.", number);
}

Valued<NewScript> MakeNewRoom(const GameFolder& game, const ScriptNumberTable& table, int room,
                              int pic, const std::vector<std::string>& uses) {
    // The room's number is checked, but the pic's number is only range-checked, since a pic can
    // share its room's number or be shared.
    if (Result r = CheckNumber(table, room); !r) return {r};
    if (pic < 0 || pic > kMaxScriptNumber) {
        return {Result::Fail(kInvalidArg, "Picture numbers run from 0 to 999.")};
    }
    NewScript script;
    script.number = room;
    // The name always comes from the number, for example room 5 gives "rm005".
    script.name = Format("rm%03d", room);
    script.path = game.ScriptSourcePath(script.name);
    // An empty source path from the game folder is read as no game being open.
    if (script.path.empty()) return {Result::Fail(kInvalidArg, "No game is open.")};
    script.text = RoomScriptText(room, pic, uses);
    // Setting picture marks this NewScript as a room; MakeEmptyScript leaves it at -1.
    script.picture = pic;
    return {Result::Success(), std::move(script)};
}

Valued<NewScript> MakeEmptyScript(const GameFolder& game, const ScriptNumberTable& table,
                                  int number, std::string_view name) {
    if (Result r = CheckNumber(table, number); !r) return {r};
    if (name.empty()) return {Result::Fail(kInvalidArg, "Please enter a script name.")};
    NewScript script;
    script.number = number;
    // The name is cut to 99 characters before it is checked, so the checks apply to the name that
    // will be saved.
    script.name = std::string(name.substr(0, kMaxNewScriptNameLength));
    if (game.Folder().empty()) return {Result::Fail(kInvalidArg, "No game is open.")};
    script.path = game.ScriptSourcePath(script.name);
    // Both the path and the resource-name rules must accept the cut name.
    if (script.path.empty() || !IsValidResourceName(script.name)) {
        return {
            Result::Fail(kInvalidArg, "\"" + script.name + "\" cannot be a script's file name.")};
    }
    script.text = EmptyScriptText(number);
    return {Result::Success(), std::move(script)};
}

Result SaveNewScript(GameFolder& game, const NewScript& script) {
    std::error_code ec;
    // An existing file is refused before anything is written, so SaveNewScript never overwrites a
    // source.
    if (std::filesystem::exists(script.path, ec)) {
        return Result::Fail(kAccessDenied,
                            script.path.string() + " already exists; it was left as it is.");
    }
    std::filesystem::create_directories(script.path.parent_path(), ec);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(script.text.data());
    // The source is written before game.ini. If the name cannot be recorded afterwards, the
    // written file stays on disk.
    if (Result written = WriteFileAtomic(script.path, {bytes, script.text.size()}); !written) {
        return Result::Fail(written.code,
                            "Unable to write " + script.path.string() + ": " + written.Text());
    }
    // A name equal to the default, ignoring case, for example "n012" for script 12, needs no entry
    // in the list.
    if (!script.name.empty() && !EqualsNoCase(script.name, DefaultResourceName(script.number))) {
        if (Result r = game.RenameResource(kScriptType, script.number, script.name); !r) {
            return Result::Fail(r.code,
                                "Couldn't write the name of the script to game.ini\n" + r.Text());
        }
    }
    return Result::Success();
}

}  // namespace wf
