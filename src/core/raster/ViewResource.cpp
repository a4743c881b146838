/*
 * Edits a view's loops and cels while keeping mirrored loops in step with the loops they are
 * linked to. Most cel edits validate their input, change one cel and then call SyncMirrors on the
 * touched loop, which rebuilds every loop reachable through mirrorOf links as flipped copies.
 * Loop-level edits (insert, delete, move) renumber the mirrorOf links and do not rebuild cels.
 * Load and Write pass straight to LoadView and WriteView.
 */
#include "core/raster/ViewResource.h"

#include <deque>

#include "core/raster/ViewFormat.h"

namespace wf {

namespace {

// Every method checks this before indexing `loops`, so out-of-range loop numbers fail instead of
// reading past the vector.
bool ValidLoop(const ViewResource& view, int loop) {
    return loop >= 0 && loop < view.LoopCount();
}

}  // namespace

// A fresh view has one ordinary loop with a single 16 by 16 cel from Cel::Filled, which satisfies
// WriteView's rule that every loop has a cel.
ViewResource ViewResource::New() {
    ViewResource view;
    Loop loop;
    loop.cels.push_back(Cel::Filled(16, 16, 3, 3));
    view.loops.push_back(std::move(loop));
    return view;
}

// An out-of-range loop gives -1, the same answer as a loop that mirrors nothing.
int ViewResource::MirrorOf(int loop) const {
    return ValidLoop(*this, loop) ? loops[static_cast<std::size_t>(loop)].mirrorOf : -1;
}

int ViewResource::CelCount(int loop) const {
    return ValidLoop(*this, loop)
               ? static_cast<int>(loops[static_cast<std::size_t>(loop)].cels.size())
               : 0;
}

// CelCount is 0 for a loop that does not exist, so a bad loop number also yields nullptr here.
const Cel* ViewResource::CelAt(CelIndex index) const {
    if (index.cel < 0 || index.cel >= CelCount(index.loop)) return nullptr;
    return &loops[static_cast<std::size_t>(index.loop)].cels[static_cast<std::size_t>(index.cel)];
}

// The const_cast is sound because the cel belongs to `loops` of this non-const object.
Cel* ViewResource::MutableCel(CelIndex index) {
    return const_cast<Cel*>(CelAt(index));
}

// Example: loop 1 mirrors 0 and loop 2 mirrors 1, and loop 0 changes. Loop 1 is rebuilt from loop
// 0, then loop 2 from loop 1. If the changed loop is itself a mirror, its source is rebuilt as the
// flip of it, which restores the unflipped image. `done` stops cycles and keeps the changed loop
// from being overwritten.
void ViewResource::SyncMirrors(int loop) {
    if (!ValidLoop(*this, loop)) return;
    // Walk the mirror links outward from the changed loop; each loop reached is rebuilt as the
    // mirror image of the loop it was reached from. The loop it mirrors comes first, so the
    // other mirrors of that loop are rebuilt from its new cels.
    const int n = LoopCount();
    std::vector<bool> done(static_cast<std::size_t>(n), false);
    std::deque<int> queue{loop};
    done[static_cast<std::size_t>(loop)] = true;
    auto reach = [&](int from, int to) {
        if (to < 0 || to >= n || done[static_cast<std::size_t>(to)]) return;
        done[static_cast<std::size_t>(to)] = true;
        auto& target = loops[static_cast<std::size_t>(to)].cels;
        const auto& source = loops[static_cast<std::size_t>(from)].cels;
        // The target's old cels are dropped, so its cel count always ends up equal to its
        // source's.
        target.clear();
        for (const Cel& cel : source) target.push_back(MirroredCel(cel));
        queue.push_back(to);
    };
    while (!queue.empty()) {
        const int from = queue.front();
        queue.pop_front();
        reach(from, loops[static_cast<std::size_t>(from)].mirrorOf);
        for (int j = 0; j < n; ++j) {
            if (loops[static_cast<std::size_t>(j)].mirrorOf == from) reach(from, j);
        }
    }
}

// Inserts before `index` a copy of the cel at `index`. When `duplicate` is false, the copy keeps
// size and placement but every pixel is set to the transparent colour. The copy is made before the
// insert because the insert can reallocate `cels`.
Result ViewResource::InsertCel(int loop, int index, bool duplicate) {
    if (index < 0 || index >= CelCount(loop))
        return Result::Fail(kInvalidArg, "There is no such cel.");
    auto& cels = loops[static_cast<std::size_t>(loop)].cels;
    if (cels.size() >= static_cast<std::size_t>(kMaxLoopCels)) {
        return Result::Fail(kInvalidArg, "A loop can't hold more than 128 cels.");
    }
    Cel cel = cels[static_cast<std::size_t>(index)];
    if (!duplicate) std::fill(cel.pixels.begin(), cel.pixels.end(), cel.transparent);
    cels.insert(cels.begin() + index, std::move(cel));
    SyncMirrors(loop);
    return {};
}

// Deleting a cel from a loop with several only erases it and resyncs. Deleting the last cel
// deletes the whole loop instead.
Result ViewResource::DeleteCel(int loop, int index) {
    if (index < 0 || index >= CelCount(loop))
        return Result::Fail(kInvalidArg, "There is no such cel.");
    auto& cels = loops[static_cast<std::size_t>(loop)].cels;
    if (cels.size() > 1) {
        cels.erase(cels.begin() + index);
        SyncMirrors(loop);
        return {};
    }
    // The last cel goes with its loop.
    const int n = LoopCount();
    // With a single loop this stays true, because there are no other loops to test.
    bool othersAllMirrorThis = true;
    for (int j = 0; j < n; ++j) {
        if (j != loop && loops[static_cast<std::size_t>(j)].mirrorOf != loop) {
            othersAllMirrorThis = false;
        }
    }
    // Refused when the view would lose its only loop, when a two-loop view's mirror would go, or
    // when every other loop mirrors this one.
    if (n == 1 || (n == 2 && loops[static_cast<std::size_t>(loop)].IsMirror()) ||
        othersAllMirrorThis) {
        return Result::Fail(kInvalidArg, "The last cel of this loop can't be deleted.");
    }
    return DeleteLoop(loop);
}

// The new loop is ordinary and holds a copy of the first cel of `loop`. The CelCount check keeps
// front() off an empty loop.
Result ViewResource::InsertLoop(int loop, bool after) {
    if (!ValidLoop(*this, loop) || CelCount(loop) == 0) {
        return Result::Fail(kInvalidArg, "There is no such loop.");
    }
    if (LoopCount() >= kMaxViewLoops) {
        return Result::Fail(kInvalidArg, "A view can't hold more than 255 loops.");
    }
    const int at = loop + (after ? 1 : 0);
    Loop fresh;
    fresh.cels.push_back(loops[static_cast<std::size_t>(loop)].cels.front());
    // Links are shifted before the insert. For example, inserting after loop 2 gives at = 3, so a
    // loop that mirrored 3 now mirrors 4.
    for (auto& l : loops) {
        if (l.mirrorOf >= at) ++l.mirrorOf;
    }
    loops.insert(loops.begin() + at, std::move(fresh));
    return {};
}

// Loops that mirrored the deleted loop become ordinary and keep their flipped cels. Links to
// higher loops move down by one.
Result ViewResource::DeleteLoop(int loop) {
    if (!ValidLoop(*this, loop)) return Result::Fail(kInvalidArg, "There is no such loop.");
    if (LoopCount() == 1) return Result::Fail(kInvalidArg, "A view needs at least one loop.");
    loops.erase(loops.begin() + loop);
    for (auto& l : loops) {
        if (l.mirrorOf == loop) {
            l.mirrorOf = -1;
        } else if (l.mirrorOf > loop) {
            --l.mirrorOf;
        }
    }
    return {};
}

Result ViewResource::MoveCel(int loop, int from, int to) {
    const int count = CelCount(loop);
    if (from < 0 || from >= count || to < 0 || to >= count)
        return Result::Fail(kInvalidArg, "There is no such cel.");
    auto& cels = loops[static_cast<std::size_t>(loop)].cels;
    Cel moved = std::move(cels[static_cast<std::size_t>(from)]);
    cels.erase(cels.begin() + from);
    cels.insert(cels.begin() + to, std::move(moved));
    SyncMirrors(loop);
    return {};
}

// Example: four loops, moved from 0 to 2. Then order = [1,2,0,3] and place = [2,0,1,3], so a loop
// that mirrored old loop 0 now mirrors loop 2.
Result ViewResource::MoveLoop(int from, int to) {
    if (!ValidLoop(*this, from) || !ValidLoop(*this, to))
        return Result::Fail(kInvalidArg, "There is no such loop.");
    // Where each loop ends up.
    std::vector<int> place(loops.size());
    std::vector<int> order(loops.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, from);
    for (std::size_t i = 0; i < order.size(); ++i)
        place[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    // The result is built in a separate vector, so on failure `loops` is left exactly as it was.
    std::vector<Loop> moved;
    for (int old : order) {
        Loop l = loops[static_cast<std::size_t>(old)];
        if (l.mirrorOf >= 0) l.mirrorOf = place[static_cast<std::size_t>(l.mirrorOf)];
        // A mirror can only land among the first kMirrorMaskBits positions, because the file's
        // mirror mask has no bit for later loops.
        if (l.IsMirror() && static_cast<int>(moved.size()) >= kMirrorMaskBits)
            return Result::Fail(kInvalidArg, "Only the first 16 loops of a view can be mirrors.");
        moved.push_back(std::move(l));
    }
    loops = std::move(moved);
    return {};
}

Result ViewResource::SetMirror(int loop, int other) {
    if (!ValidLoop(*this, loop)) return Result::Fail(kInvalidArg, "There is no such loop.");
    auto& target = loops[static_cast<std::size_t>(loop)];
    // Clearing the link keeps the loop's current flipped cels as its own cels.
    if (other == -1) {
        target.mirrorOf = -1;
        return {};
    }
    if (!ValidLoop(*this, other)) return Result::Fail(kInvalidArg, "There is no such loop.");
    if (loop >= kMirrorMaskBits) {
        return Result::Fail(kInvalidArg, "Only the first 16 loops of a view can be mirrors.");
    }
    // Following the chain of mirrors from `other` must not come back to `loop`.
    for (int at = other, steps = 0; at >= 0 && steps <= LoopCount();
         at = loops[static_cast<std::size_t>(at)].mirrorOf, ++steps) {
        if (at == loop) return Result::Fail(kInvalidArg, "A loop can't be a mirror of itself.");
    }
    target.mirrorOf = other;
    // A mirrored loop shares its source's loop header in the file.
    target.kept = loops[static_cast<std::size_t>(other)].kept;
    target.cels.clear();
    for (const Cel& cel : loops[static_cast<std::size_t>(other)].cels) {
        target.cels.push_back(MirroredCel(cel));
    }
    // Resyncing from the new mirror also pushes its flip back onto `other` and that loop's other
    // mirrors.
    SyncMirrors(loop);
    return {};
}

// The pixel count must already match the cel. A size change goes through SetSize first, as
// RasterResource::RestoreCel does.
Result ViewResource::SetPixels(CelIndex index, std::span<const std::uint8_t> pixels) {
    Cel* cel = MutableCel(index);
    if (!cel) return Result::Fail(kInvalidArg, "There is no such cel.");
    if (pixels.size() != cel->pixels.size()) {
        return Result::Fail(kInvalidArg, "The pixels don't match the cel's size.");
    }
    if (!AllRasterColours(pixels)) return Result::Fail(kInvalidArg, "Colours run from 0 to 15.");
    cel->pixels.assign(pixels.begin(), pixels.end());
    SyncMirrors(index.loop);
    return {};
}

Result ViewResource::SetSize(CelIndex index, int width, int height, SizeRule rule,
                             std::optional<std::uint8_t> fill, bool newBuffer) {
    Cel* cel = MutableCel(index);
    if (!cel) return Result::Fail(kInvalidArg, "There is no such cel.");
    width = ClampCelWidth(width);
    height = ClampCelHeight(height);
    // An unchanged size returns before `fill` is checked, so a bad fill is only refused when a
    // resize happens.
    if (width == cel->width && height == cel->height && !newBuffer) return {};
    if (fill && *fill > kMaxRasterColour)
        return Result::Fail(kInvalidArg, "Colours run from 0 to 15.");
    ResizeCel(*cel, width, height, rule, fill);
    SyncMirrors(index.loop);
    return {};
}

Result ViewResource::SetPlacement(CelIndex index, int x, int y) {
    Cel* cel = MutableCel(index);
    if (!cel) return Result::Fail(kInvalidArg, "There is no such cel.");
    // This is the range of the signed byte stored in Cel::x.
    if (x < -128 || x > 127) {
        return Result::Fail(kInvalidArg, "The horizontal placement must be between -128 and 127.");
    }
    if ((y < 0 || y > kMaxYPlacement) && y != cel->y) {
        // The interpreter reads this byte unsigned: a negative value would draw the cel
        // about 256 pixels too low. A value read from a file may stay as it is.
        return Result::Fail(kInvalidArg, "The vertical placement must be between 0 and 127.");
    }
    cel->x = static_cast<std::int8_t>(x);
    cel->y = static_cast<std::int8_t>(y);
    SyncMirrors(index.loop);
    return {};
}

Result ViewResource::SetTransparentColour(CelIndex index, int colour) {
    Cel* cel = MutableCel(index);
    if (!cel) return Result::Fail(kInvalidArg, "There is no such cel.");
    if (colour < 0 || colour > kMaxRasterColour) {
        return Result::Fail(kInvalidArg, "Colours run from 0 to 15.");
    }
    cel->transparent = static_cast<std::uint8_t>(colour);
    SyncMirrors(index.loop);
    return {};
}

// The whole cel is checked against the view's limits and then copied. This includes x and y, which
// skip SetPlacement's range checks.
Result ViewResource::RestoreCel(CelIndex index, const Cel& cel) {
    Cel* target = MutableCel(index);
    if (!target) return Result::Fail(kInvalidArg, "There is no such cel.");
    if (cel.width < 1 || cel.height < 1 || cel.width > kMaxCelWidth || cel.height > kMaxCelHeight ||
        cel.pixels.size() != static_cast<std::size_t>(cel.width) * cel.height ||
        !AllRasterColours(cel.pixels) || cel.transparent > kMaxRasterColour)
        return Result::Fail(kInvalidArg, "The cel does not fit a view.");
    *target = cel;
    SyncMirrors(index.loop);
    return {};
}

Result ViewResource::Load(const ResourceBlob& blob) {
    return LoadView(blob, *this);
}

Result ViewResource::Write(ByteStream& out) const {
    return WriteView(*this, out);
}

}  // namespace wf
