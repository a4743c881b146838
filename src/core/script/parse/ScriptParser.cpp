#include "core/script/parse/ScriptParser.h"

#include <vector>

#include "core/script/parse/Grammar.h"

namespace wf {

std::string ParseError::Text() const {
    if (!openBracket) return message;
    std::string text = message;
    if (!text.empty() && text.back() != ' ') text += ' ';
    return text + "- the \"" + openBracket + "\" at line " + std::to_string(openLine) + ", col " +
           std::to_string(openColumn) + " is not closed.";
}

std::string ParseError::OutputLine() const {
    return "  [Error]: " + Text() + "  Line: " + std::to_string(line) +
           ", col: " + std::to_string(column);
}

namespace {

// The bracket most likely left open when a text ends inside a form, and where the text's last
// token ends. Each closing bracket closes the bracket opened last, so one left open takes the
// closing bracket of the form around it: the first closing bracket that begins a line indented
// less than the line of the bracket it closes points at that one. Without such a hint, the
// innermost bracket still open is taken.
struct OpenBracket {
    bool found = false;
    char bracket = 0;
    int line = 0, column = 0;        ///< of the bracket (0-based)
    int endLine = 0, endColumn = 0;  ///< just after the last character that is not a comment
};

OpenBracket FindOpenBracket(const LineSource& source, ScriptLanguage language) {
    struct Open {
        char bracket;
        int line, column, indent;
    };
    std::vector<Open> open;
    OpenBracket out;
    bool hinted = false;
    // Braces are brackets in the C++ syntax and quote a name in the Lisp syntax.
    const bool cpp = language == ScriptLanguage::Cpp;
    char quote = 0;  // the closing character of the quoted text being read, if any
    bool blockComment = false;
    for (int line = 0; line < source.LineCount(); ++line) {
        const char* chars = source.LineChars(line);
        const int length = source.LineLength(line);
        int indent = 0;
        int firstColumn = 0;
        for (; firstColumn < length && (chars[firstColumn] == ' ' || chars[firstColumn] == '\t');
             ++firstColumn) {
            indent = chars[firstColumn] == '\t' ? (indent / 4 + 1) * 4 : indent + 1;
        }
        for (int col = 0; col < length; ++col) {
            const char c = chars[col];
            const char next = col + 1 < length ? chars[col + 1] : 0;
            if (blockComment) {
                if (c == '*' && next == '/') {
                    blockComment = false;
                    ++col;
                }
                continue;
            }
            if (c != ' ' && c != '\t' && c != '\r' && !(c == '/' && (next == '/' || next == '*'))) {
                out.endLine = line;
                out.endColumn = col + 1;
            }
            if (quote) {
                if (c == '\\') {
                    ++col;
                } else if (c == quote) {
                    quote = 0;
                }
                continue;
            }
            if (c == '/' && next == '/') break;
            if (c == '/' && next == '*') {
                blockComment = true;
                ++col;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '{' && !cpp) {
                quote = '}';
            } else if (c == '(' || c == '[' || c == '{') {
                open.push_back({c, line, col, indent});
            } else if ((c == ')' || c == ']' || c == '}') && !open.empty()) {
                const char opener = c == ')' ? '(' : c == ']' ? '[' : '{';
                if (open.back().bracket != opener) continue;
                if (!hinted && col == firstColumn && indent < open.back().indent) {
                    hinted = true;
                    out.bracket = open.back().bracket;
                    out.line = open.back().line;
                    out.column = open.back().column;
                }
                open.pop_back();
            }
        }
    }
    if (!open.empty()) {
        out.found = true;
        if (!hinted) {
            out.bracket = open.back().bracket;
            out.line = open.back().line;
            out.column = open.back().column;
        }
    }
    return out;
}

}  // namespace

Result ParseInto(const LineSource& source, Script& script, const ParseOptions& options,
                 ParseError* error) {
    const Grammar& grammar =
        options.language == ScriptLanguage::Cpp ? CppGrammar() : LispGrammar(options.allowBraces);
    const ParseRule& top = options.header ? *grammar.header : *grammar.script;
    script.language = options.language;

    ParseContext context(script);
    context.memo.enabled = options.memoise;
    SourceStream stream(source);
    bool ok = MatchRule(top, context, stream);
    if (ok) {
        SkipWhitespaceAndComments(stream);
        ok = stream.AtEnd() && !context.Aborted();
    }
    std::string message = context.ErrorMessage();
    SourcePosition at = context.ErrorPosition();
    if (ok && context.HasStickyError()) {
        // The text matched, but a value in it cannot be stored.
        ok = false;
        message = context.StickyMessage();
        at = context.StickyPosition();
    }
    if (ok) return Result::Success();

    // An error at the end of the text is most often a form left open: say where it opened.
    ParseError e{message, static_cast<int>(PositionLine(at)) + 1,
                 static_cast<int>(PositionColumn(at))};
    const OpenBracket open = FindOpenBracket(source, options.language);
    if (open.found && (static_cast<int>(PositionLine(at)) > open.endLine ||
                       (static_cast<int>(PositionLine(at)) == open.endLine &&
                        static_cast<int>(PositionColumn(at)) >= open.endColumn))) {
        e.openBracket = open.bracket;
        e.openLine = open.line + 1;
        e.openColumn = open.column;
    }
    Result failure = Result::Fail(kFail, e.OutputLine());
    if (error) *error = std::move(e);
    return failure;
}

ParsedScript ParseText(std::string_view text, const ParseOptions& options) {
    ParsedScript out;
    TextLineSource source{std::string(text)};
    auto script = std::make_unique<Script>();
    out.result = ParseInto(source, *script, options, &out.error);
    if (out.result.ok()) out.script = std::move(script);
    return out;
}

ParseOptions OptionsForFile(std::string_view fileName, bool allowBraces) {
    ParseOptions options;
    options.language = LanguageOfFile(fileName);
    options.allowBraces = allowBraces;
    const std::size_t dot = fileName.rfind('.');
    if (dot != std::string_view::npos) {
        std::string ext(fileName.substr(dot));
        for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        options.header = ext == ".sh";
    }
    return options;
}

}  // namespace wf
