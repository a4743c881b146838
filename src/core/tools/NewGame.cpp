/*
 * Creates a new game folder by copying a template game folder and then writing the game's name,
 * and where needed an interpreter, into its game.ini. CreateNewGame checks the paths and the name
 * first, then picks one of two routes. A folder that already has content is copied into directly,
 * and only when the caller allows it. A missing or empty folder is built in a free sibling staging
 * folder from StagingFolder, named by WriteName, and then renamed onto the target. The staging
 * folder is removed if any of those steps fails.
 */
#include "core/tools/NewGame.h"

#include "core/base/FileIo.h"
#include "core/base/IniFile.h"
#include "core/base/ProgramSearch.h"

namespace wf {
namespace {

// Turns a filesystem error into a Result whose code comes from the errno value and whose text ends
// with the system's own message.
Result CopyFailure(const std::filesystem::path& folder, const std::error_code& ec) {
    return Result::Fail(ResultFromErrno(ec.value()), "Unable to copy the template game into " +
                                                         folder.string() + ": " + ec.message());
}

// A sibling of `folder` that does not exist yet, for staging the copy.
std::filesystem::path StagingFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // Tries "<folder>.new", then "<folder>.new1", "<folder>.new2", and so on, and returns the
    // first name that does not exist.
    for (int i = 0;; ++i) {
        auto candidate = folder;
        candidate += ".new" + (i ? std::to_string(i) : std::string());
        if (!std::filesystem::exists(candidate, ec)) return candidate;
    }
}

Result WriteName(const std::filesystem::path& folder, std::string_view name) {
    // The file is looked up ignoring case, so an existing "GAME.INI" is rewritten rather than
    // joined by a second file.
    const auto path = FindNoCase(folder, "game.ini");
    IniFile ini;
    ResultCode rc = IniFile::Load(path, ini).code;
    // A missing game.ini is not an error: the empty IniFile gets the keys and is saved as a new
    // file.
    if (Succeeded(rc) || rc == kFileNotFound) {
        ini.Set("Game", "Name", name);
        // An Executable already set by the template is kept; only an empty one is filled, and only
        // when NewGameExecutable finds something.
        if (ini.GetOr("Game", "Executable", "").empty()) {
            if (const std::string executable = NewGameExecutable(ProgramSearchPath());
                !executable.empty()) {
                ini.Set("Game", "Executable", executable);
            }
        }
        rc = ini.Save(path).code;
    }
    // Both a load error and a save error end here with the same message, followed by the text of
    // the code.
    if (Failed(rc)) {
        return Result::Fail(
            rc, "Couldn't write the name of the game to game.ini\n" + ResultMessage(rc));
    }
    return Result::Success();
}

}  // namespace

std::string NewGameExecutable(const std::vector<std::filesystem::path>& searchPath) {
#ifdef _WIN32
    (void)searchPath;
    // On Windows no Executable is ever suggested, so the search path is not used.
    return {};
#else
    constexpr const char* kScummvm = "scummvm";
    return FindProgram(kScummvm, searchPath).empty() ? std::string() : std::string(kScummvm);
#endif
}

std::string FolderExistsQuestion(const std::filesystem::path& folder) {
    return folder.string() + "\nThis folder already exists.  Are you sure you want to continue?";
}

bool FolderHasContent(const std::filesystem::path& folder) {
    std::error_code ec;
    // A path that exists but is not a directory, such as a plain file, counts as content. A
    // missing path counts as empty.
    if (!std::filesystem::is_directory(folder, ec)) return std::filesystem::exists(folder, ec);
    // An empty directory gives an iterator equal to the end iterator, so it counts as having no
    // content.
    return std::filesystem::directory_iterator(folder, ec) != std::filesystem::directory_iterator();
}

Result CreateNewGame(const std::filesystem::path& templateFolder,
                     const std::filesystem::path& folder, std::string_view name,
                     bool intoExisting) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The limit is checked on the path's string form, so the 259 in the message matches
    // kMaxNewGamePathLength.
    if (folder.empty() || folder.string().size() > kMaxNewGamePathLength) {
        return Result::Fail(kInvalidArg, "The game folder's path must have 1 to 259 characters.");
    }
    // A name holding a carriage return or line feed would split the Name line in game.ini, so it
    // is refused.
    if (name.size() > kMaxNewGamePathLength || name.find_first_of("\r\n") != name.npos) {
        return Result::Fail(kInvalidArg,
                            "The game's name must be one line of at most 259 "
                            "characters.");
    }
    if (templateFolder.empty() || !fs::is_directory(templateFolder, ec)) {
        return Result::Fail(kPathNotFound,
                            "The template game is missing: " + templateFolder.string());
    }
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        return Result::Fail(kAccessDenied, folder.string() + " is a file, not a folder.");
    }
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;

    // Here the template is copied over the existing files with no staging step, so the folder is
    // changed in place.
    if (FolderHasContent(folder)) {
        if (!intoExisting) return Result::Fail(kAccessDenied, FolderExistsQuestion(folder));
        fs::copy(templateFolder, folder, options, ec);
        if (ec) return CopyFailure(folder, ec);
        return WriteName(folder, name);
    }

    // Build the whole game beside the target, then move it into place in one rename.
    const auto parent = folder.has_parent_path() ? folder.parent_path() : fs::path(".");
    // The parent must exist before the staging folder beside the target can be created.
    fs::create_directories(parent, ec);
    const auto staging = StagingFolder(folder);
    fs::copy(templateFolder, staging, options, ec);
    // The name is written into the staging copy, so a game.ini failure also leaves the target
    // untouched.
    Result result = ec ? CopyFailure(folder, ec) : WriteName(staging, name);
    if (result) {
        fs::rename(staging, folder, ec);  // replaces an empty folder of that name
        if (ec) result = CopyFailure(folder, ec);
    }
    // On any failure, whether in the copy, the name or the rename, the staging folder and
    // everything in it are deleted.
    if (!result) fs::remove_all(staging, ec);
    return result;
}

}  // namespace wf
