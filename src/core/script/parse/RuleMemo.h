#pragma once
// What a parse remembers of the named rules it has matched, so that no rule is matched twice at
// the same place: the grammars are ordered choices, and without it an alternative that fails
// after a long match makes the next alternative match the same text again, which on
// unfinished text (unclosed forms, a run of `-`) costs time exponential in the nesting.
//
// Whether a rule matches at a place depends only on the text from there, so a failure is
// remembered as such. A match is remembered with where it ended and the trace of what it did
// to the context: each action it called (with the token registers it saw), each node-stack
// slot it pushed or popped, and the remembered matches it used, by reference. Actions inside
// an attempt that failed are left out of the trace, as are the failed attempt's other effects:
// the grammars undo what a failed attempt built with their failure actions, which are traced.
// Matching the rule again at the same place replays the trace, which builds the same nodes
// without searching again.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/script/parse/SourceStream.h"

namespace wf {

class ParseContext;
struct ParseRule;

/// A grammar action: called with the context, the rule it belongs to and the stream.
using ParseAction = void (*)(ParseContext&, const ParseRule&, const SourceStream&);

/// The last integer recognised.
struct IntegerRegister {
    std::uint16_t value = 0;
    bool negative = false;  ///< a `-` was written
    bool hex = false;       ///< a `$` was written
};

/// One step of a remembered match.
struct TraceStep {
    enum class Kind : std::uint8_t { Action, PushSlot, PopSlot, Match };
    Kind kind;
    ParseAction action = nullptr;     ///< Action: the action called
    const ParseRule* rule = nullptr;  ///< Action: its rule
    int match = -1;                   ///< Match: the remembered match used
    SourceStream at;                  ///< Action: the stream it was called with
    std::string token;                ///< Action: the token register it saw
    IntegerRegister integer;          ///< Action: the integer register it saw
};

/// A rule's match at one place.
struct RememberedMatch {
    bool ok = false;
    SourceStream end;  ///< where the match ended
    std::string token;
    IntegerRegister integer;
    int depth = 0;  ///< the rule nesting the match went down to, below its own rule
    std::vector<TraceStep> trace;
};

/// The remembered matches of one parse and the traces being recorded.
class RuleMemo {
  public:
    /// False to match every rule afresh each time (to compare, and to measure).
    bool enabled = true;

    /// The remembered match of rule `index` at stream key `key`, or -1.
    int Find(int index, std::uint64_t key) const;
    const RememberedMatch& Match(int id) const { return matches_[static_cast<std::size_t>(id)]; }

    /// Starts recording the match of rule `index` at `key`; returns its id.
    int Begin(int index, std::uint64_t key, const SourceStream& at);
    /// Ends the recording begun last. A match that was aborted is forgotten; a successful one
    /// is added to the trace of the recording around it.
    void End(int id, bool ok, bool aborted, const SourceStream& end, const std::string& token,
             const IntegerRegister& integer, int depth);

    /// Traces an action about to be called.
    void Action(ParseAction action, const ParseRule& rule, const SourceStream& at,
                const std::string& token, const IntegerRegister& integer);
    /// Traces a push or pop of a node-stack slot.
    void Slot(bool push, const SourceStream& at);
    /// Traces the use of a remembered match.
    void Used(int id, const SourceStream& at);

    /// The length of the trace being recorded (to cut back to when an attempt fails).
    std::size_t Mark() const { return recording_.empty() ? 0 : Recording().trace.size(); }
    /// Cuts the trace being recorded back to `mark`.
    void CutBack(std::size_t mark);

  private:
    RememberedMatch& Recording() { return matches_[static_cast<std::size_t>(recording_.back())]; }
    const RememberedMatch& Recording() const {
        return matches_[static_cast<std::size_t>(recording_.back())];
    }

    std::deque<RememberedMatch> matches_;
    std::vector<std::unordered_map<std::uint64_t, int>> byRule_;
    std::vector<int> recording_;                       ///< matches being recorded, innermost last
    std::vector<std::pair<int, std::uint64_t>> keys_;  ///< the rule and key of each match
};

}  // namespace wf
