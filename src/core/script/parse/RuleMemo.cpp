/*
 * Remembers, per named rule and stream key, whether the rule matched and what it did. Matches are
 * kept in a deque and looked up by id through one map per rule. `Begin` and `End` bracket a match.
 * Between them, `Action`, `Slot` and `Used` append steps to the innermost match being recorded,
 * and `CutBack` drops the steps of failed attempts.
 */
#include "core/script/parse/RuleMemo.h"

namespace wf {

int RuleMemo::Find(int index, std::uint64_t key) const {
    // A rule index that no match has been stored for yet is simply not found.
    if (static_cast<std::size_t>(index) >= byRule_.size()) return -1;
    const auto& map = byRule_[static_cast<std::size_t>(index)];
    const auto it = map.find(key);
    return it == map.end() ? -1 : it->second;
}

int RuleMemo::Begin(int index, std::uint64_t key, const SourceStream& at) {
    const int id = static_cast<int>(matches_.size());
    // Until `End` runs, the match stands as a failure, with the stream at its start.
    matches_.push_back(RememberedMatch{false, at, {}, {}, 0, {}});
    keys_.emplace_back(index, key);
    recording_.push_back(id);
    return id;
}

void RuleMemo::End(int id, bool ok, bool aborted, const SourceStream& end, const std::string& token,
                   const IntegerRegister& integer, int depth) {
    recording_.pop_back();
    RememberedMatch& m = matches_[static_cast<std::size_t>(id)];
    if (aborted) {
        // An aborted match is never entered in `byRule_`, so a later `Find` at the same place does
        // not find it.
        m.trace = {};
        return;
    }
    m.ok = ok;
    m.depth = depth;
    if (ok) {
        m.end = end;
        m.token = token;
        m.integer = integer;
    } else {
        m.trace = {};
    }
    // Failures are entered too, so that `Find` reports them without matching again.
    const auto [index, key] = keys_[static_cast<std::size_t>(id)];
    if (static_cast<std::size_t>(index) >= byRule_.size()) {
        byRule_.resize(static_cast<std::size_t>(index) + 1);
    }
    byRule_[static_cast<std::size_t>(index)][key] = id;
    // `recording_` has already been popped, so a success is traced into the enclosing match.
    if (ok) Used(id, end);
}

void RuleMemo::Action(ParseAction action, const ParseRule& rule, const SourceStream& at,
                      const std::string& token, const IntegerRegister& integer) {
    // Outside any named match nothing is recorded, because nothing could be replayed.
    if (recording_.empty()) return;
    Recording().trace.push_back(
        TraceStep{TraceStep::Kind::Action, action, &rule, -1, at, token, integer});
}

void RuleMemo::Slot(bool push, const SourceStream& at) {
    if (recording_.empty()) return;
    Recording().trace.push_back(
        TraceStep{push ? TraceStep::Kind::PushSlot : TraceStep::Kind::PopSlot,
                  nullptr,
                  nullptr,
                  -1,
                  at,
                  {},
                  {}});
}

void RuleMemo::Used(int id, const SourceStream& at) {
    if (recording_.empty()) return;
    Recording().trace.push_back(
        TraceStep{TraceStep::Kind::Match, nullptr, nullptr, id, at, {}, {}});
}

void RuleMemo::CutBack(std::size_t mark) {
    if (recording_.empty()) return;
    auto& trace = Recording().trace;
    if (mark < trace.size()) trace.resize(mark, trace.front());
}

}  // namespace wf
