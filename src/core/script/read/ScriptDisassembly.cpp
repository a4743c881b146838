/*
 * Builds the whole-script text: blocks for strings, said strings, synonyms and locals, then one
 * form per object, per exported procedure in code and per remaining procedure. Before any form is
 * written, AppendDisassembly collects in Writer::starts every offset where a listing begins,
 * because each listing stops at the next start above its own. Writer holds references to the
 * script, the name sources and the output buffer, and hands each body to AppendInstructionListing.
 * Said texts are stored in the script before any listing is written, so the listings can name said
 * operands.
 */
#include "core/script/read/ScriptDisassembly.h"

#include <algorithm>
#include <set>

#include "core/script/format/HexText.h"
#include "core/script/format/Instruction.h"
#include "core/script/read/InstructionListing.h"

namespace wf {
namespace {

// Returns the group's vocabulary words, or its hex number when there is no vocabulary or the group
// has no words. With firstWordOnly, text up to the first " | " is kept; when there is no
// separator, find returns npos and substr keeps the whole text.
std::string GroupText(std::uint16_t group, const VocabWords* words, bool firstWordOnly) {
    if (words) {
        const std::string& text = words->WordsOf(group);
        if (!text.empty()) {
            if (!firstWordOnly) return text;
            return text.substr(0, text.find(" | "));
        }
    }
    return Hex(group);
}

// Targets of every call instruction in the script's code.
std::set<std::uint16_t> CallTargets(const CompiledScript& script) {
    std::set<std::uint16_t> targets;
    const std::span<const std::uint8_t> data(script.bytes);
    for (const CodeRange& range : script.codeRanges) {
        // The range end is clamped to the byte count, so a range that claims more bytes than the
        // script has is never decoded past the data.
        const std::size_t end = std::min<std::size_t>(range.end, data.size());
        for (std::size_t pos = range.start; pos < end;) {
            const Instruction in = DecodeInstruction(data, pos);
            // Decoding of a range stops at the first incomplete instruction, so calls after
            // truncated bytes are not collected.
            if (!in.complete) break;
            if (in.op == Op::Call) targets.insert(in.Target(pos, 0));
            pos += static_cast<std::size_t>(in.length);
        }
    }
    return targets;
}

// Writes forms into out. starts must be complete before the first Listing call, because each
// listing's end is taken from it.
struct Writer {
    CompiledScript& script;
    const ScriptNames& names;
    ProgramNames* programs;
    std::set<std::uint16_t> starts;  // every offset a listing begins at
    std::string& out;

    // Lists the code from `start` up to the next start or the end of its code block.
    void Listing(std::uint16_t start, const ScriptObject* object) {
        const CodeRange* range = script.CodeRangeOf(start);
        if (!range) {
            out += kCorruptScript;
            out += '\n';
            return;
        }
        // The listing ends at the block's end or at the first start above start, whichever is
        // lower. For example, a block 0x10 to 0x40 with starts {0x10, 0x28} lists 0x10 to 0x28,
        // then 0x28 to 0x40.
        std::uint32_t end = range->end;
        auto next = starts.upper_bound(start);
        if (next != starts.end() && *next < end) end = *next;
        AppendInstructionListing(out, names, programs, script, object, start, end);
    }

    void Procedure(std::uint16_t start) {
        out += "(procedure proc_";
        AppendHex(out, start, 4);
        out += '\n';
        Listing(start, nullptr);
        out += ")\n\n";
    }

    void Object(const ScriptObject& o) {
        out += "// ";
        AppendHex(out, o.address, 4);
        out += '\n';
        out += o.isInstance ? "(instance " : "(class ";
        out += o.name + " of " + names.ClassName(o.superclass) + "\n";
        out += "    (properties\n";
        const std::vector<std::uint16_t>* selectors = names.PropertySelectors(o.species);
        if (!selectors) {
            out += "// Can't get properties for class\n";
        } else if (selectors->size() != o.propertyValues.size()) {
            out += "// Problem with properties. Species has ";
            AppendHex(out, static_cast<std::uint32_t>(selectors->size()));
            out += " but class has ";
            AppendHex(out, static_cast<std::uint32_t>(o.propertyValues.size()));
            out += ".\n";
        } else {
            // Listing starts at index 4, so the first four property selectors of the species are
            // not written.
            for (std::size_t i = 4; i < selectors->size(); ++i) {
                out += "        " + names.SelectorName((*selectors)[i]) + "$";
                AppendHex(out, o.propertyValues[i]);
                out += '\n';
            }
            out += "    )\n";
        }
        // methodOffsets is indexed alongside methodSelectors, so it must be at least as long.
        for (std::size_t m = 0; m < o.methodSelectors.size(); ++m) {
            out += "    (method (" + names.SelectorName(o.methodSelectors[m]) + ") // method_";
            AppendHex(out, o.methodOffsets[m], 4);
            out += '\n';
            // Method bodies get their object passed to the listing; procedures pass null.
            Listing(o.methodOffsets[m], &o);
            out += "    )\n\n";
        }
        out += ")\n";
    }
};

}  // namespace

std::string SaidText(const SaidString& said, const VocabWords* words) {
    std::string text = "'";
    for (const SaidToken& t : said.tokens) {
        // op is unsigned, so a value below kSaidFirstOperator wraps to a huge number; the >= test
        // rejects that case first. For example, an operator token with value kSaidFirstOperator +
        // 2 writes kSaidOperators[2].
        const std::size_t op = static_cast<std::size_t>(t.value) - kSaidFirstOperator;
        if (t.isOperator && t.value >= kSaidFirstOperator && op < kSaidOperators.size()) {
            text += kSaidOperators[op];
        } else {
            // Word tokens, and operator values outside the table, are written as the group's first
            // word or its hex number.
            text += GroupText(t.value, words, true);
        }
    }
    return text + "'";
}

std::string DisassembleScript(CompiledScript& script, const ScriptNames& names,
                              ProgramNames* programs, const VocabWords* words) {
    std::string out;
    // The reserve is only a size estimate (32 characters per script byte plus 256) to avoid
    // repeated reallocation.
    out.reserve(script.bytes.size() * 32 + 256);
    AppendDisassembly(out, script, names, programs, words);
    return out;
}

void AppendDisassembly(std::string& out, CompiledScript& script, const ScriptNames& names,
                       ProgramNames* programs, const VocabWords* words) {
    // starts is empty here; it is filled below, before the first object form is written.
    Writer w{script, names, programs, {}, out};
    out += "(script " + std::to_string(script.number) + ")\n\n";

    out += "(string\n";
    for (const ScriptString& s : script.strings) {
        out += "    string_";
        AppendHex(out, s.offset, 4);
        out += " \"" + s.text + "\"\n";
    }
    out += ")\n\n";

    // saidTexts is cleared first so a second disassembly of the same script does not append
    // duplicates; it stays indexed like saids.
    script.saidTexts.clear();
    for (const SaidString& said : script.saids) script.saidTexts.push_back(SaidText(said, words));
    out += "(said\n";
    for (std::size_t i = 0; i < script.saids.size(); ++i) {
        out += "    said_";
        AppendHex(out, script.saids[i].offset, 4);
        out += " " + script.saidTexts[i] + "\n";
    }
    out += ")\n\n";

    // Only the synonym block is omitted when empty; the other blocks are written even with no
    // entries.
    if (!script.synonyms.empty()) {
        out += "(synonym\n";
        for (const auto& [group, synonym] : script.synonyms) {
            out += "    " + GroupText(group, words, false) + " = " +
                   GroupText(synonym, words, false) + "\n";
        }
        out += ")\n\n";
    }

    out += "(local\n";
    for (std::size_t i = 0; i < script.locals.size(); ++i) {
        out += "    local_";
        AppendHex(out, static_cast<std::uint32_t>(i), 4);
        out += " = $";
        AppendHex(out, script.locals[i], 4);
        out += '\n';
    }
    out += ")\n\n";

    for (const ScriptObject& o : script.objects) {
        for (std::uint16_t offset : o.methodOffsets) w.starts.insert(offset);
    }
    for (std::uint16_t e : script.exports) {
        // Exports that do not point into code are left out, both here and in the exports section.
        if (script.IsCodeOffset(e)) w.starts.insert(e);
    }
    std::set<std::uint16_t> procedures = CallTargets(script);
    // Exported entries are removed from the call targets so each is listed once, in the exports
    // section.
    for (std::uint16_t e : script.exports) procedures.erase(e);
    // A code block whose first bytes nothing else claims is listed as a procedure, so every
    // byte of code is shown.
    for (const CodeRange& r : script.codeRanges) {
        if (r.start < r.end && !w.starts.count(r.start)) procedures.insert(r.start);
    }
    // Procedure starts are added too, so neighbouring listings stop where a procedure begins.
    w.starts.insert(procedures.begin(), procedures.end());

    for (const ScriptObject& o : script.objects) {
        w.Object(o);
        out += '\n';
    }
    out += '\n';

    // k is the export number and is also passed to ProgramNames to name the procedure; without
    // programs the parentheses stay empty.
    for (std::size_t k = 0; k < script.exports.size(); ++k) {
        const std::uint16_t e = script.exports[k];
        if (!script.IsCodeOffset(e)) continue;
        out += "// EXPORTED procedure #" + std::to_string(k) + " (";
        if (programs) {
            out += programs->PublicProcedureName(static_cast<std::uint16_t>(script.number),
                                                 static_cast<std::uint16_t>(k));
        }
        out += ")\n";
        w.Procedure(e);
    }
    out += '\n';

    // The remaining procedures come out in ascending offset order, because std::set is sorted.
    for (std::uint16_t target : procedures) w.Procedure(target);
}

}  // namespace wf
