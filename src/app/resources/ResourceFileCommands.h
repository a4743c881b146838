#pragma once
// Moving single resources between the game and files: exporting rows as resource files
// (type.NNN) or encoded bitmaps, adding resource files, and files dropped onto the list.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Result.h"
#include "core/base/ResultCode.h"
#include "core/resources/ResourceBlob.h"

namespace wf {
class ResourceMap;
}

namespace wf::app {

class Prompter;

/// Chooses the number and package a resource is saved as (the Save dialog); false on cancel.
using SaveChooser = std::function<bool(wf::ResourceType type, int& number, int& package)>;

/// Shows "%s: There was an error %s this file: %x" as an error.
void ReportFileError(Prompter& prompter, wf::ResultCode rc, const std::string& path, bool opening);
/// The same for a failure with its words: the cause follows the code on a line of its own.
void ReportFileError(Prompter& prompter, const wf::Result& result, const std::string& path,
                     bool opening);
/// Writes one resource file; a failure is reported as a file error.
bool ExportResourceFile(Prompter& prompter, const wf::ResourceBlob& blob,
                        const std::filesystem::path& path);
/// Writes each resource as folder/type.NNN, stopping at the first failure; reports the outcome.
/// Returns the number written.
int ExportResourcesToFolder(Prompter& prompter, const std::vector<wf::ResourceBlob>& blobs,
                            const std::filesystem::path& folder);
/// Writes a resource hidden in an encoded bitmap; shows the bitmap messages on failure.
bool ExportEncodedBitmap(Prompter& prompter, const wf::ResourceBlob& blob,
                         const std::filesystem::path& path);
/// The number a dropped file's name gives ("view.005" gives 5): a type's lower-case name
/// (any case), ".", and exactly three digits. Nothing for other names.
std::optional<int> DroppedResourceNumber(const std::string& fileName);
/// "Add resource": reads a resource file, confirms its number (proposed from the extension)
/// and package with the chooser, and saves it into the game.
bool AddResourceFile(wf::ResourceMap& map, Prompter& prompter, const std::filesystem::path& path,
                     const SaveChooser& choose);
/// Adds files dropped onto the resource list (one batch when several are dropped); returns
/// the number saved.
int AddDroppedFiles(wf::ResourceMap& map, Prompter& prompter,
                    const std::vector<std::filesystem::path>& paths, const SaveChooser& choose);

}  // namespace wf::app
