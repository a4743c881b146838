#include "core/script/compile/CompileDriver.h"

#include <set>

#include "core/base/FileIo.h"
#include "core/resources/GameFolder.h"
#include "core/resources/ResourceType.h"
#include "core/script/compile/ObjectFile.h"
#include "core/script/compile/ScriptCompiler.h"
#include "core/script/parse/ScriptParser.h"
#include "core/vocab/TextResource.h"
#include "core/vocab/VocabResourceIo.h"

namespace wf {
namespace {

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
            log.Add({header.error.message, path.string(), header.error.line, header.error.column,
                     CompileResultKind::Error});
            continue;
        }
        for (const auto& d : header.script->defines) defines[d->label] = d->value;
        for (const std::string& inc : header.script->includes) pending.push_back(inc);
    }
    return defines;
}

// Stores the script resource and its text resource together.
Result StoreResources(ResourceMap& map, const CompileOutput& out) {
    map.BeginBatch();
    ResultCode rc = kOk;
    if (!out.resourceStrings.empty()) {
        TextResource text;
        text.strings = out.resourceStrings;
        text.number = out.scriptNumber;
        text.package = kDefaultSavePackage;
        ResourceBlob blob;
        rc = MakeTextBlob(text, blob);
        if (Succeeded(rc)) rc = map.Save(blob).code;
    }
    if (Succeeded(rc)) {
        rc = map.Save(ResourceBlob::FromBytes(ResourceType::Script, out.scriptNumber, out.resource,
                                              kDefaultSavePackage))
                 .code;
    }
    const ResultCode end = map.EndBatch().code;
    if (Succeeded(rc)) rc = end;
    if (Failed(rc)) {
        return Result::Fail(rc, "There was a problem writing the compiled script: " +
                                    ResultHex(rc) + " " + ResultMessage(rc));
    }
    return Result::Ok();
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
    out.value.vocab = LoadParserVocab(map);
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
    return Result::Ok();
}

bool CompileScriptFile(ResourceMap& map, CompileTables& tables, const std::filesystem::path& source,
                       CompileLog& log) {
    std::lock_guard<std::recursive_mutex> hold(CompileLock());
    const std::string title = source.stem().string();
    auto finish = [&](bool ok) {
        log.Inform("Compiling " + title + (ok ? " succeeded." : " failed."));
        return ok;
    };
    std::vector<std::uint8_t> bytes;
    if (const ResultCode rc = ReadWholeFile(source, bytes).code; Failed(rc)) {
        log.Add({"Unable to read " + source.string() + ": " + ResultMessage(rc), source.string(), 0,
                 0, CompileResultKind::Error});
        return finish(false);
    }
    ParsedScript parsed =
        ParseText(TextOf(bytes), OptionsForFile(source.filename().string(), false));
    if (!parsed.result.ok()) {
        log.Add({parsed.error.message, source.string(), parsed.error.line, parsed.error.column,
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
    in.loadObjectFile = [&map](const std::string& use) -> Valued<ObjectFile> {
        const std::filesystem::path path = map.Game().ObjectFilePath(use);
        if (path.empty()) {
            return {Result::Fail(kInvalidArg, "Unable to open '" + use + "': not a script name"),
                    {}};
        }
        return LoadObjectFile(path);
    };
    in.findExporter = [&map](const std::string& name) -> std::optional<std::string> {
        return FindExporter(map, name);
    };
    CompileOutput out = CompileScript(in, log);
    if (!out.ok || log.Errors() != errorsBefore) return finish(false);

    if (Result stored = StoreResources(map, out); !stored) {
        log.Add({stored.Text(), source.string(), 0, 0, CompileResultKind::Error});
        return finish(false);
    }
    const std::filesystem::path sco = map.Game().ObjectFilePath(title);
    if (Result written = SaveObjectFile(sco, out.objectFile); !written) {
        log.Add({written.Text(), source.string(), 0, 0, CompileResultKind::Error});
        return finish(false);
    }
    tables.selectors = std::move(selectors);
    tables.classes = std::move(classes);
    return finish(true);
}

}  // namespace wf
