/*
 * Encodes said strings and synonym pairs against the parser vocabulary and checks said text
 * against the interpreter's said grammar. EncodeSaid walks the text once, writing one byte per
 * operator and two big-endian bytes per known word, and closes with kSaidEnd. Separately,
 * CheckSaidGrammar cuts the same text into SaidPiece tokens, rejects '&', '#' and unbalanced
 * brackets first, then runs the recursive-descent SaidGrammar and turns the token where it stopped
 * into a message. Problems are collected as messages and never stop the encoding.
 */
#include "core/script/compile/SaidString.h"

#include <algorithm>
#include <cstddef>

#include "core/script/format/ScriptFormat.h"

namespace wf {
namespace {

// Only these three characters separate words, so any other character, a '\r' for one, stays part
// of a word.
constexpr std::string_view kWordTrim = " \t\n";

// "  look " gives "look"; a run of blanks alone gives an empty view.
std::string_view Trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kWordTrim);
    if (first == std::string_view::npos) return {};
    const std::size_t last = s.find_last_not_of(kWordTrim);
    return s.substr(first, last - first + 1);
}

// A said text cut into operators and words; used by the grammar check.
struct SaidPiece {
    char op = 0;       ///< the operator character, 0 for a word
    std::string word;  ///< the word, for a word
};

// Cuts the text at the operators. A word with blanks inside is two words standing next to
// each other, which the grammar then rejects.
std::vector<SaidPiece> Tokens(std::string_view text) {
    // "look tree/x" gives the words look and tree, the operator '/', then the word x.
    std::vector<SaidPiece> tokens;
    auto flushWords = [&tokens](std::string_view run) {
        std::string_view rest = Trimmed(run);
        while (!rest.empty()) {
            // The min turns npos (no blank left) into the end of the run, so the last word takes
            // the rest.
            const std::size_t end = std::min(rest.find_first_of(kWordTrim), rest.size());
            tokens.push_back({0, std::string(rest.substr(0, end))});
            rest = Trimmed(rest.substr(end));
        }
    };
    std::size_t wordStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only characters in kSaidOperators cut the text; every other character collects into the
        // current run of words.
        if (kSaidOperators.find(text[i]) == std::string_view::npos) continue;
        flushWords(text.substr(wordStart, i - wordStart));
        tokens.push_back({text[i], {}});
        wordStart = i + 1;
    }
    flushWords(text.substr(wordStart));
    return tokens;
}

// The interpreter's said grammar, as a recursive descent over the tokens:
//   said  := expr? part? part? '>'? end
//   part  := '/' expr? | '[' '/' expr? ']'
//   expr  := entry (',' entry)*
//   entry := atom mod*
//   atom  := word | '(' expr ')' | '[' expr ']'
//   mod   := '<' atom | '[' '<' atom mod* ']'
class SaidGrammar {
  public:
    // Keeps a reference to the tokens, so they must outlive the grammar object.
    explicit SaidGrammar(const std::vector<SaidPiece>& tokens) : t_(tokens) {}

    // True when the whole token list is one said string; otherwise Stop() is where it failed.
    bool Said() {
        Expr();
        // The second Part is tried only when the first consumed one, so at most two parts are
        // read.
        if (!failed_ && Part()) {
            if (!failed_) Part();
        }
        if (!failed_ && IsOp(pos_, '>')) ++pos_;
        // Leftover tokens fail with pos_ still on the first unconsumed one, which Stop then
        // reports.
        if (!failed_ && pos_ != t_.size()) failed_ = true;
        return !failed_;
    }
    std::size_t Stop() const { return pos_; }

  private:
    // The bounds check makes a look past the end just false, so rules can peek at pos_ + 1 freely.
    bool IsOp(std::size_t at, char op) const { return at < t_.size() && t_[at].op == op; }
    bool IsWord(std::size_t at) const { return at < t_.size() && t_[at].op == 0; }
    bool Expect(char op) {
        if (IsOp(pos_, op)) {
            ++pos_;
            return true;
        }
        // Fails without advancing, so Stop points at the token that was not the expected one.
        failed_ = true;
        return false;
    }
    // An expression may be absent (returns false without failing) where the grammar allows.
    bool StartsAtom() const { return IsWord(pos_) || IsOp(pos_, '(') || BracketOf(pos_, 0); }
    // True when a '[' at `at` is followed by a word or '(' / '[' (an optional expression)
    // or, for `inner` = '<' or '/', by that operator.
    bool BracketOf(std::size_t at, char inner) const {
        if (!IsOp(at, '[')) return false;
        if (inner != 0) return IsOp(at + 1, inner);
        return IsWord(at + 1) || IsOp(at + 1, '(') || IsOp(at + 1, '[');
    }

    // Returns whether a part was consumed; the expression after '/' may be absent, so "look/" is
    // accepted.
    bool Part() {
        if (IsOp(pos_, '/')) {
            ++pos_;
            Expr();
            return true;
        }
        if (BracketOf(pos_, '/')) {
            // Skips both the '[' and the '/' already checked by BracketOf.
            pos_ += 2;
            Expr();
            if (!failed_) Expect(']');
            return true;
        }
        return false;
    }
    void Expr() {
        // An absent expression returns without failing; the caller decides whether that is
        // allowed.
        if (!StartsAtom()) return;
        Entry();
        while (!failed_ && IsOp(pos_, ',')) {
            ++pos_;
            // A comma needs an atom after it: in "a,/b" the grammar fails at the '/'.
            if (!StartsAtom()) {
                failed_ = true;
                return;
            }
            Entry();
        }
    }
    void Entry() {
        Atom();
        while (!failed_) {
            if (IsOp(pos_, '<')) {
                ++pos_;
                if (!StartsAtom()) {
                    failed_ = true;
                    return;
                }
                Atom();
            } else if (BracketOf(pos_, '<')) {
                pos_ += 2;
                if (!StartsAtom()) {
                    failed_ = true;
                    return;
                }
                Entry();
                if (!failed_) Expect(']');
            } else {
                return;
            }
        }
    }
    // Both brackets enclose an expression here; the closer is chosen from the opener, so "(a]"
    // fails at the ']'.
    void Atom() {
        if (IsWord(pos_)) {
            ++pos_;
        } else if (IsOp(pos_, '(') || IsOp(pos_, '[')) {
            const char close = t_[pos_].op == '(' ? ')' : ']';
            ++pos_;
            if (!StartsAtom()) {
                failed_ = true;
                return;
            }
            Expr();
            if (!failed_) Expect(close);
        } else {
            // An operator where an atom is needed fails with pos_ on that operator.
            failed_ = true;
        }
    }

    const std::vector<SaidPiece>& t_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

// A stack of open brackets: a closer must match the latest opener, so "(]" fails, and anything
// left open at the end fails too.
bool BracketsBalance(const std::vector<SaidPiece>& tokens) {
    std::string open;
    for (const SaidPiece& t : tokens) {
        if (t.op == '(' || t.op == '[') {
            open.push_back(t.op);
        } else if (t.op == ')' || t.op == ']') {
            const char want = t.op == ')' ? '(' : '[';
            if (open.empty() || open.back() != want) return false;
            open.pop_back();
        }
    }
    return open.empty();
}

std::string Describe(const SaidPiece& t) {
    return t.op != 0 ? std::string("'") + t.op + "'" : "'" + t.word + "'";
}

void AppendWord(std::string_view run, const ParserVocab& vocab, SaidEncoding& out) {
    const std::string_view word = Trimmed(run);
    if (word.empty()) return;
    // A group is written high byte first: group 0x0123 becomes 0x01 then 0x23.
    if (const auto group = vocab.GroupOf(word)) {
        out.bytes.push_back(static_cast<std::uint8_t>(*group >> 8));
        out.bytes.push_back(static_cast<std::uint8_t>(*group & 0xFF));
    } else if (word.find_first_of(kWordTrim) == std::string_view::npos) {
        // A word with blanks inside is reported by the grammar check as two words.
        out.errors.push_back(NotInVocabularyMessage(word));
    }
}

}  // namespace

std::string NotInVocabularyMessage(std::string_view word) {
    return "'" + std::string(word) + "' is not in the vocabulary.";
}

// The checks run in order: forbidden operators, then bracket balance, then the grammar, so each
// text gets the first of these reasons only.
Result CheckSaidGrammar(std::string_view text) {
    const auto rejected = [](std::string why) {
        return Result::Fail(kInvalidData, std::move(why));
    };
    const std::vector<SaidPiece> tokens = Tokens(text);
    for (const SaidPiece& t : tokens) {
        if (t.op == '&' || t.op == '#') return rejected(Describe(t) + " is not a said operator");
    }
    if (!BracketsBalance(tokens)) return rejected("its brackets do not balance");
    SaidGrammar grammar(tokens);
    if (grammar.Said()) return Result::Success();
    const std::size_t stop = grammar.Stop();
    // A stop at or past the last token means the grammar still needed more, as in "look/tree<".
    if (stop >= tokens.size()) return rejected("it ends too early");
    // Two words in a row get their own message, since "no operator between them" says more than
    // "'tree' is not expected there".
    if (tokens[stop].op == 0 && stop > 0 && tokens[stop - 1].op == 0) {
        return rejected("two words with no operator between them (" + Describe(tokens[stop - 1]) +
                        " and " + Describe(tokens[stop]) + ")");
    }
    return rejected(Describe(tokens[stop]) + " is not expected there");
}

SaidEncoding EncodeSaid(std::string_view text, const ParserVocab& vocab) {
    SaidEncoding out;
    std::size_t wordStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t op = kSaidOperators.find(text[i]);
        if (op == std::string_view::npos) continue;
        AppendWord(text.substr(wordStart, i - wordStart), vocab, out);
        // The operator byte is kSaidFirstOperator plus the operator's index in kSaidOperators.
        out.bytes.push_back(static_cast<std::uint8_t>(kSaidFirstOperator + op));
        wordStart = i + 1;
    }
    AppendWord(text.substr(wordStart), vocab, out);
    out.bytes.push_back(kSaidEnd);
    // The grammar is checked after encoding, so the bytes are produced even for a string that can
    // never match.
    if (const Result grammar = CheckSaidGrammar(text); !grammar) {
        out.errors.push_back("The said string '" + std::string(text) +
                             "' can never match: " + grammar.message + ".");
    }
    return out;
}

// Both words are always looked up, so a pair with two unknown words reports both; each unknown one
// is written as 0.
SynonymEncoding EncodeSynonym(std::string_view word, std::string_view replacement,
                              const ParserVocab& vocab) {
    SynonymEncoding out;
    auto group = [&](std::string_view w) -> std::uint16_t {
        if (auto g = vocab.GroupOf(w)) return *g;
        out.errors.push_back(NotInVocabularyMessage(w));
        return 0;
    };
    out.wordGroup = group(word);
    out.replacementGroup = group(replacement);
    return out;
}

}  // namespace wf
