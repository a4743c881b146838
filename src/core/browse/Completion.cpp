/*
 * Computes the script editor's completion list and parameter tip from the text before the caret
 * and a finished snapshot. CompletionsAt clamps the caret, takes the word before it as the prefix
 * and asks ParseToStop where the caret stands; in a send it offers the receiver class's selectors,
 * elsewhere it walks the scopes in a fixed order through a Collector that filters by prefix and
 * drops repeats. ParameterTipAt scans the whole text up to the caret with InnermostCall to find
 * the open call and argument index, looks the name up as a kernel, then as a public procedure,
 * then as one of the script's own procedures, and splits the tip with MakeTip.
 */
#include "core/browse/Completion.h"

#include <set>

#include "core/base/CaseFold.h"
#include "core/browse/KernelSignatures.h"
#include "core/browse/ParseStop.h"
#include "core/browse/SymbolResolver.h"

namespace wf {
namespace {

// The size test comes first, so an empty prefix matches every text and a text shorter than the
// prefix is rejected at once.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// Collects candidates that start with the prefix, each name once.
class Collector {
  public:
    // The list is held by reference, so it must outlive the collector.
    explicit Collector(CompletionList& list) : list_(list) {}
    void Add(std::string_view text, CompletionKind kind) {
        // Empty names are never offered.
        if (text.empty() || !StartsWithNoCase(text, list_.prefix)) return;
        // A repeat is dropped and the first kind is kept, so the order of Add calls is the order
        // of priority; seen_ compares exact bytes, so "Foo" and "foo" are both kept.
        if (!seen_.insert(std::string(text)).second) return;
        list_.items.push_back({std::string(text), kind});
    }

  private:
    CompletionList& list_;
    std::set<std::string, std::less<>> seen_;
};

}  // namespace

// The list always carries prefix and startColumn, even when no candidate matches.
CompletionList CompletionsAt(const BrowseSnapshot& browser, const SourceText& source, int line,
                             int column) {
    CompletionList list;
    const std::string_view lineText = LineOf(source.text, line);
    // The column is clamped to the line, so column 40 on a 12-character line becomes 12 and -3
    // becomes 0.
    const int caret = column > static_cast<int>(lineText.size()) ? static_cast<int>(lineText.size())
                                                                 : (column < 0 ? 0 : column);
    // The prefix is the text from startColumn up to the caret; startColumn 10 and caret 12 give a
    // two-character prefix.
    list.startColumn = WordStart(lineText, caret);
    list.prefix = std::string(lineText.substr(static_cast<std::size_t>(list.startColumn),
                                              static_cast<std::size_t>(caret - list.startColumn)));
    // The parse state decides between the send branch and the scope branch; script may be null,
    // and then the script-local scopes below are skipped.
    const StopState at = ParseToStop(source, line, caret, list.prefix);
    const Script* script = ScriptOfStop(browser, at, source);
    Collector add(list);

    // A send returns early so no variables or procedures are mixed in; an unknown receiver class
    // yields an empty list.
    if (at.reached && at.inSend) {
        const std::string className = ReceiverClass(at, script);
        if (!className.empty()) {
            // Methods come before properties, so a selector that is both is listed as a Method.
            for (const MethodDefinition* m : browser.MethodsOf(className, script)) {
                add.Add(m->name, CompletionKind::Method);
            }
            for (const ClassProperty* p : browser.PropertiesOf(className, script)) {
                add.Add(p->name, CompletionKind::Property);
            }
        }
        return list;
    }

    // Inner scopes come first, so a temporary x and a global x give one Temporary entry.
    for (const std::string& t : at.temporaries) add.Add(t, CompletionKind::Temporary);
    for (const std::string& p : at.parameters) add.Add(p, CompletionKind::Parameter);
    if (script) {
        for (const auto& v : script->variables) add.Add(v->declaration.name, CompletionKind::Local);
    }
    if (const auto* globals = browser.GlobalVariables()) {
        for (const auto& v : *globals) add.Add(v->declaration.name, CompletionKind::Global);
    }
    // Public procedures of every script come before the script's own, so a public procedure of
    // this script is listed once.
    for (const ProcedureDefinition* p : browser.AllPublicProcedures()) {
        add.Add(p->name, CompletionKind::Procedure);
    }
    if (script) {
        for (const auto& p : script->procedures) add.Add(p->name, CompletionKind::Procedure);
    }
    for (const ClassDefinition* c : browser.AllClasses()) add.Add(c->name, CompletionKind::Class);
    // Instances are offered only from the current script.
    if (script) {
        for (const auto& c : script->classes) {
            if (c->isInstance) add.Add(c->name, CompletionKind::Instance);
        }
        for (const auto& d : script->defines) add.Add(d->label, CompletionKind::Define);
    }
    // The script's own defines are added before the game's, so a label in both keeps the script's
    // entry.
    for (const auto& [name, value] : browser.Defines()) add.Add(name, CompletionKind::Define);
    // The static signatures come first, so a kernel also in the snapshot's names appears once.
    for (const KernelSignature& k : KernelSignatures()) add.Add(k.name, CompletionKind::Kernel);
    for (const std::string& k : browser.KernelNames()) add.Add(k, CompletionKind::Kernel);
    return list;
}

namespace {

// The innermost call `Name(` open at the end of a text: its name and the index of the argument
// the end is in. Strings, said strings and comments are skipped; Lisp syntax separates
// arguments by white space, C++ syntax by commas.
struct OpenCall {
    std::string name;
    int argument = 0;
};

// Frames form a stack of open parentheses; a frame's name is the word written right before its
// '(', empty when there is none.
std::optional<OpenCall> InnermostCall(std::string_view text, const SourceText& source) {
    const bool cpp = source.language == ScriptLanguage::Cpp;
    struct Frame {
        std::string name;     // empty for a parenthesis that is not a call
        int items = 0;        // Lisp: arguments begun
        bool inItem = false;  // Lisp: inside an argument that is not finished
        int commas = 0;       // C++
    };
    std::vector<Frame> frames;
    std::string word;  // the word that ends here (a call's name when a '(' follows)
    auto startItem = [&] {
        if (cpp || frames.empty()) return;
        Frame& f = frames.back();
        if (!f.inItem) {
            f.inItem = true;
            ++f.items;
        }
    };
    auto endItem = [&] {
        if (!cpp && !frames.empty()) frames.back().inItem = false;
    };
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i + 1 < n && text[i + 1] != '\n') ++i;
            // The newline after the comment is left for the next pass, where it ends the current
            // argument.
            endItem();
            word.clear();
            continue;
        }
        if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            // An unclosed block comment means the caret is inside it, so no tip is given.
            const std::size_t close = text.find("*/", i + 2);
            if (close == std::string_view::npos) return std::nullopt;
            // The index lands on the closing '/', and the loop step moves past it.
            i = close + 1;
            endItem();
            word.clear();
            continue;
        }
        const bool brace = c == '{' && !cpp && source.allowBraces;
        // Brace texts count only in Lisp syntax with allowBraces; each quoted text begins one
        // argument.
        if (c == '"' || c == '\'' || brace) {
            const char close = brace ? '}' : c;
            startItem();
            std::size_t k = i + 1;
            while (k < n && !(text[k] == close && text[k - 1] != '\\')) ++k;
            // The closing character counts only when the character before it is not a backslash.
            if (k >= n) return std::nullopt;  // the end is inside the string
            i = k;
            word.clear();
            continue;
        }
        if (c == '(') {
            // A call's name is written right before its parenthesis; the call is one argument
            // of the frame around it.
            if (word.empty()) startItem();
            // A bare parenthesis, with no word before it, starts an argument of the enclosing
            // frame; a named one already did so through its name's characters.
            frames.push_back({word});
            word.clear();
            continue;
        }
        if (c == ')') {
            // A ')' with no open frame is ignored.
            if (!frames.empty()) frames.pop_back();
            endItem();
            word.clear();
            continue;
        }
        // These characters continue the current argument but reset the word, so "-5" is one
        // argument and only the word characters after the last of them can name a call.
        if (IsWordChar(c) || c == '#' || c == '$' || c == '.' || c == '-' || c == '@') {
            startItem();
            if (IsWordChar(c)) {
                word.push_back(c);
            } else {
                word.clear();
            }
            continue;
        }
        // Only C++ frames count commas; in Lisp a comma ends an argument like white space does.
        if (c == ',' && cpp && !frames.empty()) ++frames.back().commas;
        endItem();
        word.clear();
    }
    // Inside "Random((" the innermost frame has no name, so there is no tip; after "Random(1)" no
    // frame is open.
    if (frames.empty() || frames.back().name.empty()) return std::nullopt;
    const Frame& f = frames.back();
    OpenCall call{f.name, 0};
    if (cpp) {
        call.argument = f.commas;
    } else {
        // In Lisp, "Random(1" gives argument 0 because the 1 is still open, and "Random(1 " gives
        // argument 1; in C++, "Random(1, " gives 1.
        call.argument = f.inItem ? f.items - 1 : f.items;
    }
    return call;
}

// Splits a parameter text at its commas.
std::vector<std::string> SplitParameters(std::string_view text, char separator) {
    // "number min, number max" splits into "number min" and " number max", with the space kept.
    std::vector<std::string> out;
    std::string current;
    for (char c : text) {
        if (c == separator) {
            out.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    // An empty text gives no parameters, while "a," gives "a" and an empty second parameter.
    if (!current.empty() || !out.empty()) out.push_back(current);
    return out;
}

// Each parameter goes before, into or after the current one by its index compared with argument;
// an index past the last parameter leaves current empty and puts every parameter in before.
ParameterTip MakeTip(std::string head, const std::vector<std::string>& parameters,
                     std::string_view separator, int argument) {
    ParameterTip tip;
    tip.before = std::move(head);
    for (int i = 0; i < static_cast<int>(parameters.size()); ++i) {
        // The separator ahead of the current parameter is appended to before, not to current, so
        // it is not drawn in bold.
        std::string& piece = i < argument ? tip.before : (i == argument ? tip.current : tip.after);
        if (i > 0 && i <= argument) tip.before += separator;
        if (i > argument) tip.after += separator;
        piece += parameters[static_cast<std::size_t>(i)];
    }
    // With head "number Random(" and argument 0 the pieces are "number Random(", "number min" and
    // ", number max)".
    tip.after += ")";
    return tip;
}

}  // namespace

// Returns nothing when the text has fewer lines than line; the column is clamped to the line's
// length.
std::optional<ParameterTip> ParameterTipAt(const BrowseSnapshot& browser, const SourceText& source,
                                           int line, int column) {
    // The text before the caret.
    std::size_t offset = 0;
    for (int i = 0; i < line; ++i) {
        const std::size_t feed = source.text.find('\n', offset);
        if (feed == std::string_view::npos) return std::nullopt;
        offset = feed + 1;
    }
    const std::string_view lineText = LineOf(source.text, line);
    const std::size_t caret =
        offset +
        std::min<std::size_t>(static_cast<std::size_t>(column < 0 ? 0 : column), lineText.size());
    // The scan starts at the top of the text, so strings and comments opened on earlier lines are
    // respected.
    const auto call = InnermostCall(source.text.substr(0, caret), source);
    if (!call) return std::nullopt;

    // A kernel name wins over a procedure of the same name; the lookup is exact, so "random" finds
    // no kernel.
    if (const KernelSignature* kernel = FindKernelSignature(call->name)) {
        std::vector<std::string> parameters = SplitParameters(kernel->parameters, ',');
        // One leading space after each comma is dropped, because MakeTip puts ", " between the
        // pieces.
        for (std::size_t i = 1; i < parameters.size(); ++i) {
            if (!parameters[i].empty() && parameters[i][0] == ' ') parameters[i].erase(0, 1);
        }
        std::string head = std::string(kernel->returns) + " " + std::string(kernel->name) + "(";
        return MakeTip(std::move(head), parameters, ", ", call->argument);
    }
    const ProcedureDefinition* procedure = nullptr;
    // The first public procedure with the name is taken.
    for (const ProcedureDefinition* p : browser.AllPublicProcedures()) {
        if (p->name == call->name) {
            procedure = p;
            break;
        }
    }
    if (!procedure) {
        // The script's own procedures, from the browser's copy or the text itself.
        const Script* script = source.path.empty() ? nullptr : browser.ScriptByPath(source.path);
        // Among the script's own procedures, the last one with a matching name is kept.
        if (script) {
            for (const auto& p : script->procedures) {
                if (p->name == call->name) procedure = p.get();
            }
        }
    }
    if (!procedure) return std::nullopt;
    // Procedure parameters are joined by a single space.
    return MakeTip(procedure->name + "(", procedure->parameters, " ", call->argument);
}

}  // namespace wf
