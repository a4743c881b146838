/*
 * Looks up global and public procedure names by loading each script's object file on first request
 * and keeping the result in files_, keyed by script number. A failed load is kept as well, as an
 * empty optional, so it is not retried. The GameFolder constructor's loader holds a reference to
 * game, so that GameFolder must outlive this object.
 */
#include "core/script/read/ObjectFileNames.h"

#include "core/resources/GameFolder.h"

namespace wf {

ObjectFileNames::ObjectFileNames(const GameFolder& game)
    : load_([&game](std::uint16_t script) -> std::optional<ObjectFile> {
          const std::filesystem::path path = game.ObjectFilePath(static_cast<int>(script));
          // An empty path means the game has no object file for this script, so nothing is loaded.
          if (path.empty()) return std::nullopt;
          Valued<ObjectFile> f = LoadObjectFile(path);
          if (!f) return std::nullopt;
          return std::move(f.value);
      }) {}

const ObjectFile* ObjectFileNames::File(std::uint16_t script) {
    auto it = files_.find(script);
    if (it == files_.end()) it = files_.emplace(script, load_(script)).first;
    return it->second ? &*it->second : nullptr;
}

std::string ObjectFileNames::GlobalName(std::uint16_t index) {
    const ObjectFile* f = File(0);
    // Globals come only from script 0's object file; an index past its variable list gives an
    // empty name.
    if (!f || index >= f->variables.size()) return {};
    return f->variables[index];
}

std::string ObjectFileNames::PublicProcedureName(std::uint16_t script, std::uint16_t exportNumber) {
    const ObjectFile* f = File(script);
    return f ? f->ExportName(exportNumber) : std::string();
}

}  // namespace wf
