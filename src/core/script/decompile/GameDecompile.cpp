#include "core/script/decompile/GameDecompile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "core/base/FileIo.h"
#include "core/resources/GameFolder.h"
#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceName.h"
#include "core/resources/ResourceType.h"
#include "core/script/compile/CompileDriver.h"
#include "core/script/format/Instruction.h"
#include "core/script/format/InstructionSet.h"

namespace wf {
namespace {

// One script of the run, written.
struct Written {
    int number = 0;
    std::string title;
    std::filesystem::path source;
    std::map<std::uint16_t, std::uint32_t> functionCode;
    // Grows by one function on each pass of the check loop, and FirstDifferingFunction skips
    // these, so the loop can pick each function at most once and must end.
    std::set<std::uint16_t> asAssembly;  // functions made assembly by the check
    DecompileReport report;              // of the source written last
};

// True when [start, end) holds the same instructions in both scripts. Operands that are
// distances to what lies outside the function (strings, objects, other functions) are not
// compared: they change when a function before or after them changes size.
bool SameCode(const std::vector<std::uint8_t>& original, const std::vector<std::uint8_t>& again,
              std::size_t start, std::size_t end) {
    // A range past the end of either buffer, or a reversed one, counts as differing rather than
    // being decoded.
    if (end > original.size() || end > again.size() || start > end) return false;
    for (std::size_t pos = start; pos < end;) {
        const Instruction a = DecodeInstruction(original, pos);
        // Both scripts are decoded at the same offset; the walk stops as soon as opcode or length
        // differ, so the positions stay aligned while it goes on.
        const Instruction b = DecodeInstruction(again, pos);
        if (a.opcode != b.opcode || a.length != b.length || !a.complete || !b.complete)
            return false;
        for (std::size_t k = 0; k < static_cast<std::size_t>(a.operandCount); ++k) {
            const OperandKind kind = a.Info().operands[k];
            // Only data distances and the target of a call are skipped; branch distances of bt,
            // bnt and jmp, and every other operand such as a call's frame byte, must match
            // exactly.
            const bool distance = kind == OperandKind::AddressOffset ||
                                  (kind == OperandKind::CodeOffset && a.op == Op::Call);
            if (!distance && a.raw[k] != b.raw[k]) return false;
        }
        pos += static_cast<std::size_t>(a.length);
    }
    return true;
}

// The first function, not yet made assembly, whose code differs in the compiled bytes.
std::optional<std::uint16_t> FirstDifferingFunction(const std::vector<std::uint8_t>& original,
                                                    const std::vector<std::uint8_t>& again,
                                                    const Written& w) {
    // Returns the lowest start offset whose code differs.
    for (const auto& [start, end] : w.functionCode) {
        if (!w.asAssembly.count(start) && !SameCode(original, again, start, end)) return start;
    }
    return std::nullopt;
}

}  // namespace

Valued<DecompileGameReport> DecompileGame(ResourceMap& map, const DecompileGameOptions& options,
                                          const DecompileProgress& progress) {
    Valued<DecompileSources> sources = LoadDecompileSources(map);
    if (!sources) return {sources.result, {}};
    sources->forCppSyntax = options.syntax == SourceSyntax::Cpp;
    std::vector<ResourceBlob> blobs;
    (void)map.List(TypeMaskBit(ResourceType::Script), blobs, nullptr, false);
    std::vector<int> numbers;
    for (const ResourceBlob& b : blobs) {
        if (options.onlyScript && b.number != *options.onlyScript) continue;
        // This drops only adjacent repeats; the sort and unique below remove the rest, e.g.
        // 5,5,2,5 becomes 5,2,5 here and 2,5 after them.
        if (numbers.empty() || numbers.back() != b.number) numbers.push_back(b.number);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    DecompileGameReport report;
    report.scripts = static_cast<int>(numbers.size());
    GameFolder& game = map.Game();
    std::error_code ec;
    // Failing to create the folder fails the whole run, not one script.
    std::filesystem::create_directories(game.SourceFolder(), ec);
    if (ec) {
        return Result::Fail(kAccessDenied, "Unable to create " + game.SourceFolder().string() +
                                               ": " + ec.message());
    }
    const ScriptLanguage language =
        options.syntax == SourceSyntax::Cpp ? ScriptLanguage::Cpp : ScriptLanguage::Lisp;
    Decompiler decompiler(std::move(*sources));
    std::map<int, ObjectFile> objectFiles;
    std::vector<Written> written;

    // Decompiles a script into its source (again, after a function was made assembly).
    auto writeSource = [&](Written& w) -> bool {
        const std::string say = "Script " + std::to_string(w.number) + ": ";
        Valued<DecompiledScript> d = decompiler.Decompile(static_cast<std::uint16_t>(w.number));
        if (!d) {
            report.messages.push_back(d.result.Text());
            return false;
        }
        d->tree->language = language;
        const std::string text = WriteSource(*d->tree, options.syntax);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        if (Result r = WriteFileAtomic(w.source, {bytes, text.size()}); !r) {
            report.messages.push_back(say + r.Text());
            return false;
        }
        w.functionCode = std::move(d->functionCode);
        w.report = std::move(d->report);
        objectFiles[w.number] = std::move(d->objectFile);
        return true;
    };

    for (std::size_t k = 0; k < numbers.size(); ++k) {
        const int n = numbers[k];
        const std::string title = DecompiledScriptTitle(map, n);
        // The callback gets k, the count done before this script; returning false sets cancelled
        // and skips the rest, though the scripts already written are still checked below.
        if (progress && !progress(static_cast<int>(k), report.scripts, title)) {
            report.cancelled = true;
            break;
        }
        const std::string say = "Script " + std::to_string(n) + ": ";
        if (!GameFolder::IsSafeScriptName(title) || !IsValidResourceName(title)) {
            ++report.failed;
            report.messages.push_back(say + "'" + title + "' cannot be a file name in src.");
            continue;
        }
        // The title and syntax go into game.ini first: the source path follows them.
        if (game.ScriptName(n) != title) {
            if (Result r = game.RenameResource(ResourceType::Script, n, title); !r) {
                ++report.failed;
                report.messages.push_back(say + r.Text());
                continue;
            }
        }
        const std::filesystem::path existing = game.ScriptSourcePath(title);
        // An error from exists is reported through ec and counts as not existing, so the source is
        // written.
        if (!options.replaceSources && std::filesystem::exists(existing, ec)) {
            ++report.kept;
            report.messages.push_back(say + existing.filename().string() + " exists and is kept.");
            continue;
        }
        if (Result r = game.SetScriptLanguage(title, language); !r) {
            ++report.failed;
            report.messages.push_back(say + r.Text());
            continue;
        }
        // The path is taken again after the language is set, since it follows the title and syntax
        // entered in game.ini.
        Written w{n, title, game.ScriptSourcePath(title), {}, {}, {}};
        if (!writeSource(w)) {
            ++report.failed;
            continue;
        }
        written.push_back(std::move(w));
        ++report.written;
    }
    // The object files next, every one before any script is compiled again.
    auto saveObjectFiles = [&] {
        for (const auto& [n, file] : objectFiles) {
            const std::filesystem::path path = game.ObjectFilePath(DecompiledScriptTitle(map, n));
            if (Result r = SaveObjectFile(path, file); !r) {
                report.messages.push_back("Script " + std::to_string(n) + ": " + r.Text());
            }
        }
        objectFiles.clear();
    };
    // Compiling a script reads the object files of the scripts it uses, so every one is saved
    // before the check loop.
    saveObjectFiles();

    // Each source is compiled and checked against the script it came from: a function whose
    // statements compile to other code is written as assembly instead, until the script
    // compiles back to its own bytes (or no function is left to change).
    Valued<CompileTables> tables = LoadCompileTables(map);
    for (Written& w : written) {
        const std::string say = "Script " + std::to_string(w.number) + ": ";
        Valued<ResourceBlob> original = map.Load(ResourceType::Script, w.number);
        while (tables && original) {
            CompileLog log;
            std::optional<std::vector<std::uint8_t>> again =
                CompileSourceBytes(map, *tables, w.source, log);
            if (!again) {
                std::string why;
                // The message of the first error in the log; empty when the log holds none.
                for (const CompileResult& r : log.Results()) {
                    if (r.kind == CompileResultKind::Error) {
                        why = r.message;
                        break;
                    }
                }
                report.messages.push_back(say + w.source.filename().string() +
                                          " does not compile: " + why);
                break;
            }
            if (*again == original->data) break;
            const std::optional<std::uint16_t> differing =
                FirstDifferingFunction(original->data, *again, w);
            // The bytes differ but every function not yet assembly compares equal, so there is
            // nothing left to switch.
            if (!differing) {
                report.messages.push_back(say + w.source.filename().string() +
                                          " does not compile back to the same bytes.");
                break;
            }
            w.asAssembly.insert(*differing);
            decompiler.WriteAsAssembly(static_cast<std::uint16_t>(w.number), *differing);
            // A failed rewrite ends the loop for this script, leaving the file from the previous
            // pass.
            if (!writeSource(w)) break;
        }
        // Totals come from the last report only, so they count the source as finally written.
        report.functions += w.report.functions;
        report.assembly += w.report.assembly;
        for (const std::string& note : w.report.notes) report.messages.push_back(say + note + ".");
    }
    saveObjectFiles();
    return report;
}

}  // namespace wf
