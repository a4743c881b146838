/*
 * Tests the pic editing model: inserting, deleting, cropping, toggling commands, palette edits,
 * clipboard records, floating paste with its transform, and the render cache behind Screens,
 * StateAt and LastChangeAt. Each test builds its own model from a command list. Recorder collects
 * the change hints the model sends to its listeners. Fills builds pictures whose commands differ,
 * so comparing command vectors shows exactly which ones survive an edit. A second Undo in a row
 * acts as redo.
 */
#include <gtest/gtest.h>

#include "core/pic/PicClipboard.h"
#include "core/pic/PicEditModel.h"

namespace wf {
namespace {

using C = PicCommand;

struct Recorder : PicEditListener {
    // Hints are kept in arrival order, so a test can compare the whole sequence of notifications
    // at once.
    std::vector<std::uint32_t> hints;
    void OnPicChanged(std::uint32_t h) override { hints.push_back(h); }
};

// A pic of n distinct fills (command i is a fill at (i, i)), position at the end.
PicResource Fills(int n) {
    PicResource pic;
    for (int i = 0; i < n; ++i) pic.commands.push_back(C::MakeFill(i, i));
    return pic;
}

TEST(PicEditModel, InsertAndToggleUndo) {
    PicEditModel m(Fills(10));
    Recorder r;
    m.AddListener(&r);
    m.SetPosition(3);
    const C line = C::MakeLine(1, 2, 3, 4);
    ASSERT_EQ(m.InsertAtCursor(std::span(&line, 1)).code, kOk);
    EXPECT_EQ(m.Position(), 4u);
    EXPECT_EQ(m.Commands()[3], line);
    EXPECT_TRUE(m.CanUndo());
    ASSERT_EQ(m.Undo().code, kOk);
    EXPECT_EQ(m.Position(), 3u);
    EXPECT_EQ(m.Commands().size(), 10u);
    ASSERT_EQ(m.Undo().code, kOk);  // a second undo redoes
    EXPECT_EQ(m.Position(), 4u);
    EXPECT_EQ(m.Commands()[3], line);
    // The listener is added before SetPosition, so the first hint comes from SetPosition and the
    // other three from the insert, the undo and the redo.
    EXPECT_EQ(r.hints, (std::vector<std::uint32_t>{4, 6, 6, 6}));

    // After the redo the model holds 11 commands: -2 and 12 are rejected, while -1 appends at the
    // end and moves the position to the new end, 12.
    EXPECT_EQ(m.Insert(-2, std::span(&line, 1)).code, kInvalidArg);
    EXPECT_EQ(m.Insert(12, std::span(&line, 1)).code, kInvalidArg);
    EXPECT_EQ(m.Insert(-1, std::span(&line, 1)).code, kOk);
    EXPECT_EQ(m.Position(), 12u);
}

TEST(PicEditModel, DeleteRangeMovesThePosition) {
    struct Case {
        std::size_t position;
        int first, last;
        std::size_t expectedPosition;
        std::uint32_t hint;
    };
    // Position 10 with 5..7 deleted shifts back by three to 7. Position 6 inside 5..7 lands on 5,
    // the first deleted index. Position 6 before 8..9 stays put and sends a different hint. A last
    // of -1 runs to the end, so 9..-1 removes only command 9 and the position becomes 9.
    for (const Case& c :
         {Case{10, 5, 7, 7, 6}, Case{6, 5, 7, 5, 6}, Case{6, 8, 9, 6, 2}, Case{10, 9, -1, 9, 6}}) {
        PicEditModel m(Fills(10));
        m.SetPosition(c.position);
        Recorder r;
        m.AddListener(&r);
        ASSERT_EQ(m.DeleteRange(c.first, c.last).code, kOk);
        EXPECT_EQ(m.Position(), c.expectedPosition) << c.first;
        EXPECT_EQ(r.hints, std::vector<std::uint32_t>{c.hint}) << c.first;
    }
    PicEditModel m(Fills(3));
    // On three commands, a first index past the end, a negative first below -1, and first greater
    // than last are all rejected, and the list stays whole.
    EXPECT_EQ(m.DeleteRange(3, 3).code, kInvalidArg);
    EXPECT_EQ(m.DeleteRange(-2, 1).code, kInvalidArg);
    EXPECT_EQ(m.DeleteRange(2, 1).code, kInvalidArg);
    EXPECT_EQ(m.Commands().size(), 3u);
}

TEST(PicEditModel, DeletingTheLastCommandOfALoadedPicUpdatesThePicture) {
    PicResource pic;
    pic.commands = {C::MakeSetVisual(0, 0), C::MakeLine(0, 0, 10, 0)};
    PicEditModel m(pic);
    EXPECT_EQ(m.Screens()->visual[5], 0);
    // -1, -1 names the last command. Removing the line redraws the screens, so pixel 5 goes from
    // the line's colour 0 back to 15.
    ASSERT_EQ(m.DeleteRange(-1, -1).code, kOk);
    EXPECT_EQ(m.Screens()->visual[5], 15);
}

TEST(PicEditModel, ToggleRemovesTheOppositeCommand) {
    PicResource pic;
    pic.commands = {C::MakeFill(0, 0), C::MakeDisableVisual()};
    PicEditModel m(pic);
    // SetVisual cancels the existing DisableVisual instead of being added. SetPriority and
    // DisableControl have no opposite in the list, so both are appended, giving three commands.
    ASSERT_EQ(m.InsertWithToggle(C::MakeSetVisual(0, 3)).code, kOk);
    EXPECT_EQ(m.Commands(), std::vector<PicCommand>{C::MakeFill(0, 0)});
    ASSERT_EQ(m.InsertWithToggle(C::MakeSetPriority(3)).code, kOk);
    ASSERT_EQ(m.InsertWithToggle(C::MakeDisableControl()).code, kOk);
    EXPECT_EQ(m.Commands().size(), 3u);
}

TEST(PicEditModel, DeleteCommandsRemovesExactlyTheChosenCommands) {
    PicEditModel m(Fills(8));
    // Indices may be unsorted and repeated: the duplicate 1 counts once, so exactly commands 1, 2
    // and 5 go.
    const int chosen[] = {5, 1, 2, 1};
    ASSERT_EQ(m.DeleteCommands(chosen).code, kOk);
    std::vector<PicCommand> expected;
    for (int i : {0, 3, 4, 6, 7}) expected.push_back(C::MakeFill(i, i));
    EXPECT_EQ(m.Commands(), expected);
    const int outside[] = {9};
    EXPECT_EQ(m.DeleteCommands(outside).code, kInvalidArg);
}

TEST(PicEditModel, CropKeepsWhatLiesBeforeTheCursorItem) {
    PicEditModel m(Fills(6));
    m.SetPosition(3);
    // At position 3 only indices 0 and 1 remain. At position 0 nothing remains, and cropping an
    // empty list is rejected.
    ASSERT_EQ(m.Crop().code, kOk);
    EXPECT_EQ(m.Commands().size(), 2u);
    m.SetPosition(0);
    ASSERT_EQ(m.Crop().code, kOk);
    EXPECT_TRUE(m.Commands().empty());
    EXPECT_EQ(m.Crop().code, kInvalidArg);
}

TEST(PicEditModel, PaletteChanges) {
    PicEditModel m(Fills(2));
    PicPalettes before{}, after{};
    after[2][5] = 0x12;
    after[3][0] = 0x34;
    // With false, each changed entry becomes its own SetPaletteEntry command, one per difference,
    // and one Undo removes them all.
    ASSERT_TRUE(m.ApplyPaletteChanges(before, after, false));
    EXPECT_EQ(m.Commands()[2], C::MakeSetPaletteEntry(2, 5, 0x12));
    EXPECT_EQ(m.Commands()[3], C::MakeSetPaletteEntry(3, 0, 0x34));
    ASSERT_EQ(m.Undo().code, kOk);  // one step removes both
    EXPECT_EQ(m.Commands().size(), 2u);

    // With true, each changed palette is written whole as one SetPalette command, so palettes 2
    // and 3 give two commands. Identical palettes add nothing and return false.
    ASSERT_TRUE(m.ApplyPaletteChanges(before, after, true));
    ASSERT_EQ(m.Commands().size(), 4u);
    EXPECT_EQ(m.Commands()[2].kind, PicCommandKind::SetPalette);
    EXPECT_EQ(m.Commands()[2].palette, 2);
    EXPECT_EQ(m.Commands()[3].payload[0], 0x34);
    EXPECT_FALSE(m.ApplyPaletteChanges(after, after, false));
}

TEST(PicEditModel, ClipboardRecordsRoundTrip) {
    std::vector<PicCommand> list = {
        C::MakeLine(1, 2, 300, 180),
        C::MakeCircle(5, 6, 7, 8),
        C::MakePen(9, 10, {3, true, true}, 100),
        C::MakeFill(11, 12),
        C::MakeSetVisual(3, 39),
        C::MakeSetPriority(7),
        C::MakeSetControl(9),
        C::MakeDisableVisual(),
        C::MakeDisablePriority(),
        C::MakeDisableControl(),
        C::MakeSetPalette(2, std::vector<std::uint8_t>(40, 0x5A)),
        C::MakeSetPaletteEntry(1, 20, 0xF3),
        C::MakeSetVisualByte(0x42),
    };
    const std::vector<std::uint8_t> bytes = EncodePicClipboard(list);
    // Every command takes a 20-byte record, and the single SetPalette adds its 40 colour bytes.
    // The Pen at index 2 therefore starts at byte 40, and the SetPalette at index 10 starts at
    // byte 200.
    ASSERT_EQ(bytes.size(), list.size() * 20 + 40);
    // The record layout: kind, then fields at fixed offsets.
    EXPECT_EQ(bytes[40 + 0], 1);      // Pen record kind
    EXPECT_EQ(bytes[40 + 8], 3);      // size
    EXPECT_EQ(bytes[40 + 9], 100);    // texture
    EXPECT_EQ(bytes[40 + 10], 0x30);  // flags
    EXPECT_EQ(bytes[200 + 8], 2);     // SetPalette palette number
    EXPECT_EQ(DecodePicClipboard(bytes), list);

    // Data ending inside a record keeps the records read so far.
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + 50);
    // 50 bytes hold two full records (40 bytes) and part of a third; the partial record is
    // dropped.
    EXPECT_EQ(DecodePicClipboard(cut), (std::vector<PicCommand>{list[0], list[1]}));
    cut.assign(bytes.begin(), bytes.begin() + 220);  // SetPalette without its colours
    // 220 bytes end exactly after the SetPalette record's fixed part but before its colours, so
    // only the first 10 commands decode.
    EXPECT_EQ(DecodePicClipboard(cut).size(), 10u);
}

TEST(PicEditModel, PasteMovesFloatingCommandsAsOneStep) {
    PicEditModel m(Fills(2));
    const std::vector<PicCommand> copied = {C::MakePen(20, 30, {1}), C::MakeFill(40, 50)};
    Valued<bool> floating = m.BeginPaste(EncodePicClipboard(copied));
    ASSERT_EQ(floating.result.code, kOk);
    ASSERT_TRUE(floating.value);
    // The source box runs from the pen at (20,30) to the fill at (40,50), with right and bottom
    // one past the last pixel.
    EXPECT_EQ(m.FloatingStart().source, (PicRect{20, 30, 41, 51}));
    EXPECT_EQ(m.BeginPaste(EncodePicClipboard(copied)).result.code, kFail);  // already floating
    PasteTransform t = m.FloatingStart();
    t.target.left += 10;
    t.target.right += 10;
    // Moving the target 10 columns right shifts every x by 10. The commit is one undo step, so a
    // single Undo removes both pasted commands.
    ASSERT_EQ(m.CommitPaste(t).code, kOk);
    EXPECT_FALSE(m.PasteFloating());
    ASSERT_EQ(m.Commands().size(), 4u);
    EXPECT_EQ(m.Commands()[2], C::MakePen(30, 30, {1}));
    EXPECT_EQ(m.Commands()[3], C::MakeFill(50, 50));
    ASSERT_EQ(m.Undo().code, kOk);
    EXPECT_EQ(m.Commands().size(), 2u);

    // State commands alone are inserted at once.
    floating = m.BeginPaste(EncodePicClipboard(std::vector{C::MakeSetPriority(4)}));
    ASSERT_EQ(floating.result.code, kOk);
    // With no drawable command there is nothing to float: value is false and the command is
    // already appended.
    EXPECT_FALSE(floating.value);
    EXPECT_EQ(m.Commands().back(), C::MakeSetPriority(4));
}

TEST(PicEditModel, PasteTransform) {
    const std::vector<PicCommand> list = {C::MakeLine(10, 10, 20, 20)};
    PasteTransform t = IdentityPaste(list);
    // The line from 10 to 20 gives a box whose right and bottom edges are 21.
    EXPECT_EQ(t.source, (PicRect{10, 10, 21, 21}));
    // A flip mirrors inside the box: its first and last columns trade places.
    t.flipHorizontal = true;
    // Mirroring maps x to left + right - 1 - x: 10 goes to 20, 20 to 10, and 15 stays 15.
    for (auto [from, to] : {std::pair{10, 20}, {20, 10}, {15, 15}}) {
        int x = from, y = 20;
        ASSERT_TRUE(TransformPoint(t, x, y));
        EXPECT_EQ(x, to) << from;
    }
    // A full-width flip keeps column 0 on the picture.
    PasteTransform wide = IdentityPaste(std::vector{C::MakeLine(0, 5, 319, 5)});
    wide.flipHorizontal = true;
    int x = 0, y = 5;
    ASSERT_TRUE(TransformPoint(wide, x, y));
    // With right 320, column 0 maps to 0 + 320 - 1 - 0 = 319, still on the picture.
    EXPECT_EQ(x, 319);
    t = IdentityPaste(list);
    t.target = {10, 10, 32, 21};  // twice as wide
    x = 20;
    y = 20;
    ASSERT_TRUE(TransformPoint(t, x, y));
    // The target is 22 wide against a source 11 wide, so x 20 becomes 10 + (20 - 10) * 2 = 30. The
    // height is unchanged, so y stays 20.
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 20);

    // A line carried off the picture by a rotation is dropped on commit.
    PicEditModel m(Fills(1));
    ASSERT_EQ(m.BeginPaste(EncodePicClipboard(std::vector{C::MakeLine(0, 0, 300, 0)})).result.code,
              kOk);
    t = m.FloatingStart();
    t.angle = 90;
    // kFalse reports that nothing was inserted; the model keeps only its single fill.
    EXPECT_EQ(m.CommitPaste(t).code, kFalse);
    EXPECT_EQ(m.Commands().size(), 1u);
}

TEST(PicEditModel, RenderCacheFollowsPositionPreviewAndDrawAll) {
    PicResource pic;
    pic.commands = {C::MakeSetVisual(0, 1), C::MakeLine(0, 0, 9, 0), C::MakeSetPriority(4),
                    C::MakeLine(0, 5, 9, 5), C::MakePen(50, 50, {2})};
    PicEditModel m(pic);
    const PicScreens* s = m.Screens();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->priority[5 * 320 + 3], 4);
    m.SetPosition(3);
    // At position 3 only the first three commands are drawn, so the priority line at index 3 is
    // missing.
    EXPECT_EQ(m.Screens()->priority[5 * 320 + 3], 0);
    EXPECT_EQ(m.Screens(kScreenVisual)->visual[3], 1);
    m.SetPreviewPalette(1);  // palette 1 is still the default palette
    EXPECT_EQ(m.Screens()->visual[3], 1);
    // Draw-all renders all five commands regardless of position.
    m.SetDrawAll(true);
    EXPECT_EQ(m.DrawnCount(), 5u);
    EXPECT_EQ(m.Screens()->priority[5 * 320 + 3], 4);
    m.SetDrawAll(false);

    // StateAt reflects the commands before the position: visual and priority are enabled, priority
    // is 4, and at position 5 the pen size is 2.
    EXPECT_EQ(m.StateAt().enabled, kScreenVisual | kScreenPriority);
    EXPECT_EQ(m.StateAt().priority, 4);
    m.SetPosition(5);
    EXPECT_EQ(m.StateAt().penSize, 2);
    PicDrawState state;
    ASSERT_EQ(m.Render(kScreenAll, -1, true, &state).code, kOk);
    // The collected x values are the endpoints of the two lines, 0 and 9 each.
    EXPECT_EQ(state.lineXs, (std::vector<std::int16_t>{0, 9, 0, 9}));

    // The result is the index of the last command that changed the pixel: the first line (index 1)
    // on row 0, the second line (index 3) on row 5, and -1 where nothing drew.
    EXPECT_EQ(m.LastChangeAt(3, 0), 1);
    EXPECT_EQ(m.LastChangeAt(3, 5), 3);
    EXPECT_EQ(m.LastChangeAt(200, 100), -1);
    // On the priority screen only the priority line counts.
    EXPECT_EQ(m.LastChangeAt(3, 0, kScreenPriority), -1);
    EXPECT_EQ(m.LastChangeAt(3, 5, kScreenPriority), 3);
}

}  // namespace
}  // namespace wf
