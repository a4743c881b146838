#pragma once
// The command-list clipboard format "SCIPicCommands-V1": one 20-byte record per command (the
// kind as a 32-bit number, then 16 bytes of fields), a SetPalette record followed by its 40
// colour bytes. The kinds whose payload the format does not define (SetPriorityBars, Bitmap,
// SetFullPalette) are left out when copying.

#include <cstdint>
#include <span>
#include <vector>

#include "core/pic/PicCommand.h"

namespace wf {

/// The name the clipboard format is registered under.
inline constexpr const char* kPicClipboardFormat = "SCIPicCommands-V1";
/// Size of one record.
inline constexpr std::size_t kPicClipboardRecordSize = 20;

/// The clipboard bytes of a list of commands.
std::vector<std::uint8_t> EncodePicClipboard(std::span<const PicCommand> commands);

/// The commands of clipboard bytes. Reading stops at the first incomplete record; records of
/// unknown kinds or with values out of range are skipped.
std::vector<PicCommand> DecodePicClipboard(std::span<const std::uint8_t> bytes);

}  // namespace wf
