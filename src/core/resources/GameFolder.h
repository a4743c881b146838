#pragma once
// GameFolder: the project files of a game folder besides its resources. game.ini holds the
// game's settings ("Game" section), the display names of resources (one section per type,
// keys "n%03d") and of scripts ("Script"), and each script's syntax ("Language"). Script
// sources and object files live in the folder's "src". Headers, the new-game template and
// the samples live beside the program.
//
// Names from game.ini never leave the game folder: a script name with a path separator or
// that is "." or ".." gives no path. File names are matched without regard to case.

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/IniFile.h"
#include "core/base/Result.h"
#include "core/base/ScriptLanguage.h"
#include "core/resources/ResourceBlob.h"

namespace wf {

/// Longest "Name" or "Executable" value read from the "Game" section.
inline constexpr std::size_t kMaxGameValueLength = 260;
/// A "Script" section longer than this does not fit the lookup of a script's number.
inline constexpr std::size_t kScriptNumberSectionLimit = 3000;
/// A "Script" section longer than this gives no script sources.
inline constexpr std::size_t kScriptListSectionLimit = 5000;

/// game.ini and the paths of one game folder.
class GameFolder {
  public:
    /// A game folder with no game open; the program folder is the program data folder
    /// (ProgramFolders.h).
    GameFolder();
    explicit GameFolder(std::filesystem::path folder);

    /// Sets the game folder (empty: no game) and drops the cached values.
    void SetFolder(std::filesystem::path folder);
    std::filesystem::path Folder() const;
    /// The folder holding include, Template and Samples.
    void SetProgramFolder(std::filesystem::path folder);
    std::filesystem::path ProgramFolder() const;

    /// G/game.ini; empty when no game is open.
    std::filesystem::path GameIniPath() const;
    /// A parsed copy of game.ini as it is now (empty when there is none).
    std::shared_ptr<const IniFile> Ini() const;

    /// A value of the "Game" section, or `fallback` when missing.
    std::string ReadGameValue(std::string_view key, std::string_view fallback = "") const;
    /// Writes a value of the "Game" section.
    Result WriteGameValue(std::string_view key, std::string_view value);

    /// The display name of a resource ("n%03d" when game.ini has none; "" for types 10, 11).
    std::string ResourceName(ResourceType type, int number) const;
    /// Records a saved blob's name when it is not empty and not its default "n%03d".
    Result SetResourceName(const ResourceBlob& blob);
    /// Renames a resource; kInvalidArg (nothing written) for a name that is not valid.
    Result RenameResource(ResourceType type, int number, std::string_view name);

    /// The script's name from the "Script" section, or "n%03d".
    std::string ScriptName(int number) const;
    /// The number of the last "Script" entry whose value is `name` (case ignored); nothing when
    /// there is none (or the section is longer than the interpreter reads).
    std::optional<int> ScriptNumber(std::string_view name) const;
    /// G/src/name.sc or .scp (from the "Language" section); empty when no game is open or
    /// the name would leave the src folder.
    std::filesystem::path ScriptSourcePath(std::string_view name) const;
    /// G/src/name.sco; empty when no game is open or the name is unsafe.
    std::filesystem::path ObjectFilePath(std::string_view name) const;
    /// The object file of a script number; empty when the "Script" section has no value for it.
    std::filesystem::path ObjectFilePath(int number) const;
    /// G/src; empty when no game is open.
    std::filesystem::path SourceFolder() const;
    /// P/include/file if it exists, else G/src/file if it exists, else empty.
    std::filesystem::path IncludeFile(std::string_view file) const;
    std::filesystem::path TemplateFolder() const;
    std::filesystem::path SamplesFolder() const;

    /// The game's language ("scp" in Game/Language means C++ syntax); cached.
    ScriptLanguage GameLanguage() const;
    Result SetGameLanguage(ScriptLanguage language);
    /// Writes the syntax of one script's source into the "Language" section.
    Result SetScriptLanguage(std::string_view name, ScriptLanguage language);
    /// The source path of every script named in the "Script" section, in section order.
    std::vector<std::filesystem::path> AllScriptSources() const;

    /// True when a script name can be a file name inside src (no separators, not "." or "..").
    static bool IsSafeScriptName(std::string_view name);

  private:
    Result WriteValue(std::string_view section, std::string_view key, std::string_view value);
    std::filesystem::path PathInSource(std::string_view fileName) const;

    mutable std::recursive_mutex mutex_;
    std::filesystem::path folder_;
    std::filesystem::path programFolder_;
    mutable std::shared_ptr<const IniFile> ini_;
    mutable std::filesystem::file_time_type iniTime_{};
    mutable std::uintmax_t iniSize_ = 0;
    mutable bool iniExists_ = false;
    mutable std::optional<ScriptLanguage> language_;
};

}  // namespace wf
