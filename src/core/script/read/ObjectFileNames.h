#pragma once
// ProgramNames from the object files of a game: global variable names from script 0's object
// file, public procedure names from each script's. Each object file is read at most once for
// the provider's life; one that is missing or corrupt names nothing.

#include <functional>
#include <map>
#include <optional>

#include "core/script/format/ObjectFile.h"
#include "core/script/read/ScriptNames.h"

namespace wf {

class GameFolder;

/// Global and public procedure names read from object files, cached per script number.
class ObjectFileNames : public ProgramNames {
  public:
    /// Reads the object file of a script number (nothing when it cannot be read).
    using Loader = std::function<std::optional<ObjectFile>(std::uint16_t)>;

    explicit ObjectFileNames(Loader load) : load_(std::move(load)) {}
    /// Object files from the game's src folder, found through the "Script" names in game.ini.
    explicit ObjectFileNames(const GameFolder& game);

    std::string GlobalName(std::uint16_t index) override;
    std::string PublicProcedureName(std::uint16_t script, std::uint16_t exportNumber) override;

  private:
    const ObjectFile* File(std::uint16_t script);

    Loader load_;
    std::map<std::uint16_t, std::optional<ObjectFile>> files_;
};

}  // namespace wf
