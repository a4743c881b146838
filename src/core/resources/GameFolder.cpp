/*
 * Reads and writes game.ini and works out the file paths of one game. Ini() keeps a parsed copy
 * that is reloaded only when the file's existence, write time or size changes. Every write reloads
 * the file from disk, sets one value, saves, and drops the cached copy so the next read parses
 * again. The lock is a recursive mutex because locked methods call other locked methods, such as
 * Ini() calling GameIniPath() and GameLanguage() calling ReadGameValue(). Script names and include
 * files are checked before they are joined to a folder, so no name steps outside it.
 */
#include "core/resources/GameFolder.h"

#include <cstdio>
#include <cstdlib>

#include "core/base/FileIo.h"
#include "core/resources/ProgramFolders.h"
#include "core/resources/ResourceName.h"
#include "core/resources/ResourceType.h"

namespace wf {
namespace {

constexpr const char* kGameSection = "Game";
constexpr const char* kScriptSection = "Script";
constexpr const char* kLanguageSection = "Language";

// The characters a Windows profile section of key=value lines takes, with its final NUL.
std::size_t SectionLength(const std::vector<std::pair<std::string, std::string>>& entries) {
    // Starts at 1 for the section's final NUL. Each line adds key, '=', value and its own NUL, so
    // a section holding only "n001=rm" takes 1 + 8 = 9.
    std::size_t n = 1;
    for (const auto& [k, v] : entries) n += k.size() + 1 + v.size() + 1;
    return n;
}

// A file name from a header reference may name a subfolder but never leave its folder.
bool IsSafeRelativeFile(std::string_view file) {
    // An absolute name, or one holding a NUL, is refused before its parts are checked.
    if (file.empty() || file.front() == '/' || file.front() == '\\') return false;
    if (file.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The `<=` lets the last part be checked too. After it, `start` becomes size + 1 and the loop
    // ends, so "sub/../x" and "a\..\b" are both refused at their ".." part.
    while (start <= file.size()) {
        std::size_t end = file.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = file.size();
        std::string_view part = file.substr(start, end - start);
        if (part == "..") return false;
        start = end + 1;
    }
    return true;
}

bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

GameFolder::GameFolder() : programFolder_(ProgramDataFolder()) {}

// Delegates first so the program folder is set, then stores the game folder.
GameFolder::GameFolder(std::filesystem::path folder) : GameFolder() {
    folder_ = std::move(folder);
}

void GameFolder::SetFolder(std::filesystem::path folder) {
    std::lock_guard lock(mutex_);
    folder_ = std::move(folder);
    // Dropping the cached ini and language makes the next Ini() or GameLanguage() read the new
    // folder's game.ini.
    ini_.reset();
    iniExists_ = false;
    language_.reset();
}

std::filesystem::path GameFolder::Folder() const {
    std::lock_guard lock(mutex_);
    return folder_;
}

void GameFolder::SetProgramFolder(std::filesystem::path folder) {
    std::lock_guard lock(mutex_);
    programFolder_ = std::move(folder);
}

std::filesystem::path GameFolder::ProgramFolder() const {
    std::lock_guard lock(mutex_);
    return programFolder_;
}

std::filesystem::path GameFolder::GameIniPath() const {
    std::lock_guard lock(mutex_);
    if (folder_.empty()) return {};
    return FindNoCase(folder_, "game.ini");
}

std::shared_ptr<const IniFile> GameFolder::Ini() const {
    std::lock_guard lock(mutex_);
    auto path = GameIniPath();
    std::error_code ec;
    bool exists = !path.empty() && std::filesystem::is_regular_file(path, ec);
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    if (exists) {
        time = std::filesystem::last_write_time(path, ec);
        size = std::filesystem::file_size(path, ec);
    }
    // The cached copy is reused only when existence, write time and size all match what it was
    // loaded from. A file that is created, deleted or rewritten with a new time or size is parsed
    // again.
    if (ini_ && exists == iniExists_ && time == iniTime_ && size == iniSize_) return ini_;
    auto fresh = std::make_shared<IniFile>();
    // An unreadable game.ini reads as an empty one; a write reads it again and fails itself.
    if (exists) (void)IniFile::Load(path, *fresh);
    ini_ = std::move(fresh);
    iniExists_ = exists;
    iniTime_ = time;
    iniSize_ = size;
    return ini_;
}

Result GameFolder::WriteValue(std::string_view section, std::string_view key,
                              std::string_view value) {
    std::lock_guard lock(mutex_);
    auto path = GameIniPath();
    if (path.empty()) return Result::Fail(kFail, "No game is open.");
    // A line break in a value would add lines of its own to the file.
    if (value.find_first_of("\r\n") != std::string_view::npos) {
        return Result::Fail(kInvalidArg, "A value in game.ini cannot hold a line break.");
    }
    // '=' and brackets would end a key early or look like a section header when the file is read
    // back.
    if (key.find_first_of("\r\n=[]") != std::string_view::npos) {
        return Result::Fail(kInvalidArg,
                            "\"" + std::string(key) + "\" cannot be a key in game.ini.");
    }
    IniFile ini;
    // Loads from disk rather than from the cache, so values written by others since the last read
    // are kept. A missing file is allowed and is created by Save.
    if (Result r = IniFile::Load(path, ini); !r && r.code != kFileNotFound) return r;
    ini.Set(section, key, value);
    Result r = ini.Save(path);
    // Reset whether or not the save worked, so a failed save is not hidden by a stale copy.
    ini_.reset();  // reread on next use
    if (!r) return Result::Fail(r.code, "Unable to write game.ini: " + r.Text());
    return r;
}

std::string GameFolder::ReadGameValue(std::string_view key, std::string_view fallback) const {
    std::string v = Ini()->GetOr(kGameSection, key, fallback);
    // A longer value is cut to kMaxGameValueLength characters.
    if (v.size() > kMaxGameValueLength) v.resize(kMaxGameValueLength);
    return v;
}

Result GameFolder::WriteGameValue(std::string_view key, std::string_view value) {
    return WriteValue(kGameSection, key, value);
}

std::string GameFolder::ResourceName(ResourceType type, int number) const {
    auto ini = Ini();
    return ResourceNameIn(ini.get(), type, number);
}

Result GameFolder::SetResourceName(const ResourceBlob& blob) {
    // Blobs without a name and types that take no names are accepted without writing.
    if (blob.name.empty() || !IsNamedType(blob.type)) return Result::Success();
    std::string key = DefaultResourceName(blob.number);
    // A name equal to the default "n%03d" (case ignored) is not written, and neither is a name
    // game.ini already holds. This avoids rewriting the file on every save.
    if (EqualsNoCase(blob.name, key)) return Result::Success();
    auto current = Ini()->Get(TypeName(blob.type), key);
    if (current && *current == blob.name) return Result::Success();
    if (!IsValidResourceName(blob.name)) {
        return Result::Fail(kInvalidArg, InvalidResourceNameMessage(blob.name));
    }
    return WriteValue(TypeName(blob.type), key, blob.name);
}

Result GameFolder::RenameResource(ResourceType type, int number, std::string_view name) {
    if (!IsNamedType(type)) {
        return Result::Fail(kInvalidArg,
                            std::string("Resources of type ") + TypeName(type) + " have no names.");
    }
    if (!IsValidResourceName(name))
        return Result::Fail(kInvalidArg, InvalidResourceNameMessage(name));
    return WriteValue(TypeName(type), DefaultResourceName(number), name);
}

std::string GameFolder::ScriptName(int number) const {
    std::string key = DefaultResourceName(number);
    // With no entry the key itself is returned, so script 7 is called "n007" unless game.ini names
    // it.
    std::string v = Ini()->GetOr(kScriptSection, key, key);
    if (v.size() > kMaxResourceNameLength) v.resize(kMaxResourceNameLength);
    return v;
}

std::optional<int> GameFolder::ScriptNumber(std::string_view name) const {
    auto entries = Ini()->Entries(kScriptSection);
    // A section over kScriptNumberSectionLimit gives no number at all.
    if (SectionLength(entries) > kScriptNumberSectionLimit) return std::nullopt;
    std::optional<int> number;
    for (const auto& [key, value] : entries) {
        if (!EqualsNoCase(value, name)) continue;
        // The number is read from the digits after the first 'n' or 'N' in "key=value".
        // "n010=rm010" gives atoi("010=rm010") = 10. Later matches overwrite earlier ones, so the
        // last entry wins.
        std::string line = key + "=" + value;
        std::size_t n = line.find_first_of("nN");
        if (n == std::string::npos) continue;
        number = std::atoi(line.c_str() + n + 1);
    }
    return number;
}

bool GameFolder::IsSafeScriptName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 keeps the NUL in the searched set; a plain literal would end at it.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::filesystem::path GameFolder::SourceFolder() const {
    std::lock_guard lock(mutex_);
    if (folder_.empty()) return {};
    return FindNoCase(folder_, "src");
}

std::filesystem::path GameFolder::PathInSource(std::string_view fileName) const {
    auto src = SourceFolder();
    if (src.empty()) return {};
    return FindNoCase(src, fileName);
}

std::filesystem::path GameFolder::ScriptSourcePath(std::string_view name) const {
    if (!IsSafeScriptName(name)) return {};
    auto lang = Ini()->Get(kLanguageSection, name);
    // Only "scp" in the script's Language entry (any case) selects the .scp extension. Any other
    // value, or none, gives .sc.
    bool cpp = lang && EqualsNoCase(*lang, "scp");
    return PathInSource(std::string(name) + (cpp ? ".scp" : ".sc"));
}

std::filesystem::path GameFolder::ObjectFilePath(std::string_view name) const {
    if (!IsSafeScriptName(name)) return {};
    return PathInSource(std::string(name) + ".sco");
}

std::filesystem::path GameFolder::ObjectFilePath(int number) const {
    // The name comes from game.ini, so it is checked by the named overload before it is used as a
    // path.
    auto value = Ini()->Get(kScriptSection, DefaultResourceName(number));
    if (!value) return {};
    return ObjectFilePath(*value);
}

std::filesystem::path GameFolder::IncludeFile(std::string_view file) const {
    if (!IsSafeRelativeFile(file)) return {};
    auto program = ProgramFolder();
    // The program's include folder is tried before the game's src folder. Inside src the exact
    // name is tried before a search that ignores case.
    if (!program.empty()) {
        auto p = FindNoCase(program, kIncludeFolderName) / std::string(file);
        if (IsFile(p)) return p;
    }
    auto src = SourceFolder();
    if (!src.empty()) {
        auto p = src / std::string(file);
        if (IsFile(p)) return p;
        p = FindNoCase(src, file);
        if (IsFile(p)) return p;
    }
    return {};
}

std::filesystem::path GameFolder::TemplateFolder() const {
    // These two folders are joined by their exact names, with no case-blind lookup.
    return ProgramFolder() / kTemplateFolderName;
}

std::filesystem::path GameFolder::SamplesFolder() const {
    return ProgramFolder() / kSamplesFolderName;
}

ScriptLanguage GameFolder::GameLanguage() const {
    std::lock_guard lock(mutex_);
    if (!language_) {
        // Anything other than "scp" (case ignored), including a missing value, means Lisp syntax.
        // The answer is cached until SetFolder clears it.
        language_ = EqualsNoCase(ReadGameValue("Language"), "scp") ? ScriptLanguage::Cpp
                                                                   : ScriptLanguage::Lisp;
    }
    return *language_;
}

Result GameFolder::SetGameLanguage(ScriptLanguage language) {
    std::lock_guard lock(mutex_);
    Result r = WriteGameValue("Language", language == ScriptLanguage::Cpp ? "scp" : "sc");
    // The cache changes only when the write worked, so it always agrees with the file.
    if (r) language_ = language;  // the cache follows game.ini
    return r;
}

Result GameFolder::SetScriptLanguage(std::string_view name, ScriptLanguage language) {
    if (!IsSafeScriptName(name)) {
        return Result::Fail(kInvalidArg, "\"" + std::string(name) + "\" is not a script name.");
    }
    return WriteValue(kLanguageSection, name, language == ScriptLanguage::Cpp ? "scp" : "sc");
}

std::vector<std::filesystem::path> GameFolder::AllScriptSources() const {
    std::vector<std::filesystem::path> out;
    auto entries = Ini()->Entries(kScriptSection);
    if (SectionLength(entries) > kScriptListSectionLimit) return out;
    for (const auto& [key, value] : entries) {
        std::string line = key + "=" + value;
        std::size_t n = line.find_first_of("nN");
        // An entry counts only when an 'n' or 'N' comes before an '=' in "key=value", which means
        // the key must hold one. Unsafe names are dropped by ScriptSourcePath.
        if (n == std::string::npos || line.find('=', n) == std::string::npos) continue;
        auto path = ScriptSourcePath(value);
        if (!path.empty()) out.push_back(std::move(path));
    }
    return out;
}

}  // namespace wf
