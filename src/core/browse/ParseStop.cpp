/*
 * Runs the script grammar over an editor's text through a line source that reports a stop
 * position, and keeps a snapshot of the parse context at the moment the parse reaches it.
 * ParseToStop builds that source and attaches it to a fresh parse context and script while
 * MatchRule runs. It then takes the matching snapshot, or else the first one, together with the
 * partial script. ReceiverClass and ScriptOfStop read that result: one names the class a send goes
 * to, the other picks which of the BrowseSnapshot's scripts the text stands for.
 */
#include "core/browse/ParseStop.h"

#include "core/browse/BrowseSnapshot.h"
#include "core/script/parse/Grammar.h"
#include "core/script/parse/ParseContext.h"
#include "core/script/parse/ParseRule.h"
#include "core/script/parse/SourceStream.h"

namespace wf {
namespace {

// The editor's text as lines, with a stop that records the parse state when it is reached.
class StoppingSource : public LineSource {
  public:
    StoppingSource(std::string_view text, int stopLine, int stopColumn, std::string word)
        : text_(text), stopLine_(stopLine), stopColumn_(stopColumn), word_(std::move(word)) {
        // Splits on '\n' only and drops a trailing '\r' from the length. Any text gives at least
        // one line: "a\n" gives two lines, the last one empty, and an empty text gives one line of
        // length 0.
        std::size_t start = 0;
        for (;;) {
            std::size_t feed = text_.find('\n', start);
            std::size_t end = feed == std::string_view::npos ? text_.size() : feed;
            std::size_t length = end - start;
            if (length > 0 && text_[end - 1] == '\r') --length;
            lines_.push_back({start, static_cast<int>(length)});
            if (feed == std::string_view::npos) break;
            start = feed + 1;
        }
        if (stopLine_ >= static_cast<int>(lines_.size())) {
            stopLine_ = static_cast<int>(lines_.size()) - 1;
            stopColumn_ = lines_.back().length;
        }
        // A column past the line's end is clamped to that end.
        if (stopColumn_ > lines_[static_cast<std::size_t>(stopLine_)].length) {
            stopColumn_ = lines_[static_cast<std::size_t>(stopLine_)].length;
        }
    }

    // Watch must come before the parse and Unwatch after it, while the context still lives;
    // StopReached does nothing while no context is attached.
    void Watch(ParseContext& context) { context_ = &context; }
    void Unwatch() { context_ = nullptr; }
    // Prefers the snapshot whose token matched word_; otherwise returns the first snapshot, whose
    // reached flag stays false when the stop was never hit.
    StopState Take() {
        if (matched_.reached) return std::move(matched_);
        return std::move(first_);
    }

    // The text is fixed for the whole parse, and the stop is always present.
    bool MayChange() const override { return false; }
    int LineCount() const override { return static_cast<int>(lines_.size()); }
    int LineLength(int i) const override { return lines_[static_cast<std::size_t>(i)].length; }
    const char* LineChars(int i) const override {
        return text_.data() + lines_[static_cast<std::size_t>(i)].offset;
    }
    bool HasStop() const override { return true; }
    int StopLine() const override { return stopLine_; }
    int StopColumn() const override { return stopColumn_; }

    // May be called each time the parse reaches the stop. Once a match is held, later calls do
    // nothing. A non-matching moment is kept only when none was kept before, so first_ holds the
    // earliest one.
    void StopReached() const override {
        if (!context_ || matched_.reached) return;
        const bool matches = word_.empty() || context_->token == word_;
        if (!matches && first_.reached) return;
        StopState state = Capture(*context_);
        if (matches) {
            // An empty word_ makes the very first moment the match.
            matched_ = std::move(state);
            // Nothing after this moment is needed: end the parse quickly.
            context_->Abort("", 0);
        } else {
            first_ = std::move(state);
        }
    }

  private:
    // Copies what the context is building into a standalone StopState: the class header fields,
    // the function's parameters, its non-null temporaries' names and the send's object name.
    static StopState Capture(const ParseContext& c) {
        StopState s;
        s.reached = true;
        s.token = c.token;
        if (c.classDef) {
            s.inClass = true;
            s.classIsInstance = c.classDef->isInstance;
            s.className = c.classDef->name;
            s.superclass = c.classDef->superclass;
        }
        if (const FunctionDefinition* f = c.Function()) {
            s.inFunction = true;
            s.parameters = f->parameters;
            for (const auto& t : f->temporaries) {
                if (t) s.temporaries.push_back(t->name);
            }
        }
        // The send is the top node, or the node under a selector being read.
        const SyntaxNode* top = c.Top();
        const SyntaxNode* below = c.Parent();
        const SendCall* send = nullptr;
        if (top && top->Kind() == NodeKind::SendCall) {
            send = static_cast<const SendCall*>(top);
        } else if ((!top || top->Kind() == NodeKind::SendParam) && below &&
                   below->Kind() == NodeKind::SendCall) {
            send = static_cast<const SendCall*>(below);
        }
        // The object's name comes from the send's variable when it has one, else from objectName.
        if (send) {
            s.inSend = true;
            s.sendObject = send->objectVariable ? send->objectVariable->name : send->objectName;
        }
        return s;
    }

    struct Line {
        std::size_t offset;
        int length;
    };
    std::string_view text_;
    std::vector<Line> lines_;
    int stopLine_;
    int stopColumn_;
    std::string word_;
    ParseContext* context_ = nullptr;
    mutable StopState first_;
    mutable StopState matched_;
};

}  // namespace

// Negative positions are clamped to 0. The context lives in its own block, so the source is
// unwatched and the context gone before Take reads the snapshots.
StopState ParseToStop(const SourceText& source, int line, int column, const std::string& word) {
    StoppingSource lines(source.text, line < 0 ? 0 : line, column < 0 ? 0 : column, word);
    auto script = std::make_shared<Script>();
    script->filePath = source.path.string();
    script->fileTitle = source.path.filename().string();
    script->language = source.language;
    // Any language other than Cpp parses with the Lisp grammar, with or without brace texts.
    const Grammar& grammar =
        source.language == ScriptLanguage::Cpp ? CppGrammar() : LispGrammar(source.allowBraces);
    {
        ParseContext context(*script);
        lines.Watch(context);
        SourceStream stream(lines);
        MatchRule(*grammar.script, context, stream);
        lines.Unwatch();
    }
    // The partial tree travels with the state, so callers can search the script's own classes,
    // defines and procedures.
    StopState state = lines.Take();
    state.script = std::move(script);
    return state;
}

namespace {

// Objects the game's scripts send to by a global variable, with the class each one holds.
struct KnownObject {
    std::string_view variable;
    std::string_view className;
};
// Searched by ReceiverClass only after self, super and the script's own instances.
constexpr KnownObject kKnownObjects[] = {
    {"gEgo", "Ego"},
    {"gRoom", "Rm"},
    {"gGame", "Game"},
    {"gWindow", "Window"},
};

}  // namespace

// The class a send's object stands for (empty when there is none).
std::string ReceiverClass(const StopState& at, const Script* script) {
    const std::string& object = at.sendObject;
    // self and super need a class being built; outside one, they give an empty name.
    if (object == "self") return at.inClass ? at.className : std::string();
    if (object == "super") return at.inClass ? at.superclass : std::string();
    if (script) {
        // An instance of the script is returned under its own name, so FindMethod searches that
        // instance's methods before its superclass chain.
        for (const auto& c : script->classes) {
            if (c->isInstance && c->name == object) return object;
        }
    }
    for (const KnownObject& known : kKnownObjects) {
        if (known.variable == object) return std::string(known.className);
    }
    // Any other object name is taken as a class name itself.
    return object;
}

// A number of -1 with a numberDefine is first turned into a number through the browser's define
// values. Falling back to the partial tree means the result may point into at.script, so it is
// only usable while that StopState lives.
const Script* ScriptOfStop(const BrowseSnapshot& browser, const StopState& at,
                           const SourceText& source) {
    const Script* script = nullptr;
    if (at.script) {
        int number = at.script->number;
        if (number == -1 && !at.script->numberDefine.empty()) {
            if (auto v = browser.DefineValue(at.script.get(), at.script->numberDefine)) {
                number = *v;
            }
        }
        script = browser.ScriptByNumber(number);
    }
    if (!script && !source.path.empty()) script = browser.ScriptByPath(source.path);
    if (!script) script = at.script.get();
    return script;
}

}  // namespace wf
