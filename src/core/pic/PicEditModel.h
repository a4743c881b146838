#pragma once
// PicEditModel: the editing state of an open pic and every change made to it. It holds the
// pic, the editing position (where new commands go and how much is drawn), the one-step
// toggling undo, the floating paste, the current pen style and the cached screens, and tells
// its listeners what changed through hint bits. It knows nothing of windows: zoom, list rows
// and the modified mark belong to the editor, which owns one of these.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/base/Result.h"
#include "core/pic/PicPaste.h"
#include "core/pic/PicResource.h"
#include "core/pic/PicScreens.h"

namespace wf {

/// Hint bits sent with change notifications.
enum PicChangeHint : std::uint32_t {
    kPicHintNewPic = 1,                ///< a new or loaded pic: redo everything
    kPicHintCommands = 2,              ///< commands changed, none before the cursor
    kPicHintPosition = 4,              ///< editing position changed (picture changed)
    kPicHintCommandsBeforeCursor = 6,  ///< commands before the cursor changed
    kPicHintPenStyle = 8,              ///< pen style changed
    kPicHintPreviewPalette = 32,       ///< preview palette changed
};

/// Receives a model's change notifications.
class PicEditListener {
  public:
    virtual ~PicEditListener() = default;
    /// Called after each change with its hint bits.
    virtual void OnPicChanged(std::uint32_t hints) = 0;
};

/// The four palettes of a pic, as the palette dialog edits them.
using PicPalettes = std::array<std::array<std::uint8_t, kPicPaletteSize>, kPicPaletteCount>;

/// The editing model of one open pic.
class PicEditModel {
  public:
    /// A model over a pic (a new, empty pic by default); the position is at the end.
    explicit PicEditModel(PicResource pic = {});
    ~PicEditModel();
    PicEditModel(const PicEditModel&) = delete;
    PicEditModel& operator=(const PicEditModel&) = delete;

    /// Replaces the pic (position at the end, no undo) and notifies kPicHintNewPic.
    void SetPic(PicResource pic);
    const PicResource& Pic() const { return pic_; }
    /// Records where the pic now lives in the game (after a save); no notification.
    void SetPlace(int number, int package) {
        pic_.number = number;
        pic_.package = package;
    }
    const std::vector<PicCommand>& Commands() const { return pic_.commands; }

    void AddListener(PicEditListener* listener);
    void RemoveListener(PicEditListener* listener);

    /// Editing position P: commands before it are drawn; new commands go there.
    std::size_t Position() const { return position_; }
    /// Number of commands drawn: P, or all while draw-all is on.
    std::size_t DrawnCount() const { return drawAll_ ? pic_.commands.size() : position_; }
    /// Inserts copies of commands at `index` (-1: at the end) and moves the position after
    /// them. Fails with kInvalidArg for an index outside the list; inserting nothing
    /// succeeds with kFalse.
    Result Insert(int index, std::span<const PicCommand> commands);
    /// Inserts at the editing position.
    Result InsertAtCursor(std::span<const PicCommand> commands);
    /// Inserts one command at the position, except that a screen enable or disable just after
    /// its opposite removes that opposite instead.
    Result InsertWithToggle(const PicCommand& command);
    /// Deletes commands first..last inclusive (-1 for either: the last command).
    Result DeleteRange(int first, int last);
    /// Deletes the commands at the given indices (any order, repeats ignored): each run of
    /// consecutive indices with one DeleteRange, so the last run is the undo step.
    Result DeleteCommands(std::span<const int> indices);
    /// Moves the editing position (clamped to the list).
    void SetPosition(std::size_t position);
    /// Deletes the command before the cursor and everything after it; at the start, all.
    Result Crop();
    /// Undoes the last insert or delete; doing it again redoes it.
    Result Undo();
    bool CanUndo() const { return undo_.op != UndoOp::None; }

    /// The palette shown for SetVisual commands of palette 0 (0..3).
    std::uint8_t PreviewPalette() const { return preview_; }
    void SetPreviewPalette(std::uint8_t palette);
    /// Draw every command whatever the position (the palette dialog's preview).
    bool DrawAll() const { return drawAll_; }
    void SetDrawAll(bool on);

    /// The editor's current pen style.
    PenStyle CurrentPenStyle() const { return penStyle_; }
    void SetPenStyle(PenStyle style);

    /// The clipboard bytes of commands first..last; kInvalidArg for a bad range.
    Valued<std::vector<std::uint8_t>> CopyCommands(int first, int last) const;
    /// Adds commands for the palette changes between `before` and `after`: with `whole`, one
    /// SetPalette per changed palette (each its own undo step); otherwise one SetPaletteEntry
    /// per changed entry, all in one step. True when anything was inserted.
    bool ApplyPaletteChanges(const PicPalettes& before, const PicPalettes& after, bool whole);

    /// Starts pasting clipboard bytes. Commands with points float (the paste tool places them
    /// and commits); a list of only state commands is inserted at once. The value tells
    /// whether the commands float. Fails when a paste already floats; kFalse when there is
    /// nothing to paste.
    Valued<bool> BeginPaste(std::span<const std::uint8_t> clipboard);
    /// Whether pasted commands are waiting to be placed.
    bool PasteFloating() const { return !floating_.empty(); }
    const std::vector<PicCommand>& FloatingCommands() const { return floating_; }
    /// The transform that leaves the floating commands where they were copied.
    const PasteTransform& FloatingStart() const { return floatingStart_; }
    /// Inserts the transformed floating commands at the position (those leaving the picture
    /// are dropped), as one undo step.
    Result CommitPaste(const PasteTransform& transform);
    /// Drops the floating commands.
    void DiscardPaste();

    /// Renders commands 0..count-1 (count -1: the drawn count) into the cached screens when
    /// the wanted screens are stale or `force` is set; `state` receives the final state.
    Result Render(std::uint8_t wanted, int count = -1, bool force = false,
                  PicDrawState* state = nullptr);
    /// The state after the last render (its line end points are recorded).
    const PicDrawState& RenderedState() const { return renderedState_; }
    /// How many renders have run since the model was made (each redraws the screens).
    std::size_t RenderCount() const { return renderCount_; }
    /// The screens drawn up to the drawn count, rendering first if stale; null when the
    /// planes could not be allocated.
    const PicScreens* Screens(std::uint8_t wanted = kScreenAll);
    /// The state at the editing position (only pen sizes and state commands applied).
    const PicDrawState& StateAt();
    /// Index of the last command (drawn or not) that changed pixel (x, y) of one screen
    /// (kScreenVisual, kScreenPriority or kScreenControl), or -1.
    int LastChangeAt(int x, int y, std::uint8_t screen = kScreenVisual) const;

  private:
    enum class UndoOp { None, Insert, Delete };
    struct UndoRecord {
        UndoOp op = UndoOp::None;
        int first = 0;
        int count = 0;
        std::vector<PicCommand> deleted;
    };

    void Notify(std::uint32_t hints);
    void Invalidate();

    PicResource pic_;
    std::size_t position_ = 0;
    bool drawAll_ = false;
    std::uint8_t preview_ = 0;
    PenStyle penStyle_{};
    UndoRecord undo_;
    std::vector<PicCommand> floating_;
    PasteTransform floatingStart_;
    std::vector<PicEditListener*> listeners_;

    std::unique_ptr<PicScreens> screens_;
    std::uint8_t fresh_ = 0;  // screens drawn up to renderedCount_
    std::size_t renderedCount_ = 0;
    PicDrawState renderedState_;
    std::size_t renderCount_ = 0;
    bool stateAtKnown_ = false;
    PicDrawState stateAt_;
};

}  // namespace wf
