#pragma once
// Entry points and argument synopses of the commands listed in CliCommands.cpp.

#include "cli/CliCommand.h"

namespace wf::cli {

int RunVersion(CliContext& ctx);
inline constexpr const char* kPicUsage =
    "GAME NUMBER (--commands | --png FILE [--screen visual|priority|control] [--upto N] "
    "[--scale K] | --serialize FILE)";
/// Lists a pic's commands, renders one of its screens as PNG, or writes its commands back.
int RunPic(CliContext& ctx);

inline constexpr const char* kListUsage = "GAME [TYPE...]";
int RunList(CliContext& ctx);
inline constexpr const char* kDumpUsage = "GAME TYPE NUMBER [-o FILE]";
int RunDump(CliContext& ctx);
inline constexpr const char* kExportUsage = "GAME TYPE NUMBER [-o FILE_OR_FOLDER]";
int RunExport(CliContext& ctx);
inline constexpr const char* kImportUsage = "GAME FILE [--number N] [--package P]";
int RunImport(CliContext& ctx);
inline constexpr const char* kDeleteUsage = "GAME TYPE NUMBER [--package P]";
int RunDelete(CliContext& ctx);
inline constexpr const char* kRebuildUsage = "GAME";
int RunRebuild(CliContext& ctx);
inline constexpr const char* kRenameUsage = "GAME TYPE NUMBER NAME";
int RunRename(CliContext& ctx);
inline constexpr const char* kEncodeBmpUsage = "RESOURCE_FILE -o OUT.bmp";
/// Hides a resource file (type.NNN) in the pixels of a bitmap.
int RunEncodeBmp(CliContext& ctx);

inline constexpr const char* kDecodeBmpUsage = "BMP -o RESOURCE_FILE";
/// Takes the resource hidden in a bitmap back out as a resource file.
int RunDecodeBmp(CliContext& ctx);
int RunPicFromImage(CliContext& ctx);

inline constexpr const char* kTextUsage = "GAME NUMBER [--serialize FILE]";
/// Prints the strings of a text resource, numbered; can write it back as a resource file.
int RunText(CliContext& ctx);
inline constexpr const char* kVocabUsage = "GAME [--lookup WORD] [--serialize FILE]";
/// Prints the parser vocabulary or looks one word up; can write it back as a resource file.
int RunVocab(CliContext& ctx);

/// Arguments of the view command: those of every raster command, or a loop's images in or out.
inline constexpr const char* kViewUsage =
    "GAME NUMBER [--info] [--png FILE [--scale N]] [--serialize FILE]\n"
    "       GAME NUMBER --import-loop LOOP [--dither] IMAGE...\n"
    "       GAME NUMBER --export-loop LOOP FOLDER";
/// A view's loops and cels as text, a PNG sheet, or a resource file; a loop replaced by images
/// (one cel each, the view made or the loop appended when needed) or written as PNG frames.
int RunView(CliContext& ctx);
/// A font's characters as text, a PNG sheet, or a resource file.
int RunFont(CliContext& ctx);
/// A cursor as text, a PNG, or a resource file.
int RunCursor(CliContext& ctx);

inline constexpr const char* kParseUsage = "FILE [--as lisp|cpp] [--braces]";
/// Parses a script source (.sc, .sh, .scp) and writes its syntax tree back as source.
int RunParse(CliContext& ctx);
inline constexpr const char* kConvertUsage = "FILE [-o OUT] [--braces]";
/// Converts a Lisp-syntax script to the C++ syntax.
int RunConvert(CliContext& ctx);
inline constexpr const char* kScriptUsage = "GAME NUMBER (--summary | --disasm)";
/// Prints a script's summary or its whole-script disassembly.
int RunScript(CliContext& ctx);
inline constexpr const char* kTablesUsage = "GAME [--selectors | --kernels | --classes]";
/// Prints the selector, kernel and class tables, one entry a line.
int RunTables(CliContext& ctx);
inline constexpr const char* kScoUsage = "FILE";
/// Prints the dump of an object file (.sco).
int RunSco(CliContext& ctx);
inline constexpr const char* kCompileUsage = "GAME (--all | SCRIPT_TITLE...)";
/// Compiles scripts from the game's src folder (named, or every one of game.ini).
int RunCompile(CliContext& ctx);

inline constexpr const char* kDecompileUsage =
    "GAME (NUMBER | --all [--force]) [--syntax lisp|cpp]";
/// Prints one script's decompiled source, or writes every script's source into the game.
int RunDecompile(CliContext& ctx);

inline constexpr const char* kNewGameUsage = "FOLDER [--name NAME]";
/// Copies the template game into a new folder and names it.
int RunNewGame(CliContext& ctx);
inline constexpr const char* kNewRoomUsage = "GAME NUMBER [--pic N] [--uses TITLE,...]";
/// Writes a new room script, lists it in game.ini and adds an empty pic when its picture is
/// missing.
int RunNewRoom(CliContext& ctx);
inline constexpr const char* kNewScriptUsage = "GAME NUMBER NAME";
/// Writes a new empty script and lists it in game.ini.
int RunNewScript(CliContext& ctx);

inline constexpr const char* kClassesUsage = "GAME [--tree] [--braces]";
/// Prints the game's classes (class, superclass, script, own properties and methods) or their
/// tree.
int RunClasses(CliContext& ctx);
inline constexpr const char* kSymbolUsage = "FILE LINE COLUMN [--game GAME] [--braces]";
/// Prints what the word at a place of a script is, and where it is defined.
int RunSymbol(CliContext& ctx);
inline constexpr const char* kRoomsUsage = "GAME [--braces]";
/// Prints the room explorer's layout, one tab-separated line per room: number, picture (-1
/// when it has none), north, east, south and west exits (0 for none), group, cell x and y.
int RunRooms(CliContext& ctx);

}  // namespace wf::cli
