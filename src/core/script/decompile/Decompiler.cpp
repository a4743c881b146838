#include "core/script/decompile/Decompiler.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/resources/GameFolder.h"
#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceName.h"
#include "core/script/compile/CompileDriver.h"
#include "core/script/compile/ScriptLayout.h"
#include "core/script/decompile/FunctionDecompiler.h"
#include "core/script/format/Instruction.h"

namespace wf {
namespace {

// Writes the low 16 bits of v as four lowercase hex digits, filling from the right; for example
// 0x1a3 gives "01a3", and higher bits are dropped.
std::string Hex(std::uint32_t v) {
    static const char* kDigits = "0123456789abcdef";
    std::string s(4, '0');
    for (int i = 3; i >= 0; --i, v >>= 4) s[static_cast<std::size_t>(i)] = kDigits[v & 15];
    return s;
}

// Reads a little-endian word, so bytes 0x34, 0x12 give 0x1234. A word that would run past the end
// reads as 0 rather than failing.
std::uint16_t WordAt(const std::vector<std::uint8_t>& b, std::size_t at) {
    return at + 1 < b.size() ? static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)) : 0;
}

// What the reader leaves out: the relocated words, the synonym pairs in block order and the
// places of the string blocks.
struct RawBlocks {
    // Offsets of words that the relocation block lists, looked up by the offset of the word that
    // holds an address.
    std::set<std::uint16_t> relocations;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> synonyms;
    std::vector<std::pair<std::size_t, std::size_t>> strings;  ///< body [start, end)
};

// Walks the block chain. Each block is a type word and a size word that counts its own 4-byte
// header, so `pos += size` reaches the next block.
RawBlocks ReadRawBlocks(const CompiledScript& s) {
    RawBlocks r;
    const auto& b = s.bytes;
    // When `early` is set, the chain starts 2 bytes into the resource.
    std::size_t pos = s.early ? 2 : 0;
    // The guard caps the walk at 0x10000 blocks, and the check on pos keeps every header inside
    // the bytes.
    for (int guard = 0; pos + 4 <= b.size() && guard < 0x10000; ++guard) {
        const std::uint16_t type = WordAt(b, pos);
        const std::uint16_t size = WordAt(b, pos + 2);
        // Type 0 ends the chain. A size under 4 would not move pos past the header, so it stops
        // the walk too.
        if (type == 0 || size < 4) break;
        // A block whose size claims more than the resource holds is cut at the last byte.
        const std::size_t body = pos + 4, end = std::min<std::size_t>(pos + size, b.size());
        if (type == static_cast<std::uint16_t>(ScriptBlockType::Relocation) && body + 2 <= end) {
            // The relocation body is a count word followed by that many offsets. The loop bound
            // keeps each offset word, at body+2+2i, inside the block.
            const std::uint16_t count = WordAt(b, body);
            for (std::size_t i = 0; i < count && body + 4 + 2 * i <= end; ++i) {
                r.relocations.insert(WordAt(b, body + 2 + 2 * i));
            }
        } else if (type == static_cast<std::uint16_t>(ScriptBlockType::Synonyms)) {
            // Synonym pairs are 4 bytes each; a trailing partial pair is ignored.
            for (std::size_t at = body; at + 4 <= end; at += 4) {
                r.synonyms.emplace_back(WordAt(b, at), WordAt(b, at + 2));
            }
        } else if (type == static_cast<std::uint16_t>(ScriptBlockType::Strings)) {
            // Only the range of each string block is kept; Address reads the strings out of it
            // when needed.
            r.strings.emplace_back(body, end);
        }
        pos += size;
    }
    return r;
}

// A letter or underscore first, then only letters, digits and underscores. Method and procedure
// names must pass this, and object-file names that fail it are dropped.
bool IsIdentifier(const std::string& t) {
    if (t.empty() || !(std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_')) {
        return false;
    }
    return std::all_of(t.begin(), t.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}
// A name the Lisp syntax can write (in braces when it is no identifier).
bool IsWritableName(const std::string& t) {
    // Braces and line breaks are ruled out because the braced form could not hold them.
    return !t.empty() && t.find_first_of("{}\n\r") == std::string::npos;
}

// What the decompiler knows of one script of the game.
struct ScriptInfo {
    // The parsed script; the other fields are derived from it by Make.
    CompiledScript script;
    // Present only when the object-file loader found a file for this script number.
    std::optional<ObjectFile> sco;
    RawBlocks raw;
    std::vector<std::string> objectNames;
    // Kept sorted so functionEnd can find the next start by binary search.
    std::vector<std::uint16_t> functionStarts;            ///< sorted
    // Holds only starts that are not methods, in offset order, which is the order procedures are
    // written in.
    std::map<std::uint16_t, std::string> procedureNames;  ///< code offset -> name
    // An empty entry means the word belongs to the array named by the nearest non-empty entry
    // before it.
    std::vector<std::string> localNames;  ///< one per local word; "" continues an array
};

}  // namespace

struct Decompiler::Impl {
    DecompileSources src;
    // A null entry caches a script that could not be loaded, so later lookups fail without calling
    // the loader again.
    std::map<std::uint16_t, std::unique_ptr<ScriptInfo>> infos;
    std::uint16_t current = 0;
    /// (script, function start) written as assembly whatever its code reads as.
    std::set<std::pair<std::uint16_t, std::uint16_t>> asAssembly;
    // Numbers of other scripts whose names the output refers to. It is cleared at the start of
    // each Run.
    std::set<std::uint16_t> uses;

    // Returns the cached info, or loads, builds and caches it. Failure is cached as null too.
    ScriptInfo* Info(std::uint16_t n) {
        auto it = infos.find(n);
        if (it != infos.end()) return it->second.get();
        std::unique_ptr<ScriptInfo> info;
        if (src.loadScript) {
            if (std::optional<CompiledScript> s = src.loadScript(n)) {
                // The loaded script is stamped with the number it was asked for, which Make and
                // the name functions rely on.
                s->number = n;
                info = Make(std::move(*s));
            }
        }
        return (infos[n] = std::move(info)).get();
    }

    std::unique_ptr<ScriptInfo> Make(CompiledScript s) {
        auto info = std::make_unique<ScriptInfo>();
        info->script = std::move(s);
        const CompiledScript& cs = info->script;
        if (src.loadObjectFile)
            info->sco = src.loadObjectFile(static_cast<std::uint16_t>(cs.number));
        info->raw = ReadRawBlocks(cs);
        // Object names: the name strings, made writable and unique within the script.
        std::set<std::string> taken;
        for (std::size_t k = 0; k < cs.objects.size(); ++k) {
            std::string name = cs.objects[k].name;
            // An unwritable name becomes "object" plus its index. A duplicate gets "_" plus its
            // index appended, so two objects named "door" at indexes 2 and 5 become "door" and
            // "door_5".
            if (!IsWritableName(name)) name = "object" + std::to_string(k);
            if (!taken.insert(name).second) {
                name += "_" + std::to_string(k);
                taken.insert(name);
            }
            info->objectNames.push_back(name);
        }
        // Functions start where exports, methods and calls lead.
        std::set<std::uint16_t> starts, methods;
        // Method offsets count as starts, and are also kept apart so they are never named as
        // procedures.
        for (const ScriptObject& o : cs.objects) {
            for (std::uint16_t m : o.methodOffsets) {
                if (cs.IsCodeOffset(m)) {
                    starts.insert(m);
                    methods.insert(m);
                }
            }
        }
        for (std::uint16_t e : cs.exports) {
            if (cs.IsCodeOffset(e)) starts.insert(e);
        }
        for (const CodeRange& r : cs.codeRanges) {
            // Code nothing leads to is a procedure nobody calls.
            if (r.end > r.start) starts.insert(r.start);
            // Decodes each code range instruction by instruction and adds every call target that
            // lands in code. Decoding stops at the first instruction cut off by the range or the
            // bytes.
            std::size_t pos = r.start;
            while (pos < r.end && pos < cs.bytes.size()) {
                const Instruction in = DecodeInstruction(cs.bytes, pos);
                if (!in.complete) break;
                if (in.op == Op::Call) {
                    // The target is taken relative to the call instruction's position.
                    const std::uint16_t t = in.Target(pos, 0);
                    if (cs.IsCodeOffset(t)) starts.insert(t);
                }
                pos += static_cast<std::size_t>(in.length);
            }
        }
        info->functionStarts.assign(starts.begin(), starts.end());
        // A non-method start takes the name of the first export that points at it; otherwise it
        // gets a generated name, so 0x01a2 becomes "localproc_01a2".
        for (std::uint16_t start : starts) {
            if (methods.count(start)) continue;
            std::string name;
            for (std::size_t e = 0; e < cs.exports.size() && name.empty(); ++e) {
                if (cs.exports[e] == start) name = ExportName(*info, static_cast<std::uint16_t>(e));
            }
            if (name.empty()) name = "localproc_" + Hex(start);
            info->procedureNames[start] = name;
        }
        // Local variables: the object file's names when they fit, else generated ones.
        const std::size_t count = cs.locals.size();
        // Script 0 holds the globals, so its generated names read "global0", "global1" and so on.
        const std::string stem = cs.number == 0 ? "global" : "local";
        // The object file's names are used only when there is one name per local word and the
        // first is non-empty. Without a first name there would be nothing for the array words to
        // continue.
        if (info->sco && info->sco->variables.size() == count && count > 0 &&
            !info->sco->variables[0].empty()) {
            info->localNames = info->sco->variables;
            for (std::string& n : info->localNames) {
                // Clearing a name that is not an identifier makes that word part of the array
                // before it.
                if (!n.empty() && !IsIdentifier(n)) n.clear();
            }
            // A first name cleared above is replaced, because word 0 cannot continue an array.
            if (info->localNames[0].empty()) info->localNames[0] = stem + "0";
        } else {
            // Generated names give every word its own variable, so no arrays are formed.
            for (std::size_t i = 0; i < count; ++i)
                info->localNames.push_back(stem + std::to_string(i));
        }
        return info;
    }

    // An export that points at any object takes the object's name. One that points at code takes
    // the object file's name if it is an identifier, else "proc<script>_<export>", such as
    // "proc12_3". An export that is out of range or points at neither gives an empty name.
    static std::string ExportName(const ScriptInfo& info, std::uint16_t e) {
        const CompiledScript& cs = info.script;
        if (e >= cs.exports.size()) return {};
        for (std::size_t k = 0; k < cs.objects.size(); ++k) {
            if (cs.objects[k].address == cs.exports[e]) return info.objectNames[k];
        }
        if (!cs.IsCodeOffset(cs.exports[e])) return {};
        if (info.sco) {
            const std::string n = info.sco->ExportName(e);
            if (IsIdentifier(n)) return n;
        }
        return "proc" + std::to_string(cs.number) + "_" + std::to_string(e);
    }

    // Names export e of another script, loading that script if needed and recording it as used.
    // The result is empty if it cannot be loaded.
    std::string ExternalExport(std::uint16_t script, std::uint16_t e) {
        ScriptInfo* info = Info(script);
        if (!info) return {};
        if (script != current) uses.insert(script);
        return ExportName(*info, e);
    }

    // Walks back from word n to the nearest named word and returns that name with n's index into
    // the array. With names {"a","","","b"}, n=2 gives ("a", 2). An n past the end gives an empty
    // name.
    std::pair<std::string, std::uint16_t> VariableName(const ScriptInfo& info, std::uint16_t n) {
        if (n >= info.localNames.size()) return {};
        std::uint16_t k = n;
        while (k > 0 && info.localNames[k].empty()) --k;
        return {info.localNames[k], static_cast<std::uint16_t>(n - k)};
    }

    // The class block of a species and the script it is in.
    const ScriptObject* ClassObject(std::uint16_t species, ScriptInfo** where) {
        // The class table maps a species to the script that defines it. The class is then the
        // non-instance object of that script with the same species.
        const auto script = src.classes.Script(species);
        if (!script) return nullptr;
        ScriptInfo* info = Info(*script);
        if (!info) return nullptr;
        // `where` is set once the script loads, even when no class in it matches.
        if (where) *where = info;
        for (const ScriptObject& o : info->script.objects) {
            if (!o.isInstance && o.species == species) return &o;
        }
        return nullptr;
    }
    // Gives the unique name Make assigned to the class, found by matching the pointer back to an
    // index, and records the defining script as used.
    std::string ClassName(std::uint16_t species) {
        ScriptInfo* where = nullptr;
        const ScriptObject* o = ClassObject(species, &where);
        if (!o) return {};
        if (where->script.number != current)
            uses.insert(static_cast<std::uint16_t>(where->script.number));
        for (std::size_t k = 0; k < where->script.objects.size(); ++k) {
            if (&where->script.objects[k] == o) return where->objectNames[k];
        }
        return {};
    }

    // The texts of the said strings. A group has several words; the compiler stores said
    // strings ordered by their text, so the words are chosen for texts that keep the order
    // the block has: each text is the smallest, among the choices tried, after the one before.
    std::vector<std::string> SaidTexts(const CompiledScript& cs, std::vector<std::string>& notes) {
        // An operator token's value minus kSaidFirstOperator indexes this string, so the first
        // operator is ",".
        static constexpr std::string_view kOperators = ",&/()[]#<>";
        // Caps how many word combinations are tried for one said string.
        static constexpr std::size_t kMaxChoices = 4096;
        std::vector<std::string> texts;
        std::string previous;
        for (const SaidString& said : cs.saids) {
            // Each token: an operator's text, or the words its group may be written as.
            std::vector<std::vector<std::string>> parts;
            for (const SaidToken& t : said.tokens) {
                const std::size_t op = static_cast<std::size_t>(t.value) - kSaidFirstOperator;
                // The subtraction can wrap for values below kSaidFirstOperator, so that bound is
                // checked explicitly as well as the string's size.
                if (t.isOperator && t.value >= kSaidFirstOperator && op < kOperators.size()) {
                    parts.push_back({std::string(1, kOperators[op])});
                    continue;
                }
                if (t.isOperator) {
                    notes.push_back("the said string at $" + Hex(said.offset) +
                                    " uses an operator the compiler does not know");
                    // The operator is left out of the text and only noted.
                    continue;
                }
                std::vector<std::string> words;
                // Words are sorted so the combinations are visited in a fixed order.
                if (src.vocab) words = src.vocab->WordsInGroup(t.value);
                std::sort(words.begin(), words.end());
                if (words.empty()) {
                    notes.push_back("no word of the vocabulary has the group " +
                                    std::to_string(t.value) + " (said string at $" +
                                    Hex(said.offset) + ")");
                    // A group with no word in the vocabulary is written as "group<n>" so the text
                    // still has a token.
                    words.push_back("group" + std::to_string(t.value));
                }
                // Two words in a row need a space between them.
                if (!parts.empty() && parts.back().size() >= 1 &&
                    !(parts.back().size() == 1 && parts.back()[0].size() == 1 &&
                      kOperators.find(parts.back()[0][0]) != std::string_view::npos)) {
                    // The space goes before every choice of the word, so all choices of a token
                    // keep equal standing when the texts are compared.
                    for (std::string& w : words) w.insert(w.begin(), ' ');
                }
                parts.push_back(std::move(words));
            }
            std::string best, smallest;
            bool found = false;
            // `pick` holds one choice per token. The loop below advances it like an odometer, the
            // last token fastest, until every combination is tried or the cap is reached.
            std::vector<std::size_t> pick(parts.size(), 0);
            for (std::size_t tried = 0; tried < kMaxChoices; ++tried) {
                std::string text;
                for (std::size_t k = 0; k < parts.size(); ++k) text += parts[k][pick[k]];
                // The smallest text seen is kept as the fallback when no text can come after the
                // previous one.
                if (tried == 0 || text < smallest) smallest = text;
                // Keeps the smallest text greater than the previous said string's; the first said
                // string only needs to be the smallest. With previous "look door" and the choices
                // "look door", "look gate", "see door" and "see gate", "look gate" is chosen.
                if ((texts.empty() || text > previous) && (!found || text < best)) {
                    best = text;
                    found = true;
                }
                bool advanced = false;
                for (std::size_t k = parts.size(); k-- > 0;) {
                    if (++pick[k] < parts[k].size()) {
                        advanced = true;
                        break;
                    }
                    pick[k] = 0;
                }
                if (!advanced) break;
            }
            // No combination sorts after the previous text, so the order cannot be kept and the
            // smallest text stands in.
            if (!found) {
                best = smallest;
                notes.push_back("the said strings cannot all keep their order");
            }
            texts.push_back(best);
            // The next said string is compared with the text actually chosen here.
            previous = best;
        }
        return texts;
    }

    // The value an address stands for in this script.
    std::optional<ValueFields> Address(const ScriptInfo& info, std::uint16_t a,
                                       const std::vector<std::string>& saidTexts) {
        // Instances are tried first, then said strings, then string blocks. A class's address is
        // not matched, so it yields no value.
        const CompiledScript& cs = info.script;
        ValueFields v;
        for (std::size_t k = 0; k < cs.objects.size(); ++k) {
            if (cs.objects[k].address == a && cs.objects[k].isInstance) {
                v.kind = ValueKind::Token;
                v.text = info.objectNames[k];
                return v;
            }
        }
        for (std::size_t k = 0; k < cs.saids.size(); ++k) {
            if (cs.saids[k].offset == a) {
                v.kind = ValueKind::Said;
                // saidTexts was built from cs.saids in the same order, so index k matches.
                v.text = saidTexts[k];
                return v;
            }
        }
        for (const auto& [start, end] : info.raw.strings) {
            if (a < start || a >= end) continue;
            // A string starts at its block's start or just after a NUL byte. An address whose
            // previous byte is not 0 points into the middle of a string, so it gets no value.
            if (a > start && cs.bytes[a - 1] != 0) return std::nullopt;  // inside a string
            v.kind = ValueKind::String;
            // For a block [0x100, 0x110) holding "ab\0cd\0", address 0x103 gives "cd" and 0x101
            // gives no value.
            for (std::size_t p = a; p < end && cs.bytes[p] != 0; ++p) {
                v.text.push_back(static_cast<char>(cs.bytes[p]));
            }
            return v;
        }
        return std::nullopt;
    }

    Valued<DecompiledScript> Run(const CompiledScript& given);
};

// Every later lookup goes through the sources moved in here.
Decompiler::Decompiler(DecompileSources sources) : impl_(std::make_unique<Impl>()) {
    impl_->src = std::move(sources);
}
Decompiler::~Decompiler() = default;

Valued<DecompiledScript> Decompiler::Decompile(std::uint16_t number) {
    // Loads through the cache, so a script already read for names is not read again.
    ScriptInfo* info = impl_->Info(number);
    if (!info) {
        return Result::Fail(kNotFound, "Script " + std::to_string(number) + " cannot be read.");
    }
    return impl_->Run(info->script);
}

Valued<DecompiledScript> Decompiler::Decompile(const CompiledScript& script) {
    // A negative number is taken as 0. The given script replaces any cached entry for its number,
    // including one loaded earlier.
    const auto number = static_cast<std::uint16_t>(script.number < 0 ? 0 : script.number);
    CompiledScript copy = script;
    copy.number = number;
    impl_->infos[number] = impl_->Make(std::move(copy));
    return impl_->Run(impl_->infos[number]->script);
}

void Decompiler::WriteAsAssembly(std::uint16_t number, std::uint16_t start) {
    impl_->asAssembly.insert({number, start});
}

Valued<DecompiledScript> Decompiler::Impl::Run(const CompiledScript& cs) {
    const auto number = static_cast<std::uint16_t>(cs.number);
    // Run is only called after the script has been put into `infos`, so at() finds it.
    ScriptInfo& info = *infos.at(number);
    current = number;
    uses.clear();
    const std::string where = "Script " + std::to_string(number);
    DecompiledScript out;
    DecompileReport& report = out.report;
    std::map<std::uint16_t, std::uint32_t>& functionCode = out.functionCode;
    auto tree = std::make_unique<Script>();
    tree->number = static_cast<std::int16_t>(number);
    tree->fileTitle = src.scriptTitle ? src.scriptTitle(number) : "script" + std::to_string(number);
    if (cs.exportsBlocks > 1) report.notes.push_back("the script has two exports blocks");

    // Built first, because Address, and through it valueOf and names.address, indexes into these
    // texts.
    const std::vector<std::string> saidTexts = SaidTexts(cs, report.notes);

    // Synonyms, in block order.
    for (const auto& [word, replacement] : info.raw.synonyms) {
        // Each group is written as the first word the vocabulary returns for it, or "group<n>"
        // with a note.
        auto s = std::make_unique<Synonym>();
        auto wordOf = [&](std::uint16_t g) -> std::string {
            std::vector<std::string> words;
            if (src.vocab) words = src.vocab->WordsInGroup(g);
            if (words.empty()) {
                report.notes.push_back("no word of the vocabulary has the synonym group " +
                                       std::to_string(g));
                return "group" + std::to_string(g);
            }
            return words.front();
        };
        s->word = wordOf(word);
        s->replacement = wordOf(replacement);
        tree->synonyms.push_back(std::move(s));
    }

    // A word that holds an address, as the value it stands for.
    auto valueOf = [&](std::uint16_t word, std::size_t at, bool allowObject) {
        PropertyValue v;
        v.kind = ValueKind::Number;
        v.number = word;
        if (!info.raw.relocations.count(static_cast<std::uint16_t>(at))) return v;
        if (auto a = Address(info, word, saidTexts)) {
            if (a->kind != ValueKind::Token || allowObject) {
                static_cast<ValueFields&>(v) = *a;
                return v;
            }
        }
        report.notes.push_back("the address at $" + Hex(static_cast<std::uint32_t>(at)) +
                               " is written as a number");
        return v;
    };

    // Local variables.
    std::size_t localsBody = 0;  // the offset of the locals block body, for relocations
    {
        // Walks the block chain again, by the same rules as ReadRawBlocks, to find where the
        // locals body starts. Without a locals block the offset stays 0.
        const auto& b = cs.bytes;
        std::size_t pos = cs.early ? 2 : 0;
        for (int guard = 0; pos + 4 <= b.size() && guard < 0x10000; ++guard) {
            const std::uint16_t type = WordAt(b, pos), sz = WordAt(b, pos + 2);
            if (type == 0 || sz < 4) break;
            if (type == static_cast<std::uint16_t>(ScriptBlockType::Locals)) localsBody = pos + 4;
            pos += sz;
        }
    }
    // Each variable covers its named word plus the unnamed words after it, which become its array
    // size.
    for (std::size_t i = 0; i < info.localNames.size();) {
        auto var = std::make_unique<ScriptVariable>();
        var->declaration.name = info.localNames[i];
        std::size_t size = 1;
        while (i + size < info.localNames.size() && info.localNames[i + size].empty()) ++size;
        var->declaration.arraySize = static_cast<std::uint16_t>(size);
        // Trailing zeros are the default.
        std::size_t last = 0;
        // `last` ends up one past the final word that is non-zero or relocated. With values
        // {5,0,0,0}, only the 5 is written.
        for (std::size_t k = 0; k < size; ++k) {
            const std::size_t at = localsBody + 2 * (i + k);
            if (cs.locals[i + k] != 0 ||
                info.raw.relocations.count(static_cast<std::uint16_t>(at))) {
                last = k + 1;
            }
        }
        for (std::size_t k = 0; k < last; ++k) {
            // Objects are not allowed here, so an instance address in a local is written as a
            // number with a note.
            var->initialValues.push_back(
                valueOf(cs.locals[i + k], localsBody + 2 * (i + k), false));
        }
        tree->variables.push_back(std::move(var));
        i += size;
    }

    FunctionNames names;
    names.procedureAt = [&](std::uint16_t offset) {
        const auto it = info.procedureNames.find(offset);
        return it == info.procedureNames.end() ? std::string() : it->second;
    };
    names.variable = [&](VariableClass cls,
                         std::uint16_t n) -> std::pair<std::string, std::uint16_t> {
        if (cls == VariableClass::Local) return VariableName(info, n);
        // Global variables are named from script 0's locals, which also marks script 0 as used
        // when this is another script.
        ScriptInfo* zero = Info(0);
        if (!zero) return {};
        if (number != 0) uses.insert(0);
        return VariableName(*zero, n);
    };
    names.selector = [&](std::uint16_t s) { return std::string(src.selectors.Name(s)); };
    names.kernel = [&](std::uint16_t k) {
        // A name is given only if looking it up again gives back the same kernel number; otherwise
        // the empty name is returned.
        std::string n = src.kernels.Name(k);
        return src.kernels.Number(n) == k ? n : std::string();
    };
    names.className = [&](std::uint16_t species) { return ClassName(species); };
    names.scriptZeroExport = [&](std::uint16_t e) { return ExternalExport(0, e); };
    names.externalExport = [&](std::uint16_t s, std::uint16_t e) { return ExternalExport(s, e); };
    names.address = [&](std::uint16_t a) { return Address(info, a, saidTexts); };

    // Where each function ends: at the next start or the end of its code block. The byte the
    // compiler pads an odd code block with is left to it.
    auto functionEnd = [&](std::uint16_t start) -> std::uint32_t {
        const CodeRange* range = cs.CodeRangeOf(start);
        std::uint32_t end =
            range ? std::min<std::uint32_t>(range->end, static_cast<std::uint32_t>(cs.bytes.size()))
                  : start;
        const auto it =
            std::upper_bound(info.functionStarts.begin(), info.functionStarts.end(), start);
        if (it != info.functionStarts.end() && *it < end) return *it;
        // A trailing 0 right after a ret is treated as padding and dropped when the bytes before
        // it are odd in count. For a range [0x20, 0x30) with 0x2e a ret and 0x2f a 0, the function
        // ends at 0x2f.
        if (range && end > std::uint32_t{start} + 1 && cs.bytes[end - 1] == 0 &&
            (end - 1 - range->start) % 2 == 1 && cs.bytes[end - 2] == Opcode(Op::Ret, false)) {
            --end;
        }
        return end;
    };
    Result failure = Result::Success();
    auto decompile = [&](std::uint16_t start, FunctionCode code, FunctionDefinition& f,
                         const std::string& what) {
        code.script = &cs;
        code.start = start;
        code.end = functionEnd(start);
        code.functionStarts = &info.functionStarts;
        code.chainSends = src.forCppSyntax;
        // A start marked with WriteAsAssembly is always assembled, and a success is given a
        // problem text so the note explains why.
        const bool forced = asAssembly.count({number, start}) > 0;
        DecompiledFunction d =
            forced ? AssembleFunction(code, names) : DecompileFunction(code, names);
        if (forced && d.ok) d.problem = "its statements do not compile back to the same code";
        functionCode[start] = code.end;
        ++report.functions;
        if (!d.ok) {
            if (failure.ok())
                failure = Result::Fail(kInvalidData, where + ", " + what + ": " + d.problem + ".");
            return;
        }
        if (d.asAssembly) {
            ++report.assembly;
            report.notes.push_back(what + " is written as assembly: " + d.problem);
        }
        f.parameters = std::move(d.parameters);
        f.temporaries = std::move(d.temporaries);
        f.temporaryValues = std::move(d.temporaryValues);
        f.body = std::move(d.body);
        f.script = tree.get();
    };

    // Procedures, in code order.
    std::set<std::uint16_t> exported(cs.exports.begin(), cs.exports.end());
    // procedureNames is ordered by offset, so procedures come out in code order.
    for (const auto& [start, name] : info.procedureNames) {
        auto p = std::make_unique<ProcedureDefinition>();
        p->name = name;
        p->isPublic = exported.count(start) > 0;
        decompile(start, FunctionCode{}, *p, "procedure " + name);
        tree->procedures.push_back(std::move(p));
    }

    // Classes and instances: classes keep their order, instances theirs, and the two are
    // merged by where their code lies, as the compiler places methods in source order.
    std::vector<std::size_t> classes, instances;
    // Source order within each kind is kept by collecting indexes in block order.
    for (std::size_t k = 0; k < cs.objects.size(); ++k) {
        (cs.objects[k].isInstance ? instances : classes).push_back(k);
    }
    // An object's place in the code is its first method's; one without methods goes with the
    // next object of its kind that has some (after its class, which comes before it).
    auto firstMethod = [&](std::size_t k) -> std::uint32_t {
        // 0x10000 is above every 16-bit offset, so it marks an object without methods.
        std::uint32_t first = 0x10000;
        for (std::uint16_t m : cs.objects[k].methodOffsets)
            first = std::min<std::uint32_t>(first, m);
        return first;
    };
    auto keys = [&](const std::vector<std::size_t>& list) {
        // Walking backwards, an object without methods takes the key of the next object of its
        // kind that has some. Trailing ones keep 0x20000 and sort after everything with code.
        std::vector<std::uint32_t> out(list.size(), 0x20000);
        std::uint32_t next = 0x20000;
        for (std::size_t i = list.size(); i-- > 0;) {
            const std::uint32_t own = firstMethod(list[i]);
            if (own != 0x10000) next = own;
            out[i] = next;
        }
        return out;
    };
    const std::vector<std::uint32_t> classKeys = keys(classes), instanceKeys = keys(instances);
    std::vector<std::size_t> order;
    // A stable merge in which a tie goes to the class. With class keys {0x40, 0x80} and an
    // instance key {0x60}, the order is class, instance, class. 0x30000 marks an exhausted list.
    for (std::size_t a = 0, b = 0; a < classes.size() || b < instances.size();) {
        const std::uint32_t ka = a < classes.size() ? classKeys[a] : 0x30000;
        const std::uint32_t kb = b < instances.size() ? instanceKeys[b] : 0x30000;
        if (ka <= kb) {
            order.push_back(classes[a++]);
        } else {
            order.push_back(instances[b++]);
        }
    }
    for (std::size_t k : order) {
        const ScriptObject& o = cs.objects[k];
        auto c = std::make_unique<ClassDefinition>();
        c->isInstance = o.isInstance;
        c->name = info.objectNames[k];
        c->script = tree.get();
        // Only instances can be public; an exported class is not marked.
        c->isPublic = o.isInstance && exported.count(o.address) > 0;
        if (o.name != c->name) {
            report.notes.push_back("the object at $" + Hex(o.address) + " is renamed " + c->name);
        }
        ScriptInfo* classInfo = nullptr;
        const ScriptObject* cls = nullptr;
        // An instance's class is its own species; a class's parent is its superclass species. A
        // root class has neither.
        if (o.isInstance) {
            cls = ClassObject(o.species, &classInfo);
            c->superclass = ClassName(o.species);
        } else if (o.superclass != kNoSuperClass) {
            cls = ClassObject(o.superclass, &classInfo);
            c->superclass = ClassName(o.superclass);
        }
        if (c->superclass.empty() && (o.isInstance || o.superclass != kNoSuperClass)) {
            return Result::Fail(kInvalidData,
                                where + ": the class of " + c->name + " (species " +
                                    std::to_string(o.isInstance ? o.species : o.superclass) +
                                    ") cannot be found.");
        }
        // An instance is read with its class's property selectors, since its own block carries
        // only values.
        std::vector<std::uint16_t> selectors =
            o.isInstance ? (cls ? cls->propertySelectors : std::vector<std::uint16_t>{})
                         : o.propertySelectors;
        if (selectors.size() != o.propertyValues.size()) {
            return Result::Fail(kInvalidData, where + ": the properties of " + c->name +
                                                  " do not match those of its class.");
        }
        for (std::size_t p = kStandardPropertyCount; p < o.propertyValues.size(); ++p) {
            const std::size_t at = o.address + 2 * p;
            const std::uint16_t value = o.propertyValues[p];
            const bool relocated = info.raw.relocations.count(static_cast<std::uint16_t>(at)) > 0;
            // An instance property is left out when it equals the class's value and neither side
            // holds an address there, so it is simply inherited.
            if (o.isInstance && cls && p < cls->propertyValues.size()) {
                const bool inheritedAddress =
                    classInfo && classInfo->raw.relocations.count(
                                     static_cast<std::uint16_t>(cls->address + 2 * p));
                if (!relocated && !inheritedAddress && cls->propertyValues[p] == value) continue;
            }
            auto prop = std::make_unique<ClassProperty>();
            prop->name = std::string(src.selectors.Name(selectors[p]));
            if (!IsWritableName(prop->name)) {
                return Result::Fail(kInvalidData, where + ": property " + std::to_string(p) +
                                                      " of " + c->name + " has no name.");
            }
            // Property values may name an instance, unlike locals.
            prop->value = valueOf(value, at, true);
            c->properties.push_back(std::move(prop));
        }
        FunctionCode code;
        code.properties = selectors;
        code.inObject = true;
        code.superSpecies = o.superclass;
        for (std::size_t m = 0; m < o.methodSelectors.size() && m < o.methodOffsets.size(); ++m) {
            auto method = std::make_unique<MethodDefinition>();
            method->name = std::string(src.selectors.Name(o.methodSelectors[m]));
            method->owner = c.get();
            if (!IsIdentifier(method->name)) {
                return Result::Fail(kInvalidData,
                                    where + ": a method of " + c->name + " has no name.");
            }
            // Any method whose offset is outside the code fails the whole script.
            if (!cs.IsCodeOffset(o.methodOffsets[m])) {
                return Result::Fail(kInvalidData, where + ": the method " + method->name + " of " +
                                                      c->name + " has no code.");
            }
            decompile(o.methodOffsets[m], code, *method, "method " + c->name + "::" + method->name);
            c->methods.push_back(std::move(method));
        }
        tree->classes.push_back(std::move(c));
    }
    if (!failure.ok()) return failure;

    // What the compiler reads of the scripts this one uses.
    for (std::uint16_t s : uses) {
        // `uses` is a set, so titles come out ordered by script number.
        tree->uses.push_back(src.scriptTitle ? src.scriptTitle(s) : "script" + std::to_string(s));
    }

    // The object file compiling the tree writes.
    ObjectFile& sco = out.objectFile;
    sco.script = number;
    // Export numbers are given to public instances in tree order, then to exported procedures in
    // offset order.
    std::uint16_t exportNumber = 0;
    std::vector<std::uint16_t> expectedExports;
    for (const auto& c : tree->classes) {
        if (!c->isInstance || !c->isPublic) continue;
        sco.exports.push_back({exportNumber++, c->name});
    }
    // The same ordering built from the script's addresses, so a different numbering in the
    // original is detected and noted.
    for (std::size_t k : instances) {
        if (exported.count(cs.objects[k].address)) expectedExports.push_back(cs.objects[k].address);
    }
    for (const auto& [start, name] : info.procedureNames) {
        if (!exported.count(start)) continue;
        sco.exports.push_back({exportNumber++, name});
        expectedExports.push_back(start);
    }
    if (expectedExports != cs.exports) {
        report.notes.push_back("the exports are numbered in another order than the compiler's");
    }
    for (std::size_t k : classes) {
        const ScriptObject& o = cs.objects[k];
        ObjectFileClass oc;
        oc.name = info.objectNames[k];
        oc.species = o.species;
        oc.superclass = o.superclass;
        // The standard properties come from species and superclass. Further properties that hold
        // an address are stored as 0 and flagged, because their value only exists once this script
        // is laid out.
        oc.properties = StandardProperties(o.species, o.superclass);
        for (std::size_t p = kStandardPropertyCount;
             p < o.propertyValues.size() && p < o.propertySelectors.size(); ++p) {
            const bool address =
                info.raw.relocations.count(static_cast<std::uint16_t>(o.address + 2 * p)) > 0;
            oc.properties.push_back({o.propertySelectors[p],
                                     address ? std::uint16_t{0} : o.propertyValues[p], address});
        }
        oc.methods = o.methodSelectors;
        sco.classes.push_back(std::move(oc));
    }
    // The names stay as generated or taken, with "" for array words, so a later Make reading this
    // file gets the same variables.
    sco.variables = info.localNames;

    out.tree = std::move(tree);
    return out;
}

// Uses the game's name for the script unless it is just the default resource name; otherwise it
// pads the number, so 7 gives "script007".
std::string DecompiledScriptTitle(ResourceMap& map, int number) {
    const std::string name = map.Game().ScriptName(number);
    if (name != DefaultResourceName(number)) return name;
    char buf[16];
    std::snprintf(buf, sizeof buf, "script%03d", number);
    return buf;
}

Valued<DecompileSources> LoadDecompileSources(ResourceMap& map) {
    Valued<CompileTables> tables = LoadCompileTables(map);
    // Failing to load the tables fails the sources as a whole, with the same result.
    if (!tables) return {tables.result, {}};
    DecompileSources s;
    s.selectors = std::move(tables->selectors);
    s.kernels = std::move(tables->kernels);
    s.classes = std::move(tables->classes);
    s.vocab = std::move(tables->vocab);
    // The loaders hold `map` by reference, so the map must outlive the returned sources.
    s.loadScript = [&map](std::uint16_t n) -> std::optional<CompiledScript> {
        Valued<CompiledScript> s = LoadCompiledScript(map, n);
        if (!s) return std::nullopt;
        return std::move(*s);
    };
    s.loadObjectFile = [&map](std::uint16_t n) -> std::optional<ObjectFile> {
        const std::filesystem::path path = map.Game().ObjectFilePath(n);
        std::error_code ec;
        // A missing file or one that fails to load yields no object file rather than an error. The
        // error_code keeps exists() from throwing.
        if (path.empty() || !std::filesystem::exists(path, ec)) return std::nullopt;
        Valued<ObjectFile> f = LoadObjectFile(path);
        if (!f) return std::nullopt;
        return std::move(*f);
    };
    s.scriptTitle = [&map](std::uint16_t n) { return DecompiledScriptTitle(map, n); };
    return {tables.result, std::move(s)};
}

}  // namespace wf
