/*
 * Builds grammar rules into a `RuleSet` and matches them against a `SourceStream`, with a
 * `ParseContext` holding the error state, token registers, depth counters and memo. `RuleSet`
 * keeps every rule in a deque, so the pointers rules hold to one another stay valid as more rules
 * are added. `MatchRule` is the single entry point for every rule. It skips whitespace and
 * comments, guards depth, and dispatches to `MatchKind`, or to `MatchRemembered` for named rules
 * when the memo is enabled. It then runs the rule's action or failure action, recording each in
 * the memo trace before calling it so that a replay can repeat it.
 */
#include "core/script/parse/ParseRule.h"

#include <algorithm>

namespace wf {

// ---------------------------------------------------------------- context

void ParseContext::RecordError(const std::string& message, SourcePosition position) {
    if (aborted_) return;
    // Keeps the error that got furthest: a later error replaces the stored one only when it lies
    // strictly past it, so at equal positions the first recorded wins. An empty message leaves no
    // error flagged, so the next error of any position replaces it.
    if (!hasError_ || errorPosition_ < position) {
        errorMessage_ = message;
        errorPosition_ = position;
        hasError_ = !message.empty();
    }
}

void ParseContext::Abort(const char* message, SourcePosition position) {
    // Once aborted, the abort message stays final: `RecordError` and later aborts both return
    // early.
    if (aborted_) return;
    errorMessage_ = message;
    errorPosition_ = position;
    hasError_ = true;
    aborted_ = true;
}

void ParseContext::RecordStickyError(const char* message, SourcePosition position) {
    // Only the first sticky error is kept.
    if (stickyMessage_.empty()) {
        stickyMessage_ = message;
        stickyPosition_ = position;
    }
}

FunctionDefinition* ParseContext::Function() const {
    if (!function) return nullptr;
    // Only method and procedure definitions count as functions; any other node kind gives null.
    if (function->Kind() == NodeKind::MethodDefinition) {
        return static_cast<MethodDefinition*>(function.get());
    }
    if (function->Kind() == NodeKind::ProcedureDefinition) {
        return static_cast<ProcedureDefinition*>(function.get());
    }
    return nullptr;
}

// ---------------------------------------------------------------- building

ParseRule* RuleSet::New(RuleKind kind) {
    // `emplace_back` on a deque never moves existing elements, which is why the returned pointer
    // may be stored in other rules.
    ParseRule& r = rules_.emplace_back();
    r.kind = kind;
    return &r;
}

namespace {
std::string ExpectedMessage(const std::string& text) {
    return "Expected \"" + text + "\" ";
}
}  // namespace

RuleSet::R RuleSet::Lit(std::string text) {
    ParseRule* r = New(RuleKind::Literal);
    r->text = std::move(text);
    return r;
}
RuleSet::R RuleSet::LitE(std::string text) {
    ParseRule* r = New(RuleKind::Literal);
    // The message is built before `text` is moved from, since the move leaves `text` unspecified.
    r->error = ExpectedMessage(text);
    r->text = std::move(text);
    return r;
}
RuleSet::R RuleSet::Kw(std::string text) {
    ParseRule* r = New(RuleKind::Keyword);
    r->text = std::move(text);
    return r;
}
RuleSet::R RuleSet::KwE(std::string text) {
    ParseRule* r = New(RuleKind::Keyword);
    r->error = ExpectedMessage(text);
    r->text = std::move(text);
    return r;
}
RuleSet::R RuleSet::Op(std::string text) {
    ParseRule* r = New(RuleKind::Operator);
    r->text = std::move(text);
    return r;
}
RuleSet::R RuleSet::Empty() {
    return New(RuleKind::Empty);
}
RuleSet::R RuleSet::Ident() {
    return New(RuleKind::Identifier);
}
RuleSet::R RuleSet::CallName() {
    return New(RuleKind::CallName);
}
RuleSet::R RuleSet::Int() {
    return New(RuleKind::Integer);
}
RuleSet::R RuleSet::Str() {
    return New(RuleKind::String);
}
RuleSet::R RuleSet::SaidStr() {
    return New(RuleKind::Said);
}
RuleSet::R RuleSet::Braces() {
    return New(RuleKind::Braces);
}
RuleSet::R RuleSet::SameLine() {
    ParseRule* r = New(RuleKind::SameLine);
    r->noSkip = true;
    return r;
}

RuleSet::R RuleSet::Alt(std::initializer_list<R> rules) {
    ParseRule* r = New(RuleKind::Alternative);
    // Chains stay flat: an alternative without an action absorbs its children's children.
    for (R c : rules) {
        // Only a plain inner alternative is flattened: one with an action, error or no-skip flag
        // must still run as its own rule. Named rules are `Wrap` rules and never get flattened.
        // For example, Alt({a, Alt({b, c})}) gets the children a, b, c.
        if (c->kind == RuleKind::Alternative && !c->onMatch && !c->onFail && c->error.empty() &&
            !c->noSkip) {
            r->children.insert(r->children.end(), c->children.begin(), c->children.end());
        } else {
            r->children.push_back(c);
        }
    }
    return r;
}
RuleSet::R RuleSet::Seq(std::initializer_list<R> rules) {
    ParseRule* r = New(RuleKind::Sequence);
    for (R c : rules) {
        // Flattens a plain inner sequence the same way Alt does, so Seq({a, Seq({b, c})}) gets the
        // children a, b, c.
        if (c->kind == RuleKind::Sequence && !c->onMatch && !c->onFail && c->error.empty() &&
            !c->noSkip) {
            r->children.insert(r->children.end(), c->children.begin(), c->children.end());
        } else {
            r->children.push_back(c);
        }
    }
    return r;
}
RuleSet::R RuleSet::Opt(R rule) {
    ParseRule* r = New(RuleKind::Optional);
    r->child = rule;
    return r;
}
RuleSet::R RuleSet::Rep(R rule) {
    ParseRule* r = New(RuleKind::Repeat);
    r->child = rule;
    return r;
}
RuleSet::R RuleSet::List(R item, R separator) {
    ParseRule* r = New(RuleKind::List);
    // `MatchKind` relies on this order: `children[0]` is the item and `children[1]` the separator.
    r->children = {item, separator};
    return r;
}
RuleSet::R RuleSet::Scope(R rule) {
    ParseRule* r = New(RuleKind::Scope);
    r->child = rule;
    return r;
}
RuleSet::R RuleSet::Peek(R rule) {
    ParseRule* r = New(RuleKind::Lookahead);
    r->child = rule;
    return r;
}
RuleSet::R RuleSet::NotPeek(R rule) {
    ParseRule* r = New(RuleKind::NotAhead);
    r->child = rule;
    r->noSkip = true;
    return r;
}
RuleSet::R RuleSet::NoSkip(R rule) {
    // A copy of the rule itself, so that nothing is skipped in front of it.
    ParseRule* r = New(rule->kind);
    *r = *rule;
    // The original is left untouched because other rules may point to it.
    r->noSkip = true;
    return r;
}
RuleSet::R RuleSet::When(ParseCheck check) {
    ParseRule* r = New(RuleKind::Check);
    r->check = check;
    r->noSkip = true;
    return r;
}
ParseRule* RuleSet::WithAction(R rule) {
    // A rule carrying nothing is copied rather than changed in place, since it may be shared, and
    // the caller then sets the action on the copy. A rule that already has an action, error or
    // name is wrapped, so that its own behaviour still runs inside.
    if (!rule->named && !rule->onMatch && !rule->onFail && rule->error.empty()) {
        ParseRule* r = New(rule->kind);
        *r = *rule;
        return r;
    }
    ParseRule* r = New(RuleKind::Wrap);
    r->child = rule;
    r->text = rule->text;
    return r;
}
RuleSet::R RuleSet::Act(R rule, ParseAction onMatch, std::string error) {
    ParseRule* r = WithAction(rule);
    r->onMatch = onMatch;
    r->error = std::move(error);
    return r;
}
RuleSet::R RuleSet::Err(R rule, std::string error) {
    return Act(rule, nullptr, std::move(error));
}
RuleSet::R RuleSet::OnFail(R rule, ParseAction onFail) {
    ParseRule* r = WithAction(rule);
    r->onFail = onFail;
    return r;
}
ParseRule* RuleSet::Named() {
    ParseRule* r = New(RuleKind::Wrap);
    r->named = true;
    // Each named rule gets the next memo index, so the indices run 0, 1, 2… in order of creation.
    r->memoIndex = namedCount_++;
    return r;
}

// ---------------------------------------------------------------- matching

namespace {

bool IsIdentChar(char c) {
    return IsLetter(c) || IsDigit(c) || c == '_';
}
bool IsWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool MatchText(const std::string& text, SourceStream& s) {
    if (text.empty()) return true;
    if (text.size() == 1) {
        // A one-character text needs no copy of the stream.
        if (s.Peek() != text[0]) return false;
        s.Advance();
        return true;
    }
    if (s.Peek() != text[0]) return false;
    // Matching on a copy leaves `s` unmoved when only a prefix of `text` matches.
    SourceStream t = s;
    for (char c : text) {
        if (t.Peek() != c) return false;
        t.Advance();
    }
    s = t;
    return true;
}

bool MatchIdentifier(ParseContext& ctx, SourceStream& s) {
    char c = s.Peek();
    if (!IsLetter(c) && c != '_') return false;
    // The token is cleared only once the first character qualifies, so a failed match leaves the
    // previous token in place.
    ctx.token.clear();
    while (IsIdentChar(c)) {
        ctx.token.push_back(c);
        s.Advance();
        c = s.Peek();
    }
    return true;
}

bool MatchInteger(ParseContext& ctx, SourceStream& s) {
    SourceStream t = s;
    bool hex = false, negative = false;
    long value = 0;
    int digits = 0;
    bool overflow = false;
    if (t.Peek() == '$') {
        hex = true;
        t.Advance();
        for (int d; (d = HexDigit(t.Peek())) >= 0; t.Advance(), ++digits) {
            // Once the value passes 0xFFFFF it stops growing. This keeps `long` from overflowing
            // on long digit runs while the value still exceeds 65535, so the overflow below is
            // still detected.
            if (value <= 0xFFFFF) value = value * 16 + d;
        }
    } else {
        if (t.Peek() == '-') {
            negative = true;
            t.Advance();
        }
        for (char c; IsDigit(c = t.Peek()); t.Advance(), ++digits) {
            if (value <= 0xFFFFF) value = value * 10 + (c - '0');
        }
    }
    // A number directly followed by an identifier character is not a number, so `12ab` fails here.
    // In that case `s` is never advanced, because only the copy `t` has moved.
    if (digits == 0 || IsIdentChar(t.Peek())) return false;
    if (negative) value = -value;
    // For example, `70000` is flagged too large and is stored as 70000 & 0xFFFF = 4464. `-1` is in
    // range and is stored as 65535 with `negative` set.
    overflow = value > 65535 || value < -32768;
    if (overflow) {
        ctx.RecordError(kIntegerTooLargeMessage, t.Position());
        ctx.RecordStickyError(kIntegerTooLargeMessage, t.Position());
    }
    ctx.integer.value = static_cast<std::uint16_t>(value & 0xFFFF);
    ctx.integer.negative = negative;
    ctx.integer.hex = hex;
    s = t;
    return true;
}

// One quoted piece after its opening delimiter has been seen. A backslash makes the next
// character literal (`\n` and `\t` give a line feed and a tab), so `"C:\\"` is the text
// `C:\` and its last quote closes it.
bool MatchQuotedPiece(ParseContext& ctx, SourceStream& s, char open, char close) {
    // Appends to `ctx.token` without clearing it, so that several pieces joined by `+` build up
    // one text.
    if (s.Peek() != open) return false;
    s.Advance();
    for (;;) {
        char c = s.Peek();
        // A piece that reaches the end of the input without its closing delimiter fails.
        if (c == 0) return false;
        s.Advance();
        if (c == close) return true;
        if (c == '\\') {
            char e = s.Peek();
            if (e == 0) return false;
            s.Advance();
            ctx.token.push_back(e == 'n' ? '\n' : e == 't' ? '\t' : e);
        } else {
            ctx.token.push_back(c);
        }
    }
}

bool MatchQuoted(ParseContext& ctx, SourceStream& s, char open, char close) {
    if (s.Peek() != open) return false;
    // Cleared here and not in the piece, so that `"ab"+ "cd"` gives `abcd`.
    ctx.token.clear();
    SourceStream t = s;
    if (!MatchQuotedPiece(ctx, t, open, close)) return false;
    // The `+` must follow the closing delimiter directly. After `"ab" + "cd"` only `"ab"` is
    // matched, and the `+` is left in the stream.
    while (t.Peek() == '+') {
        t.Advance();
        SkipWhitespaceAndComments(t);
        if (!MatchQuotedPiece(ctx, t, open, close)) return false;
    }
    s = t;
    return true;
}

// Skips whitespace characters only; true when something was skipped.
bool SkipWhitespace(SourceStream& s) {
    bool any = false;
    while (IsWhitespace(s.Peek())) {
        s.Advance();
        any = true;
    }
    return any;
}

bool MatchKind(const ParseRule& r, ParseContext& ctx, SourceStream& s) {
    switch (r.kind) {
        case RuleKind::Literal:
            return MatchText(r.text, s);
        case RuleKind::Keyword: {
            SourceStream t = s;
            if (!MatchText(r.text, t)) return false;
            const char c = t.Peek();
            // Only letters and digits block the match: `if` fails on `iffy` but matches in front
            // of `if_x`.
            if (IsLetter(c) || IsDigit(c)) return false;
            s = t;
            return true;
        }
        case RuleKind::Operator:
            if (!MatchText(r.text, s)) return false;
            ctx.token = r.text;
            return true;
        case RuleKind::Empty:
            return true;
        case RuleKind::Identifier:
            return MatchIdentifier(ctx, s);
        case RuleKind::CallName: {
            SourceStream t = s;
            // The `(` must follow with no space, so `foo(` matches but `foo (` does not.
            if (!MatchIdentifier(ctx, t) || t.Peek() != '(') return false;
            t.Advance();
            s = t;
            return true;
        }
        case RuleKind::Integer:
            return MatchInteger(ctx, s);
        case RuleKind::String:
            return MatchQuoted(ctx, s, '"', '"');
        case RuleKind::Said:
            return MatchQuoted(ctx, s, '\'', '\'');
        case RuleKind::Braces:
            return MatchQuoted(ctx, s, '{', '}');
        case RuleKind::SameLine: {
            SourceStream t = s;
            SkipWhitespaceAndComments(t);
            // Looks ahead on a copy, so nothing is consumed. The end of the input counts as not on
            // the same line.
            return !t.AtEnd() && t.Line() == s.Line();
        }
        case RuleKind::Alternative:
            for (const ParseRule* c : r.children) {
                if (MatchRule(*c, ctx, s)) return true;
            }
            return false;
        case RuleKind::Sequence:
            for (const ParseRule* c : r.children) {
                if (!MatchRule(*c, ctx, s)) return false;
            }
            return true;
        case RuleKind::Optional:
            // A failed child has already restored `s` in `MatchRule`, so the result can be
            // ignored.
            MatchRule(*r.child, ctx, s);
            return true;
        case RuleKind::Repeat:
            for (;;) {
                SourceStream before = s;
                if (!MatchRule(*r.child, ctx, s)) break;
                // Only whitespace is skipped here; comments are left for the next `MatchRule` to
                // skip.
                SkipWhitespace(s);
                if (!before.Before(s)) break;  // a pass that consumed nothing would loop forever
            }
            return true;
        case RuleKind::List: {
            if (!MatchRule(*r.children[0], ctx, s)) return false;
            for (;;) {
                SourceStream before = s;
                // If either the separator or the following item fails, the stream goes back to
                // before the separator. So in `a, b,` the trailing `,` is left unconsumed.
                if (!MatchRule(*r.children[1], ctx, s) || !MatchRule(*r.children[0], ctx, s)) {
                    s = before;
                    break;
                }
                if (!before.Before(s)) break;
            }
            return true;
        }
        case RuleKind::Scope: {
            // The push and pop are traced in the memo before they happen, so a replay rebuilds the
            // same slot structure. The slot is popped whether or not the child matched.
            ctx.memo.Slot(true, s);
            ctx.PushSlot();
            const bool ok = MatchRule(*r.child, ctx, s);
            ctx.memo.Slot(false, s);
            ctx.PopSlot();
            return ok;
        }
        case RuleKind::Lookahead: {
            SourceStream t = s;
            // The child runs on a copy, so the stream does not move, but any actions of the child
            // are still called.
            return MatchRule(*r.child, ctx, t);
        }
        case RuleKind::NotAhead: {
            SourceStream t = s;
            return !MatchRule(*r.child, ctx, t);
        }
        case RuleKind::Check:
            return r.check(ctx);
        case RuleKind::Wrap:
            // A named rule that was never given an expression has no child and fails.
            return r.child && MatchRule(*r.child, ctx, s);
    }
    return false;
}

// Does again what a remembered match did.
void Replay(ParseContext& ctx, const RememberedMatch& m) {
    for (const TraceStep& step : m.trace) {
        switch (step.kind) {
            case TraceStep::Kind::Action:
                // Each action gets back the token and integer it saw when it first ran, since the
                // replay does no lexing.
                ctx.token = step.token;
                ctx.integer = step.integer;
                step.action(ctx, *step.rule, step.at);
                break;
            case TraceStep::Kind::PushSlot:
                ctx.PushSlot();
                break;
            case TraceStep::Kind::PopSlot:
                ctx.PopSlot();
                break;
            case TraceStep::Kind::Match:
                // A step that refers to another remembered match replays that match's own trace in
                // its place.
                Replay(ctx, ctx.memo.Match(step.match));
                break;
        }
    }
    ctx.token = m.token;
    ctx.integer = m.integer;
}

// Matches a named rule once per place: later matches there use what the first one did.
bool MatchRemembered(const ParseRule& r, ParseContext& ctx, SourceStream& s) {
    RuleMemo& memo = ctx.memo;
    const std::uint64_t key = s.Key();
    // The key is taken after whitespace has been skipped, so it identifies where the rule's text
    // actually starts.
    if (const int id = memo.Find(r.memoIndex, key); id >= 0) {
        const RememberedMatch& m = memo.Match(id);
        // A remembered failure fails at once, since a rule's result depends only on the text from
        // this place.
        if (!m.ok) return false;
        // A match that would now go deeper than a parse may is matched afresh, to stop there.
        if (ctx.depth + m.depth <= kMaxParseDepth) {
            Replay(ctx, m);
            s = m.end;
            ctx.peakDepth = std::max(ctx.peakDepth, ctx.depth + m.depth);
            // Adds the reuse to the recording of the enclosing named match, so replaying that
            // match reuses this one too.
            memo.Used(id, s);
            return true;
        }
    }
    const int outerPeak = ctx.peakDepth;
    // The peak is reset so that it measures only this rule's descent. The outer peak is merged
    // back afterwards. For example, at depth 10 with a peak of 25, the remembered depth is 15.
    ctx.peakDepth = ctx.depth;
    const int id = memo.Begin(r.memoIndex, key, s);
    const bool ok = MatchKind(r, ctx, s);
    const int depth = ctx.peakDepth - ctx.depth;
    ctx.peakDepth = std::max(outerPeak, ctx.peakDepth);
    memo.End(id, ok, ctx.Aborted(), s, ctx.token, ctx.integer, depth);
    return ok;
}

}  // namespace

void SkipWhitespaceAndComments(SourceStream& s) {
    for (;;) {
        bool skipped = SkipWhitespace(s);
        // A lone `/` that opens no comment is left in place.
        if (s.Peek() == '/') {
            SourceStream t = s;
            t.Advance();
            const char next = t.Peek();
            if (next == '/') {
                // To the end of the line (the line feed included) or of the input.
                for (char c; (c = t.Peek()) != 0;) {
                    t.Advance();
                    if (c == '\n') break;
                }
                s = t;
                skipped = true;
            } else if (next == '*') {
                // To the first `/` right after a `*` that is not part of the opening `/*`,
                // so `/*/` opens a comment; an unterminated comment runs to the end.
                t.Advance();
                bool star = false;
                for (char c; (c = t.Peek()) != 0;) {
                    t.Advance();
                    if (c == '/' && star) break;
                    star = c == '*';
                }
                s = t;
                skipped = true;
            }
        }
        // The loop repeats while anything was skipped, because whitespace and comments may
        // alternate.
        if (!skipped) return;
    }
}

bool MatchRule(const ParseRule& rule, ParseContext& ctx, SourceStream& s) {
    // `skippedAt` holds where the last skip ended. Nested rules that start at that same place
    // therefore do not scan again.
    if (!rule.noSkip && s.Key() != ctx.skippedAt) {
        SkipWhitespaceAndComments(s);
        ctx.skippedAt = s.Key();
    }
    if (ctx.Aborted()) return false;
    // A token rule without an error of its own that cannot match here fails at once: nothing
    // to save, call or restore.
    if (rule.kind <= RuleKind::Operator && !rule.onFail && rule.error.empty() &&
        !rule.text.empty() && s.Peek() != rule.text[0]) {
        return false;
    }
    if (++ctx.depth > kMaxParseDepth) {
        // The abort is final for the whole parse: every later `MatchRule` returns false at the
        // aborted check above.
        ctx.Abort(kTooDeepMessage, s.Position());
        --ctx.depth;
        return false;
    }
    if (ctx.depth > ctx.peakDepth) ctx.peakDepth = ctx.depth;
    const SourceStream saved = s;
    // The mark is the length of the enclosing recording's trace, so a failure can drop whatever
    // this attempt added to it.
    const std::size_t mark = ctx.memo.Mark();
    const bool ok = rule.memoIndex >= 0 && ctx.memo.enabled ? MatchRemembered(rule, ctx, s)
                                                            : MatchKind(rule, ctx, s);
    --ctx.depth;
    if (ok) {
        if (rule.onMatch && !ctx.Aborted()) {
            // The action is traced before it is called, together with the registers it sees.
            ctx.memo.Action(rule.onMatch, rule, s, ctx.token, ctx.integer);
            rule.onMatch(ctx, rule, s);
        }
        return true;
    }
    // The failed attempt's actions are dropped from the trace. Only the failure action is traced,
    // because it undoes what the attempt built.
    ctx.memo.CutBack(mark);
    if (rule.onFail) {
        ctx.memo.Action(rule.onFail, rule, s, ctx.token, ctx.integer);
        rule.onFail(ctx, rule, s);
    }
    // The error is recorded at the position the failed attempt reached before the stream is reset.
    // A sequence that matched several children thus reports past them, which favours it as the
    // furthest error.
    if (!rule.error.empty()) ctx.RecordError(rule.error, s.Position());
    s = saved;
    return false;
}

}  // namespace wf
