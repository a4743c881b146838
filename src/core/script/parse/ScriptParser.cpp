#include "core/script/parse/ScriptParser.h"

#include "core/script/parse/Grammar.h"

namespace wf {

std::string ParseError::OutputLine() const {
    return "  [Error]: " + message + "  Line: " + std::to_string(line) +
           ", col: " + std::to_string(column);
}

Result ParseInto(const LineSource& source, Script& script, const ParseOptions& options,
                 ParseError* error) {
    const Grammar& grammar =
        options.language == ScriptLanguage::Cpp ? CppGrammar() : LispGrammar(options.allowBraces);
    const ParseRule& top = options.header ? *grammar.header : *grammar.script;
    script.language = options.language;

    ParseContext context(script);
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

    ParseError e{message, static_cast<int>(PositionLine(at)) + 1,
                 static_cast<int>(PositionColumn(at))};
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
