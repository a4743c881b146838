#include "core/script/compile/CompileOrder.h"

#include <cstdint>
#include <map>
#include <string>

#include "core/base/FileIo.h"
#include "core/script/parse/ScriptParser.h"

namespace wf {

namespace {

// The paths of the scripts a source uses, as the game names them; none when it does not parse.
std::vector<std::filesystem::path> UsedSources(const GameFolder& game,
                                               const std::filesystem::path& source) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(source, bytes)) return {};
    ParsedScript parsed = ParseText(std::string(bytes.begin(), bytes.end()),
                                    OptionsForFile(source.filename().string(), false));
    std::vector<std::filesystem::path> used;
    if (!parsed.script) return used;
    for (const std::string& name : parsed.script->uses) {
        std::filesystem::path path = game.ScriptSourcePath(name);
        if (!path.empty()) used.push_back(std::move(path));
    }
    return used;
}

}  // namespace

std::vector<std::filesystem::path> InCompileOrder(
    const GameFolder& game, const std::vector<std::filesystem::path>& sources) {
    std::map<std::filesystem::path, std::size_t> indexOf;
    for (std::size_t i = 0; i < sources.size(); ++i) indexOf.emplace(sources[i], i);
    std::vector<std::vector<std::size_t>> uses(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        for (const std::filesystem::path& used : UsedSources(game, sources[i])) {
            auto found = indexOf.find(used);
            if (found != indexOf.end() && found->second != i) uses[i].push_back(found->second);
        }
    }

    // Depth first in the given order, each script after what it uses. An explicit stack keeps
    // a long chain of uses from running out of call stack.
    enum class Mark : std::uint8_t { None, Open, Done };
    std::vector<Mark> marks(sources.size(), Mark::None);
    std::vector<std::filesystem::path> ordered;
    ordered.reserve(sources.size());
    for (std::size_t start = 0; start < sources.size(); ++start) {
        if (marks[start] != Mark::None) continue;
        std::vector<std::pair<std::size_t, std::size_t>> stack{{start, 0}};  // script, next use
        marks[start] = Mark::Open;
        while (!stack.empty()) {
            auto& [script, next] = stack.back();
            if (next < uses[script].size()) {
                const std::size_t used = uses[script][next++];
                if (marks[used] == Mark::None) {  // an open one is a circle: leave it be
                    marks[used] = Mark::Open;
                    stack.emplace_back(used, 0);
                }
                continue;
            }
            marks[script] = Mark::Done;
            ordered.push_back(sources[script]);
            stack.pop_back();
        }
    }
    return ordered;
}

}  // namespace wf
