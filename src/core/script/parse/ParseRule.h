#pragma once
// The parser-combinator library both script grammars are built with.
//
// A grammar is a graph of `ParseRule`s built once at run time from primitives (literals,
// keywords, operators, token recognisers) with combinators (ordered choice, sequence, optional,
// repetition, separated list, node-stack scope, no-skip). Matching is a recursive-descent,
// ordered-choice search with backtracking to the start of every failed rule; there is no
// separate lexer, and whitespace and comments are skipped in front of every rule unless the
// rule is marked no-skip. A rule may carry an action called when it matched and an error
// recorded when it failed; actions build the syntax tree on the node stack of a `ParseContext`.
// The context keeps the error that got furthest into the text. A depth limit turns runaway
// nesting into a clear error instead of a stack overflow. Built grammars are read-only, so
// several threads may parse with them at once, each with its own context and stream.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/script/parse/ParseContext.h"
#include "core/script/parse/ScriptKeywords.h"
#include "core/script/parse/SourceStream.h"

namespace wf {

/// What a rule does when it is matched.
enum class RuleKind : std::uint8_t {
    Literal,      ///< exactly its text
    Keyword,      ///< its text, not followed by a letter or digit
    Operator,     ///< its text; sets the token text
    Empty,        ///< nothing; always matches
    Identifier,   ///< a letter or `_`, then letters, digits and `_`
    CallName,     ///< an identifier directly followed by `(` (consumed)
    Integer,      ///< `$hex` or `[-]decimal`, not followed by a letter or digit
    String,       ///< "..." pieces joined by `+`
    Said,         ///< '...' pieces joined by `+`
    Braces,       ///< {...} pieces joined by `+`
    SameLine,     ///< looks ahead: the next token starts on the current line
    Alternative,  ///< the first child that matches
    Sequence,     ///< every child in order
    Optional,     ///< the child once, always matches
    Repeat,       ///< the child zero or more times
    List,         ///< child, then any number of (separator, child)
    Scope,        ///< the child inside a fresh node-stack slot
    Lookahead,    ///< matches when the child matches, consuming nothing
    NotAhead,     ///< matches when the child does not match, consuming nothing
    Check,        ///< matches when its check holds for what the parse built, consuming nothing
    Wrap,         ///< the child (named rules and rules with actions)
};

/// A check on what the parse has built (see RuleSet::When).
using ParseCheck = bool (*)(const ParseContext&);

/// One node of a grammar graph.
struct ParseRule {
    RuleKind kind = RuleKind::Empty;
    std::vector<const ParseRule*> children;  ///< alternative, sequence, list (item, separator)
    const ParseRule* child = nullptr;        ///< unary combinators and named rules
    std::string text;                        ///< literal text (also shown in messages)
    std::string error;                       ///< recorded when the rule fails, if not empty
    ParseAction onMatch = nullptr;           ///< called when the rule matched
    ParseAction onFail = nullptr;            ///< called when the rule failed (to undo)
    ParseCheck check = nullptr;              ///< the check of a Check rule
    bool noSkip = false;                     ///< no whitespace or comments skipped in front
    bool named = false;                      ///< a named rule: referenced, never copied
    int memoIndex = -1;  ///< a named rule's index among the rules whose matches are remembered
};

/// Owns the rules of one grammar and offers the primitives and combinators to build them.
/// Rules are referred to by pointer, so forward and recursive references to named rules work
/// whatever the order of definition; a named rule that is never defined matches nothing.
class RuleSet {
  public:
    using R = const ParseRule*;

    R Lit(std::string text);
    /// A literal that records `Expected "text" ` when it fails.
    R LitE(std::string text);
    R Kw(std::string text);
    /// A keyword that records `Expected "text" ` when it fails.
    R KwE(std::string text);
    /// A word of the keyword table as a keyword.
    R Kw(ScriptKeyword word) { return Kw(std::string(KeywordText(word))); }
    /// A word of the keyword table as a keyword that records `Expected "word" ` when it fails.
    R KwE(ScriptKeyword word) { return KwE(std::string(KeywordText(word))); }
    R Op(std::string text);
    R Empty();
    R Ident();
    R CallName();
    R Int();
    R Str();
    R SaidStr();
    R Braces();
    R SameLine();

    R Alt(std::initializer_list<R> rules);
    R Seq(std::initializer_list<R> rules);
    R Opt(R rule);
    R Rep(R rule);
    R List(R item, R separator);
    R Scope(R rule);
    R Peek(R rule);
    R NotPeek(R rule);
    R NoSkip(R rule);
    /// Matches, consuming nothing, when `check` holds. The check may look only at what the
    /// enclosing rule built from the text it matched, so that a rule still matches the same
    /// way wherever it is used.
    R When(ParseCheck check);
    /// Marks `rule` itself no-skip (for rules that must see the whitespace in front of them).
    R Unskipped(R rule) {
        const_cast<ParseRule*>(rule)->noSkip = true;
        return rule;
    }
    /// `rule` with an action on success and, when `error` is not empty, an error on failure.
    R Act(R rule, ParseAction onMatch, std::string error = {});
    /// `rule` with an error recorded when it fails.
    R Err(R rule, std::string error);
    /// `rule` with an action when it fails (undoing what an earlier action built).
    R OnFail(R rule, ParseAction onFail);

    /// A named rule, defined later with Define (it may be referenced before).
    ParseRule* Named();
    /// Gives a named rule its expression.
    void Define(ParseRule* named, R expression) { named->child = expression; }

    /// Every rule made, in the order made.
    const std::deque<ParseRule>& Rules() const { return rules_; }

  private:
    ParseRule* New(RuleKind kind);
    // A rule that carries the given action and error: the rule itself, copied, when it has
    // none of its own (one level less to match), else a wrapper around it.
    ParseRule* WithAction(R rule);
    std::deque<ParseRule> rules_;
    int namedCount_ = 0;
};

/// Matches one rule: skips whitespace and comments (unless no-skip), runs the rule, calls its
/// action or records its error, and on failure puts the stream back where the rule started.
bool MatchRule(const ParseRule& rule, ParseContext& context, SourceStream& stream);

/// Skips whitespace, `//` line comments and `/* */` block comments.
void SkipWhitespaceAndComments(SourceStream& stream);

/// True for A-Z and a-z.
constexpr bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
/// True for 0-9.
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace wf
