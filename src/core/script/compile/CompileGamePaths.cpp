// The game-folder paths the compile driver uses, kept apart from the driver so
// that the game folder's declarations and the syntax tree's are never needed in
// one file.
#include "core/resources/GameFolder.h"
#include "core/script/compile/CompileDriver.h"

namespace wf {

std::filesystem::path CompileHeaderPath(ResourceMap& map, std::string_view name) {
    return map.Game().IncludeFile(name);
}

std::filesystem::path CompileObjectFilePath(ResourceMap& map, std::string_view title) {
    return map.Game().ObjectFilePath(title);
}

std::filesystem::path CompileSourcePath(ResourceMap& map, std::string_view title) {
    return map.Game().ScriptSourcePath(title);
}

std::vector<std::filesystem::path> CompileAllSources(ResourceMap& map) {
    return map.Game().AllScriptSources();
}

}  // namespace wf
