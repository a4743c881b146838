/*
 * Builds the command list of a new pic (a default SetPalette for each palette, then all three
 * screens disabled) and checks whether a list sets every palette.
 */
#include "core/pic/PicResource.h"

#include "core/pic/PicPalette.h"

namespace wf {

std::vector<PicCommand> NewPicCommands() {
    std::vector<PicCommand> list;
    for (int p = 0; p < kPicPaletteCount; ++p)
        list.push_back(PicCommand::MakeSetPalette(
            p, std::vector<std::uint8_t>(DefaultPicPalette.begin(), DefaultPicPalette.end())));
    list.push_back(PicCommand::MakeDisableVisual());
    list.push_back(PicCommand::MakeDisablePriority());
    list.push_back(PicCommand::MakeDisableControl());
    return list;
}

void PicResource::InitNew() {
    commands = NewPicCommands();
    is256Colour = false;
}

bool PicResource::HasAllPalettes() const {
    unsigned seen = 0;
    for (const PicCommand& c : commands)
        if (c.kind == PicCommandKind::SetPalette && c.palette < kPicPaletteCount)
            seen |= 1u << c.palette;
    // 0xF is one bit for each of palettes 0 to 3, so a repeated SetPalette only sets its bit again
    // and any missing palette leaves a bit clear.
    return seen == 0xF;
}

}  // namespace wf
