/*
 * Defines the tool's fixed command table and the accessor that exposes it. Each entry is a
 * CliCommand aggregate of name, usage synopsis, one-line summary and run function. The array's
 * type and length are deduced from the initializers, so adding a command here takes only one more
 * entry. The table is constexpr, built at compile time and never changed at run time. Most usage
 * texts come from constants in the command headers; pic-from-image spells its synopsis out in
 * place, font and cursor share kRasterUsage, and version takes no arguments, so its usage is
 * empty.
 */
#include <array>

#include "cli/commands/Commands.h"
#include "cli/commands/RasterCommand.h"

namespace wf::cli {
namespace {
// Every command of the tool, in the order --help lists them.
constexpr std::array kCommands = {
    CliCommand{"version", "", "print the tool's version", RunVersion},
    CliCommand{"list", kListUsage,
               "list every map entry of the game (of the given types), one line each", RunList},
    CliCommand{"dump", kDumpUsage, "write the unpacked bytes of a resource", RunDump},
    CliCommand{"export", kExportUsage, "write a resource as a resource file (type.NNN)", RunExport},
    CliCommand{"import", kImportUsage, "save a resource file into the game", RunImport},
    CliCommand{"delete", kDeleteUsage, "delete the current copy of a resource", RunDelete},
    CliCommand{"rebuild", kRebuildUsage,
               "rebuild the resources into package 1, dropping old copies", RunRebuild},
    CliCommand{"rename", kRenameUsage, "set a resource's name in game.ini", RunRename},
    CliCommand{"encode-bmp", kEncodeBmpUsage, "hide a resource file in an 8-bit bitmap",
               RunEncodeBmp},
    CliCommand{"decode-bmp", kDecodeBmpUsage, "take the resource hidden in a bitmap out as a file",
               RunDecodeBmp},
    CliCommand{"pic", kPicUsage,
               "list a pic's commands, render a screen as PNG, or write the pic back", RunPic},
    CliCommand{"pic-from-image",
               "IMAGE -o FILE [--brightness 0..100] [--contrast 0..100] [--saturation 0..100] "
               "[--palette half-tone|solid|smooth|palette0] [--colours 1..40] "
               "[--matching rgb|hsl|special|weighted|mix] [--no-scale] [--ignore-white-edges] "
               "[--pic PIC_FILE] [--preview PNG]",
               "convert an image (PNG, JPEG, BMP, GIF) into a pic resource file", RunPicFromImage},
    CliCommand{"text", kTextUsage, "print the strings of a text resource, one per line, numbered",
               RunText},
    CliCommand{"vocab", kVocabUsage,
               "print every parser word with its group and classes, or look one word up", RunVocab},
    CliCommand{"view", kViewUsage,
               "describe a view, draw its loops and cels, write it back, or bring a loop's "
               "images in or out",
               RunView},
    CliCommand{"font", kRasterUsage, "describe a font, draw its characters, or write it back",
               RunFont},
    CliCommand{"cursor", kRasterUsage, "describe a cursor, draw it, or write it back", RunCursor},
    CliCommand{"parse", kParseUsage, "parse a script source and write its syntax tree as source",
               RunParse},
    CliCommand{"convert", kConvertUsage, "convert a Lisp-syntax script to the C++ syntax",
               RunConvert},
    CliCommand{"script", kScriptUsage, "print a script's summary or its whole disassembly",
               RunScript},
    CliCommand{"tables", kTablesUsage, "print the selector, kernel and class tables", RunTables},
    CliCommand{"sco", kScoUsage, "print the contents of an object file (.sco)", RunSco},
    CliCommand{"new-game", kNewGameUsage, "create a new game from the template game", RunNewGame},
    CliCommand{"new-room", kNewRoomUsage, "start a new room script and list it in game.ini",
               RunNewRoom},
    CliCommand{"new-script", kNewScriptUsage, "start a new empty script and list it in game.ini",
               RunNewScript},
    CliCommand{"compile", kCompileUsage,
               "compile scripts from the game's src folder into script resources and object files",
               RunCompile},
    CliCommand{"classes", kClassesUsage,
               "print the game's classes with their superclass, script, properties and methods",
               RunClasses},
    CliCommand{"symbol", kSymbolUsage,
               "tell what the word at a line and column of a script is and where it is defined",
               RunSymbol},
    CliCommand{"rooms", kRoomsUsage,
               "print the room explorer's map: each room's picture, exits, group and grid cell",
               RunRooms},
    CliCommand{"decompile", kDecompileUsage,
               "print a script as source, or write every script's source into the game",
               RunDecompile},
};
}  // namespace

std::span<const CliCommand> CliCommands() {
    return kCommands;
}

}  // namespace wf::cli
