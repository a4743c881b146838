/*
 * Keeps a pic's command list together with a cursor, position_, that edits insert at and that
 * bounds what is drawn. Each edit records a one-step undo, drops the cached render freshness and
 * the cached state at the cursor, and tells listeners through hint bits. Render lazily redraws
 * into one owned PicScreens only when the requested screens are stale or the drawn count has
 * changed. A paste that floats is held in floating_ until CommitPaste places it or DiscardPaste
 * drops it.
 */
#include "core/pic/PicEditModel.h"

#include <algorithm>
#include <new>

#include "core/pic/PicClipboard.h"
#include "core/pic/PicCommandKinds.h"
#include "core/pic/PicDrawing.h"

namespace wf {
namespace {

// The opposite of a screen enable or disable, or None.
PicCommandKind Opposite(PicCommandKind k) {
    const PicCommandKindInfo* info = KindInfo(k);
    return info != nullptr ? info->opposite : PicCommandKind::None;
}

Result BadIndex(const char* what) {
    return Result::Fail(kInvalidArg, what);
}

}  // namespace

PicEditModel::PicEditModel(PicResource pic) : pic_(std::move(pic)) {
    // The cursor starts after the last command.
    position_ = pic_.commands.size();
}

PicEditModel::~PicEditModel() = default;

void PicEditModel::SetPic(PicResource pic) {
    pic_ = std::move(pic);
    position_ = pic_.commands.size();
    // A new pic also discards the undo record and any floating paste.
    undo_ = {};
    floating_.clear();
    Invalidate();
    Notify(kPicHintNewPic);
}

void PicEditModel::AddListener(PicEditListener* listener) {
    // Null listeners and ones already registered are ignored.
    if (listener != nullptr &&
        std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void PicEditModel::RemoveListener(PicEditListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void PicEditModel::Notify(std::uint32_t hints) {
    // A copy, so a listener may remove itself while being told.
    const std::vector<PicEditListener*> listeners = listeners_;
    for (PicEditListener* l : listeners) l->OnPicChanged(hints);
}

void PicEditModel::Invalidate() {
    // Zero marks every screen as stale; the flag forces StateAt to replay from the start.
    fresh_ = 0;
    stateAtKnown_ = false;
}

Result PicEditModel::Insert(int index, std::span<const PicCommand> commands) {
    const int n = static_cast<int>(pic_.commands.size());
    // -1 appends. An empty span returns kFalse and leaves both the list and the undo record as
    // they were.
    if (index == -1) index = n;
    if (index < 0 || index > n || position_ > pic_.commands.size())
        return BadIndex("There is no such place in the command list");
    if (commands.empty()) return {kFalse, {}};
    pic_.commands.insert(pic_.commands.begin() + index, commands.begin(), commands.end());
    const int count = static_cast<int>(commands.size());
    // The cursor lands after the inserted block: 3 commands inserted at 4 leave it at 7.
    position_ = static_cast<std::size_t>(index + count);
    // Only one level of undo is kept; any earlier record is replaced.
    undo_ = {UndoOp::Insert, index, count, {}};
    Invalidate();
    Notify(kPicHintCommandsBeforeCursor);
    return Result::Success();
}

Result PicEditModel::InsertAtCursor(std::span<const PicCommand> commands) {
    return Insert(static_cast<int>(position_), commands);
}

Result PicEditModel::InsertWithToggle(const PicCommand& command) {
    const PicCommandKind opposite = Opposite(command.kind);
    // When the command just before the cursor is the enable or disable this one cancels, that
    // command is deleted instead, and nothing is inserted.
    if (position_ > 0 && opposite != PicCommandKind::None &&
        pic_.commands[position_ - 1].kind == opposite) {
        const int at = static_cast<int>(position_) - 1;
        return DeleteRange(at, at);
    }
    return InsertAtCursor(std::span<const PicCommand>(&command, 1));
}

Result PicEditModel::DeleteRange(int first, int last) {
    const int n = static_cast<int>(pic_.commands.size());
    // -1 stands for the last command, for either bound.
    if (first == -1) first = n - 1;
    if (last == -1) last = n - 1;
    if (first < 0 || first >= n || last < first || last >= n)
        return BadIndex("There are no such commands to delete");
    const int count = last - first + 1;
    UndoRecord record{UndoOp::Delete, first, count, {}};
    record.deleted.assign(pic_.commands.begin() + first, pic_.commands.begin() + last + 1);
    pic_.commands.erase(pic_.commands.begin() + first, pic_.commands.begin() + last + 1);
    undo_ = std::move(record);
    const int p = static_cast<int>(position_);
    std::uint32_t hint = kPicHintCommands;
    if (first < p) {
        // With the cursor at 8, deleting 2..4 moves it to 5, and deleting 6..9 moves it to 6.
        // Deletions wholly at or after the cursor keep it, and keep the caches unless every
        // command is drawn.
        position_ = static_cast<std::size_t>(last < p ? p - count : first);
        hint = kPicHintCommandsBeforeCursor;
        Invalidate();
    } else if (drawAll_) {
        Invalidate();  // everything is drawn, so the picture changed too
    }
    Notify(hint);
    return Result::Success();
}

Result PicEditModel::DeleteCommands(std::span<const int> indices) {
    std::vector<int> sorted(indices.begin(), indices.end());
    std::sort(sorted.begin(), sorted.end());
    // Indices are sorted and deduplicated, then deleted as runs of consecutive numbers from low to
    // high. For {7, 2, 3, 9}, the run 2..3 goes first, then 7 as 5 and 9 as 6. Each run replaces
    // the undo record, and the first failure stops the loop with earlier runs already gone. An
    // empty list returns kFalse.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    Result result{kFalse, {}};
    int removed = 0;
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t j = i;
        while (j + 1 < sorted.size() && sorted[j + 1] == sorted[j] + 1) ++j;
        // Earlier runs have already been taken out.
        const int first = sorted[i] - removed, last = sorted[j] - removed;
        result = DeleteRange(first, last);
        if (!result) return result;
        removed += last - first + 1;
        i = j + 1;
    }
    return result;
}

void PicEditModel::SetPosition(std::size_t position) {
    position = std::min(position, pic_.commands.size());
    // An early return needs both an unchanged cursor and a drawn count equal to it.
    if (position == position_ && DrawnCount() == position) return;
    position_ = position;
    Invalidate();
    Notify(kPicHintPosition);
}

Result PicEditModel::Crop() {
    // At "Start" nothing is kept.
    const int first = position_ > 0 ? static_cast<int>(position_) - 1 : 0;
    return DeleteRange(first, -1);
}

Result PicEditModel::Undo() {
    // Undo performs the inverse edit through Insert or DeleteRange, which record their own
    // inverse, so a second Undo redoes the edit.
    switch (undo_.op) {
        case UndoOp::Insert:
            return DeleteRange(undo_.first, undo_.first + undo_.count - 1);
        case UndoOp::Delete: {
            // Moved into a local because Insert replaces undo_ as it runs.
            const std::vector<PicCommand> saved = std::move(undo_.deleted);
            return Insert(undo_.first, saved);
        }
        default:
            return {kFalse, {}};
    }
}

void PicEditModel::SetPreviewPalette(std::uint8_t palette) {
    // Only preview palettes 0..3 exist.
    palette &= 3;
    if (palette == preview_) return;
    preview_ = palette;
    Invalidate();
    Notify(kPicHintPreviewPalette);
}

void PicEditModel::SetDrawAll(bool on) {
    if (on == drawAll_) return;
    drawAll_ = on;
    Invalidate();
    Notify(kPicHintCommandsBeforeCursor);
}

void PicEditModel::SetPenStyle(PenStyle style) {
    // The size is masked before the comparison, so sizes that differ only above bit 2 count as
    // unchanged.
    style.size &= 7;
    if (style == penStyle_) return;
    penStyle_ = style;
    Notify(kPicHintPenStyle);
}

Valued<std::vector<std::uint8_t>> PicEditModel::CopyCommands(int first, int last) const {
    const int n = static_cast<int>(pic_.commands.size());
    // Unlike DeleteRange, this takes no -1 shortcut.
    if (first < 0 || last >= n || last < first)
        return {BadIndex("There are no such commands to copy"), {}};
    return {Result::Success(),
            EncodePicClipboard(
                std::span<const PicCommand>(pic_.commands).subspan(first, last - first + 1))};
}

bool PicEditModel::ApplyPaletteChanges(const PicPalettes& before, const PicPalettes& after,
                                       bool whole) {
    bool inserted = false;
    if (whole) {
        // Each differing palette becomes its own SetPalette insert, so Undo removes only the last
        // one.
        for (int p = 0; p < kPicPaletteCount; ++p) {
            if (before[p] == after[p]) continue;
            const PicCommand c = PicCommand::MakeSetPalette(
                p, std::vector<std::uint8_t>(after[p].begin(), after[p].end()));
            inserted |= InsertWithToggle(c).code == kOk;
        }
        return inserted;
    }
    // Each differing entry becomes a SetPaletteEntry, all inserted as one block that one Undo
    // removes. Returns true only when something was inserted.
    std::vector<PicCommand> entries;
    for (int i = 0; i < kPicPaletteCount * kPicPaletteSize; ++i) {
        const int p = i / kPicPaletteSize, e = i % kPicPaletteSize;
        if (before[p][e] != after[p][e])
            entries.push_back(PicCommand::MakeSetPaletteEntry(p, e, after[p][e]));
    }
    return !entries.empty() && InsertAtCursor(entries).code == kOk;
}

Valued<bool> PicEditModel::BeginPaste(std::span<const std::uint8_t> clipboard) {
    if (PasteFloating())
        return {Result::Fail(kFail, "Place or discard the pasted commands first"), false};
    std::vector<PicCommand> list = DecodePicClipboard(clipboard);
    if (list.empty()) return {{kFalse, {}}, false};
    // Lists that do not float go straight in at the cursor. Otherwise the list is held, starting
    // from its identity placement.
    if (!PasteFloats(list)) return {InsertAtCursor(list), false};
    floatingStart_ = IdentityPaste(list);
    floating_ = std::move(list);
    return {Result::Success(), true};
}

Result PicEditModel::CommitPaste(const PasteTransform& transform) {
    std::vector<PicCommand> placed;
    placed.reserve(floating_.size());
    for (PicCommand c : floating_)
        if (TransformCommand(transform, c)) placed.push_back(std::move(c));
    floating_.clear();
    if (placed.empty()) return {kFalse, {}};
    return InsertAtCursor(placed);
}

void PicEditModel::DiscardPaste() {
    floating_.clear();
}

Result PicEditModel::Render(std::uint8_t wanted, int count, bool force, PicDrawState* state) {
    // A negative count means the drawn count. A count that differs from the last render makes
    // every screen stale.
    const std::size_t n =
        count < 0 ? DrawnCount() : std::min(static_cast<std::size_t>(count), pic_.commands.size());
    if (n != renderedCount_) fresh_ = 0;
    try {
        if (!screens_) screens_ = std::make_unique<PicScreens>();
        // Priority and control are always drawn together with the visual screen: a fill's
        // region can be decided by any of them.
        const std::uint8_t others = wanted & (kScreenPriority | kScreenControl);
        std::uint8_t mask = 0;
        // Example: with only the visual screen fresh and priority wanted, all screens are redrawn;
        // wanting only visual when it is fresh draws nothing.
        if (others != 0 && (force || (fresh_ & others) != others))
            mask = kScreenAll;
        else if ((wanted & kScreenVisual) && (force || !(fresh_ & kScreenVisual)))
            mask = kScreenVisual;
        if (mask != 0) {
            renderedState_.recordLines = true;
            RenderPic(pic_.commands, n, *screens_, mask, preview_, &renderedState_);
            fresh_ |= mask;
            renderedCount_ = n;
            ++renderCount_;
        }
    } catch (const std::bad_alloc&) {
        // On allocation failure the screens are dropped, so the next call starts over with a new
        // allocation.
        screens_.reset();
        fresh_ = 0;
        return Result::Fail(kOutOfMemory, "There is not enough memory to draw the pic");
    }
    // The state is copied even when nothing was redrawn, and is then the state of the last render.
    if (state != nullptr) *state = renderedState_;
    return Result::Success();
}

const PicScreens* PicEditModel::Screens(std::uint8_t wanted) {
    // Null when Render fails.
    return Render(wanted) ? screens_.get() : nullptr;
}

const PicDrawState& PicEditModel::StateAt() {
    if (!stateAtKnown_) {
        stateAt_.Reset(preview_);
        // Replays only state changes of the commands before the cursor, without drawing, and
        // caches the result until the next invalidation.
        for (std::size_t i = 0; i < position_ && i < pic_.commands.size(); ++i)
            ApplyCommandState(pic_.commands[i], stateAt_);
        stateAtKnown_ = true;
    }
    return stateAt_;
}

int PicEditModel::LastChangeAt(int x, int y, std::uint8_t screen) const {
    if (x < 0 || x >= kPicWidth || y < 0 || y >= kPicHeight) return -1;
    // Any screen other than priority or control is treated as the visual screen.
    if (screen != kScreenPriority && screen != kScreenControl) screen = kScreenVisual;
    PicScreens scratch;
    PicDrawState state;
    state.Reset(preview_);
    // The visual screen alone draws the same visual pixels; the others need every screen,
    // since the visual screen can decide a fill's region.
    const std::uint8_t mask = screen == kScreenVisual ? kScreenVisual : kScreenAll;
    const std::vector<std::uint8_t>& plane = scratch.Plane(screen);
    const int at = y * kPicWidth + x;
    int last = -1;
    // Every command counts, not only those drawn, so that after stepping back to a change
    // the same pixel still finds it.
    for (std::size_t i = 0; i < pic_.commands.size(); ++i) {
        const std::uint8_t before = plane[at];
        DrawCommand(pic_.commands[i], scratch, state, mask);
        // Each command is drawn onto local scratch screens, and the pixel is compared before and
        // after it. The result is the index of the last command that changed it, or -1 when none
        // did or the point lies off the picture. Every call replays the whole list.
        if (plane[at] != before) last = static_cast<int>(i);
    }
    return last;
}

}  // namespace wf
