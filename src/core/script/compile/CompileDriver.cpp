#include "core/script/compile/CompileDriver.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <thread>

#include "core/base/FileIo.h"
#include "core/resources/GameFolder.h"
#include "core/resources/ResourceType.h"
#include "core/script/compile/ScriptCompiler.h"
#include "core/script/format/ObjectFile.h"
#include "core/script/parse/ScriptParser.h"
#include "core/vocab/TextResource.h"
#include "core/vocab/VocabResourceIo.h"

namespace wf {
namespace {

// Object files a compile job stages at once.
constexpr std::size_t kObjectFileWriters = 16;

using Defines = std::map<std::string, std::uint16_t, std::less<>>;

std::string TextOf(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The defines of every header a script includes, directly or through other
// headers. A header found nowhere contributes nothing; one that does not parse
// is reported.
Defines HeaderDefines(ResourceMap& map, const Script& script, CompileLog& log) {
    Defines defines;
    std::vector<std::string> pending(script.includes.begin(), script.includes.end());
    std::set<std::string> seen;
    while (!pending.empty()) {
        const std::string name = pending.back();
        pending.pop_back();
        if (!seen.insert(name).second) continue;
        const std::filesystem::path path = map.Game().IncludeFile(name);
        std::vector<std::uint8_t> bytes;
        if (path.empty() || !ReadWholeFile(path, bytes)) continue;
        ParseOptions options = OptionsForFile(path.filename().string(), false);
        options.header = true;
        ParsedScript header = ParseText(TextOf(bytes), options);
        if (!header.result.ok()) {
            log.Add({header.error.Text(), path.string(), header.error.line, header.error.column,
                     CompileResultKind::Error});
            continue;
        }
        for (const auto& d : header.script->defines) defines[d->label] = d->value;
        for (const std::string& inc : header.script->includes) pending.push_back(inc);
    }
    return defines;
}

// The script resource and the text resource of its strings, as blobs to save.
Result ResourcesOf(const CompileOutput& out, std::vector<ResourceBlob>& blobs) {
    if (!out.resourceStrings.empty()) {
        TextResource text;
        text.strings = out.resourceStrings;
        text.number = out.scriptNumber;
        text.package = kDefaultSavePackage;
        ResourceBlob blob;
        if (Result r = MakeTextBlob(text, blob); !r) return r;
        blobs.push_back(std::move(blob));
    }
    blobs.push_back(ResourceBlob::FromBytes(ResourceType::Script, out.scriptNumber, out.resource,
                                            kDefaultSavePackage));
    return Result::Success();
}

// A script whose resources could not be made, with the reason in words.
Result StoreFailure(const Result& failure) {
    return Result::Fail(failure.code,
                        "There was a problem writing the compiled script: " + failure.Text());
}

// Stores the script resource and its text resource together.
Result StoreResources(ResourceMap& map, const CompileOutput& out) {
    std::vector<ResourceBlob> blobs;
    Result r = ResourcesOf(out, blobs);
    if (r) r = map.SaveAll(blobs);
    return r ? r : StoreFailure(r);
}

// The script whose object file offers a name: an export of any script of the game, or a
// global variable of script 0 (suggested as "main"). Only asked for names that are unknown.
std::optional<std::string> FindExporter(ResourceMap& map, const std::string& name) {
    for (const std::filesystem::path& source : map.Game().AllScriptSources()) {
        const std::string title = source.stem().string();
        const std::filesystem::path path = map.Game().ObjectFilePath(title);
        if (path.empty()) continue;
        Valued<ObjectFile> sco = LoadObjectFile(path);
        if (!sco) continue;
        for (const ObjectFileExport& e : sco.value.exports) {
            if (e.name == name) return title;
        }
        if (sco.value.script == 0) {
            for (const std::string& v : sco.value.variables) {
                if (v == name) return std::string("main");
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::recursive_mutex& CompileLock() {
    static std::recursive_mutex lock;
    return lock;
}

Valued<CompileTables> LoadCompileTables(ResourceMap& map) {
    Valued<CompileTables> out;
    Valued<SelectorTable> selectors = LoadSelectorTable(map);
    if (!selectors) return {selectors.result, {}};
    Valued<KernelTable> kernels = LoadKernelTable(map);
    if (!kernels) return {kernels.result, {}};
    Valued<ClassTable> classes = LoadClassTable(map);
    if (!classes) return {classes.result, {}};
    out.value.selectors = std::move(selectors.value);
    out.value.kernels = std::move(kernels.value);
    out.value.classes = std::move(classes.value);
    // A game without a parser vocabulary compiles; one whose vocabulary cannot be read
    // compiles too, but is told why its said strings find no words.
    if (Valued<ParserVocab> vocab = LoadParserVocab(map)) {
        out.value.vocab = std::move(*vocab);
    } else if (vocab.result.code != kNotFound) {
        out.result = Result::Warning(vocab.result.Text() +
                                     "\nSaid strings and synonyms are compiled without it.");
    }
    return out;
}

Result SaveChangedTables(ResourceMap& map, CompileTables& tables) {
    if (tables.classes.Changed()) {
        if (Result r = SaveClassTable(map, tables.classes); !r) return r;
        tables.classes.ClearChanged();
    }
    if (tables.selectors.Changed()) {
        if (Result r = SaveSelectorTable(map, tables.selectors); !r) return r;
        tables.selectors.ClearChanged();
    }
    return Result::Success();
}

namespace {

// Object files compiled in this job and not yet on the disk, by their path.
using PendingObjectFiles = std::map<std::filesystem::path, const ObjectFile*>;

// What one compilation gives: its output and the tables with its additions.
struct SourceCompiled {
    CompileOutput out;
    SelectorTable selectors;
    ClassTable classes;
};

// Compiles one source against the tables (which it leaves as they are). Reports failure to
// the log (with "Compiling TITLE failed."), but not success.
std::optional<SourceCompiled> CompileSource(ResourceMap& map, const CompileTables& tables,
                                            const std::filesystem::path& source, CompileLog& log,
                                            const PendingObjectFiles& pending) {
    const std::string title = source.stem().string();
    auto finish = [&](bool) -> std::optional<SourceCompiled> {
        log.Inform("Compiling " + title + " failed.");
        return std::nullopt;
    };
    std::vector<std::uint8_t> bytes;
    if (Result r = ReadWholeFile(source, bytes); !r) {
        log.Add({r.Text(), source.string(), 0, 0, CompileResultKind::Error});
        return finish(false);
    }
    ParsedScript parsed =
        ParseText(TextOf(bytes), OptionsForFile(source.filename().string(), false));
    if (!parsed.result.ok()) {
        log.Add({parsed.error.Text(), source.string(), parsed.error.line, parsed.error.column,
                 CompileResultKind::Error});
        return finish(false);
    }
    Script& script = *parsed.script;
    script.filePath = source.string();
    script.fileTitle = title;

    const int errorsBefore = log.Errors();
    CompileInput in;
    in.script = &script;
    // A failed compile must leave the tables as they were: compile against
    // copies.
    SelectorTable selectors = tables.selectors;
    ClassTable classes = tables.classes;
    in.selectors = &selectors;
    in.kernels = &tables.kernels;
    in.classes = &classes;
    in.vocab = tables.vocab ? &*tables.vocab : nullptr;
    in.headerDefines = HeaderDefines(map, script, log);
    in.loadObjectFile = [&map, &pending](const std::string& use) -> Valued<ObjectFile> {
        const std::filesystem::path path = map.Game().ObjectFilePath(use);
        if (path.empty()) {
            return {Result::Fail(kInvalidArg, "Unable to open '" + use + "': not a script name"),
                    {}};
        }
        if (const auto it = pending.find(path); it != pending.end()) {
            return {Result::Success(), *it->second};
        }
        return LoadObjectFile(path);
    };
    in.findExporter = [&map](const std::string& name) -> std::optional<std::string> {
        return FindExporter(map, name);
    };
    in.hasPic = [&map](int number) { return map.Has(ResourceType::Pic, number); };
    CompileOutput out = CompileScript(in, log);
    if (!out.ok || log.Errors() != errorsBefore) return finish(false);
    return SourceCompiled{std::move(out), std::move(selectors), std::move(classes)};
}

}  // namespace

std::optional<std::vector<std::uint8_t>> CompileSourceBytes(ResourceMap& map,
                                                            const CompileTables& tables,
                                                            const std::filesystem::path& source,
                                                            CompileLog& log) {
    std::lock_guard<std::recursive_mutex> hold(CompileLock());
    std::optional<SourceCompiled> compiled = CompileSource(map, tables, source, log, {});
    if (!compiled) return std::nullopt;
    return std::move(compiled->out.resource);
}

bool CompileScriptFile(ResourceMap& map, CompileTables& tables, const std::filesystem::path& source,
                       CompileLog& log) {
    std::lock_guard<std::recursive_mutex> hold(CompileLock());
    const std::string title = source.stem().string();
    auto finish = [&](bool ok) {
        log.Inform("Compiling " + title + (ok ? " succeeded." : " failed."));
        return ok;
    };
    std::optional<SourceCompiled> compiled = CompileSource(map, tables, source, log, {});
    if (!compiled) return false;
    if (Result stored = StoreResources(map, compiled->out); !stored) {
        log.Add({stored.Text(), source.string(), 0, 0, CompileResultKind::Error});
        return finish(false);
    }
    const std::filesystem::path sco = map.Game().ObjectFilePath(title);
    if (Result written = SaveObjectFile(sco, compiled->out.objectFile); !written) {
        log.Add({written.Text(), source.string(), 0, 0, CompileResultKind::Error});
        return finish(false);
    }
    // The tables take a compilation's additions once it is stored.
    tables.selectors = std::move(compiled->selectors);
    tables.classes = std::move(compiled->classes);
    return finish(true);
}

bool CompileJob::Compile(const std::filesystem::path& source) {
    std::lock_guard<std::recursive_mutex> hold(CompileLock());
    PendingObjectFiles pending;
    for (const Compiled& c : compiled_) pending[c.objectFile] = &c.out.objectFile;
    std::optional<SourceCompiled> compiled = CompileSource(map_, tables_, source, log_, pending);
    if (!compiled) return false;
    // Later scripts of the job compile against this one's additions.
    tables_.selectors = std::move(compiled->selectors);
    tables_.classes = std::move(compiled->classes);
    const std::string title = source.stem().string();
    compiled_.push_back({map_.Game().ObjectFilePath(title), std::move(compiled->out)});
    log_.Inform("Compiling " + title + " succeeded.");
    return true;
}

Result CompileJob::Finish() {
    std::lock_guard<std::recursive_mutex> hold(CompileLock());
    // Every resource and the changed tables in one write of the package and the map.
    std::vector<ResourceBlob> blobs;
    for (const Compiled& c : compiled_) {
        if (Result r = ResourcesOf(c.out, blobs); !r) return StoreFailure(r);
    }
    const bool classesChanged = tables_.classes.Changed();
    const bool selectorsChanged = tables_.selectors.Changed();
    if (classesChanged) {
        blobs.push_back(ResourceBlob::FromBytes(ResourceType::Vocab, kClassTableVocabNumber,
                                                tables_.classes.Write(), kDefaultSavePackage));
    }
    if (selectorsChanged) {
        Valued<std::vector<std::uint8_t>> bytes = tables_.selectors.Write();
        if (!bytes) return bytes.result;
        blobs.push_back(ResourceBlob::FromBytes(ResourceType::Vocab, kSelectorVocabNumber,
                                                std::move(bytes.value), kDefaultSavePackage));
    }
    if (Result r = map_.SaveAll(blobs); !r) return StoreFailure(r);
    if (classesChanged) tables_.classes.ClearChanged();
    if (selectorsChanged) tables_.selectors.ClearChanged();

    // The object files, once the resources they describe are stored: all staged and synced,
    // then all renamed, then each folder synced once. An object file that would not change is
    // left alone.
    std::map<std::filesystem::path, const ObjectFile*> latest;
    for (const Compiled& c : compiled_) {
        if (!c.objectFile.empty()) latest[c.objectFile] = &c.out.objectFile;
    }
    struct Staged {
        std::filesystem::path path, temp;
        std::vector<std::uint8_t> bytes;
        Result written;
    };
    std::vector<Staged> staged;
    for (const auto& [path, file] : latest) {
        Valued<std::vector<std::uint8_t>> bytes = WriteObjectFile(*file);
        if (!bytes) {
            compiled_.clear();
            return bytes.result;
        }
        std::vector<std::uint8_t> existing;
        if (ReadWholeFile(path, existing).ok() && existing == bytes.value) continue;
        std::filesystem::path temp = path;
        temp += ".tmp";
        staged.push_back({path, std::move(temp), std::move(bytes.value), Result::Success()});
    }
    // Each staged file waits for its own flush to the disk; written side by side, the file
    // system gathers the flushes, so a hundred object files do not cost a hundred waits.
    std::atomic<std::size_t> next{0};
    auto stage = [&staged, &next] {
        for (std::size_t i; (i = next++) < staged.size();) {
            staged[i].written = WriteSyncedFile(staged[i].temp, staged[i].bytes, staged[i].path);
        }
    };
    {
        std::vector<std::thread> writers;
        const std::size_t count = std::min(staged.size(), kObjectFileWriters);
        for (std::size_t i = 1; i < count; ++i) writers.emplace_back(stage);
        stage();
        for (std::thread& t : writers) t.join();
    }
    Result result = Result::Success();
    for (const Staged& f : staged) {
        if (!f.written && result) {
            result = Result::Fail(f.written.code,
                                  "Unable to write '" + f.path.string() + "': " + f.written.Text());
        }
    }
    std::set<std::filesystem::path> folders;
    for (const Staged& f : staged) {
        if (!result) {
            (void)RemoveFile(f.temp);  // an earlier failure is the one reported
            continue;
        }
        if (Result r = ReplaceFile(f.temp, f.path); !r) {
            result = Result::Fail(r.code, "Unable to write '" + f.path.string() + "': " + r.Text());
            (void)RemoveFile(f.temp);
            continue;
        }
        folders.insert(f.path.parent_path());
    }
    for (const std::filesystem::path& folder : folders) {
        if (Result r = SyncFolder(folder); !r && result) result = r;
    }
    compiled_.clear();
    return result;
}

std::string CompileCountSummary(int compiled, int failed) {
    if (failed > 0)
        return std::to_string(compiled) + " compiled, " + std::to_string(failed) + " failed.";
    return std::to_string(compiled) + (compiled == 1 ? " script compiled." : " scripts compiled.");
}

}  // namespace wf
