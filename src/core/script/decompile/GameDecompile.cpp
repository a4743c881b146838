#include "core/script/decompile/GameDecompile.h"

#include <cstdio>
#include <filesystem>
#include <map>

#include "core/base/FileIo.h"
#include "core/resources/GameFolder.h"
#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceName.h"
#include "core/resources/ResourceType.h"

namespace wf {

Valued<DecompileGameReport> DecompileGame(ResourceMap& map, const DecompileGameOptions& options,
                                          const DecompileProgress& progress) {
    Valued<DecompileSources> sources = LoadDecompileSources(map);
    if (!sources) return {sources.result, {}};
    sources->forCppSyntax = options.syntax == SourceSyntax::Cpp;
    std::vector<ResourceBlob> blobs;
    (void)map.List(TypeMaskBit(ResourceType::Script), blobs, nullptr, false);
    std::vector<int> numbers;
    for (const ResourceBlob& b : blobs) {
        if (numbers.empty() || numbers.back() != b.number) numbers.push_back(b.number);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    DecompileGameReport report;
    report.scripts = static_cast<int>(numbers.size());
    GameFolder& game = map.Game();
    std::error_code ec;
    std::filesystem::create_directories(game.SourceFolder(), ec);
    if (ec) {
        return Result::Fail(kAccessDenied, "Unable to create " + game.SourceFolder().string() +
                                               ": " + ec.message());
    }
    Decompiler decompiler(std::move(*sources));
    std::map<int, ObjectFile> objectFiles;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        const int n = numbers[k];
        const std::string title = DecompiledScriptTitle(map, n);
        if (progress && !progress(static_cast<int>(k), report.scripts, title)) {
            report.cancelled = true;
            break;
        }
        if (!GameFolder::IsSafeScriptName(title) || !IsValidResourceName(title)) {
            ++report.failed;
            report.messages.push_back("Script " + std::to_string(n) + ": '" + title +
                                      "' cannot be a file name in src.");
            continue;
        }
        // The title and syntax go into game.ini first: the source path follows them.
        if (game.ScriptName(n) != title) {
            if (Result r = game.RenameResource(ResourceType::Script, n, title); !r) {
                ++report.failed;
                report.messages.push_back("Script " + std::to_string(n) + ": " + r.Text());
                continue;
            }
        }
        const ScriptLanguage language =
            options.syntax == SourceSyntax::Cpp ? ScriptLanguage::Cpp : ScriptLanguage::Lisp;
        const std::filesystem::path existing = game.ScriptSourcePath(title);
        if (!options.replaceSources && std::filesystem::exists(existing, ec)) {
            ++report.kept;
            report.messages.push_back("Script " + std::to_string(n) + ": " +
                                      existing.filename().string() + " exists and is kept.");
            continue;
        }
        Valued<DecompiledScript> d = decompiler.Decompile(static_cast<std::uint16_t>(n));
        if (!d) {
            ++report.failed;
            report.messages.push_back(d.result.Text());
            continue;
        }
        report.functions += d->report.functions;
        report.assembly += d->report.assembly;
        for (const std::string& note : d->report.notes) {
            report.messages.push_back("Script " + std::to_string(n) + ": " + note + ".");
        }
        if (Result r = game.SetScriptLanguage(title, language); !r) {
            ++report.failed;
            report.messages.push_back("Script " + std::to_string(n) + ": " + r.Text());
            continue;
        }
        const std::filesystem::path path = game.ScriptSourcePath(title);
        d->tree->language = language;
        const std::string text = WriteSource(*d->tree, options.syntax);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        if (Result r = WriteFileAtomic(path, {bytes, text.size()}); !r) {
            ++report.failed;
            report.messages.push_back("Script " + std::to_string(n) + ": " + r.Text());
            continue;
        }
        objectFiles[n] = std::move(d->objectFile);
        ++report.written;
    }
    // The object files last, every one before any script is compiled again.
    for (const auto& [n, file] : objectFiles) {
        const std::filesystem::path path = game.ObjectFilePath(DecompiledScriptTitle(map, n));
        if (Result r = SaveObjectFile(path, file); !r) {
            report.messages.push_back("Script " + std::to_string(n) + ": " + r.Text());
        }
    }
    return report;
}

}  // namespace wf
