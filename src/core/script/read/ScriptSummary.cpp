/*
 * Produces the plain summary text of a compiled script: counts with a rule line for locals,
 * exports and objects, then each export offset and each object's header fields, properties and
 * methods, all in hex. Every line ends with nl, so crlf switches all line ends at once. Selectors
 * are named through the optional ScriptNames and fall back to hex.
 */
#include "core/script/read/ScriptSummary.h"

#include "core/script/format/HexText.h"

namespace wf {

namespace {

// A selector by its name when the table has one, else by its number.
void AppendSelector(std::string& out, std::uint16_t selector, const ScriptNames* names) {
    // No name table and a selector the table does not know both give an empty name, and so a hex
    // number.
    const std::string name = names ? names->SelectorName(selector) : std::string();
    if (name.empty())
        AppendHex(out, selector);
    else
        out += name;
}

}  // namespace

std::string ScriptSummary(const CompiledScript& script, bool crlf, const ScriptNames* names) {
    const char* nl = crlf ? "\r\n" : "\n";
    constexpr char kRule[] = "------------------------------";
    std::string out;
    // The reserve is a size estimate only, about 256 characters per object.
    out.reserve(256 + script.objects.size() * 256);
    out += "Script: " + std::to_string(script.number) + nl + nl;
    out += std::to_string(script.locals.size()) + " script variables." + nl + kRule + nl;
    out += std::to_string(script.exports.size()) + " exports." + nl + kRule + nl;
    for (std::uint16_t e : script.exports) {
        out += "    $";
        AppendHex(out, e);
        out += nl;
    }
    out += nl;
    out += std::to_string(script.objects.size()) + " objects." + nl + kRule + nl;
    for (const ScriptObject& o : script.objects) {
        out += o.isInstance ? "instance@$" : "class@$";
        AppendHex(out, o.address);
        out += nl;
        // std::string is needed where the expression starts with two C strings, since nl is a
        // const char* and two pointers cannot be added.
        out += std::string("properties:") + nl + "    species: ";
        AppendHex(out, o.species);
        out += std::string(nl) + "    super: ";
        AppendHex(out, o.superclass);
        out += std::string(nl) + "    name: " + o.name + nl + "    -info-: ";
        AppendHex(out, o.info);
        out += nl;
        // Only indices present in both vectors are printed, so when their sizes differ the extra
        // entries are skipped and neither vector is read past its end.
        for (std::size_t i = 0; i < o.propertySelectors.size() && i < o.propertyValues.size();
             ++i) {
            out += "    ";
            AppendSelector(out, o.propertySelectors[i], names);
            out += " : ";
            AppendHex(out, o.propertyValues[i]);
            out += nl;
        }
        out += std::string(nl) + "methods:" + nl;
        // methodOffsets is read at each method selector's index, so it must be at least as long.
        for (std::size_t i = 0; i < o.methodSelectors.size(); ++i) {
            out += "    ";
            AppendSelector(out, o.methodSelectors[i], names);
            out += " @";
            AppendHex(out, o.methodOffsets[i]);
            out += nl;
        }
        out += nl;
    }
    return out;
}

}  // namespace wf
