#pragma once
// PicResource: a pic (resource type 1) as its list of commands. Load reads the resource
// bytes into commands (16-colour and 256-colour forms, tolerant of damaged data so a broken
// pic can still be opened and repaired); Serialize writes the list back, choosing the
// compact encodings itself.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/base/ByteStream.h"
#include "core/base/Result.h"
#include "core/pic/PicCommand.h"
#include "core/resources/ResourceType.h"

namespace wf {

struct ResourceBlob;

/// The failure code of pic data that ends early or lacks a required operand.
inline constexpr ResultCode kPicUnexpectedData = kInvalidData;

/// The warning shown before saving a pic for which HasAllPalettes is false.
inline constexpr const char* kMissingPaletteWarning =
    "This pic is missing a Set Palette command for one or more of the four palettes.\n"
    "This may lead to unpredictable results when the game draws the pic.";

/// A pic: its commands in drawing order, and where it was loaded from.
class PicResource {
  public:
    std::vector<PicCommand> commands;
    int number = kNoNumber;  ///< resource number, kNoNumber when none
    int package = -1;        ///< package it was loaded from, -1 when none
    std::string name;
    bool is256Colour = false;  ///< set by Load when the bytes begin 0xFE 0x02

    /// Appends the commands read from pic bytes. Fails with kPicUnexpectedData when the data
    /// ends before the terminator or lacks a required operand; the commands read so far stay.
    Result Load(std::span<const std::uint8_t> bytes);
    /// Loads a resource blob's bytes and records its number, package and name.
    Result Load(const ResourceBlob& blob);
    /// Writes every command and the terminating 0xFF. Fails (and writes no terminator) when a
    /// command has no encoding (SetVisualByte, SetPriorityBars, Bitmap, SetFullPalette) or
    /// holds values the format cannot carry; the message names the command.
    Result Serialize(ByteStream& out) const;
    /// Replaces the list by that of a new pic: the four default palettes and all screens off.
    void InitNew();
    /// True when SetPalette commands cover all four palettes (checked before saving).
    bool HasAllPalettes() const;
};

/// The commands of a new pic (what InitNew puts in the list).
std::vector<PicCommand> NewPicCommands();

}  // namespace wf
