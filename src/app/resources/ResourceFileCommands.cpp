/*
 * Moves resources between the game and loose files. Exports write resource files or encoded
 * bitmaps and report failures through the Prompter. Imports read a file into a ResourceBlob,
 * settle its number and package by file name or through the SaveChooser, and store it with
 * SaveInto. AddDroppedFiles wraps several files in one map batch and counts afterwards what the
 * game actually holds.
 */
#include "app/resources/ResourceFileCommands.h"

#include <algorithm>
#include <cctype>

#include "app/base/Prompter.h"
#include "app/base/Text.h"
#include "app/resources/ResourceTypeRegistry.h"
#include "core/base/CaseFold.h"
#include "core/resources/EncodedBitmap.h"
#include "core/resources/ResourceFile.h"
#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceType.h"

namespace wf::app {

namespace {
// Files read from disk are first placed in package 1; the chooser may change that.
constexpr int kDefaultPackage = 1;

// The blob is taken by value, so overwriting its number and package leaves the caller's copy
// alone, and it can be moved into saved.
bool SaveInto(wf::ResourceMap& map, Prompter& prompter, wf::ResourceBlob blob, int number,
              int package, std::vector<wf::ResourceBlob>* saved = nullptr) {
    blob.number = number;
    blob.package = package;
    const wf::Result stored = map.Save(blob);
    // A save may succeed and still carry news; it is shown either way.
    if (stored.HasNews()) prompter.Warning(stored.Text());
    if (!stored) return false;
    if (saved) saved->push_back(std::move(blob));
    return true;
}

// Whether the game now holds a resource as it was saved: its newest copy has these bytes in
// this package.
bool IsStored(wf::ResourceMap& map, const wf::ResourceBlob& saved) {
    auto stored = map.Load(saved.type, saved.number);
    return stored && stored->package == saved.package && stored->data == saved.data;
}
}  // namespace

// The bare code is wrapped in a failed Result so that both overloads share one message.
void ReportFileError(Prompter& prompter, wf::ResultCode rc, const std::string& path, bool opening) {
    ReportFileError(prompter, wf::Result::Fail(rc), path, opening);
}

void ReportFileError(Prompter& prompter, const wf::Result& result, const std::string& path,
                     bool opening) {
    // The code is printed in hexadecimal, followed by the result's words on a line of their own.
    prompter.Error(Format("%s: There was an error %s this file: %x\n%s", path.c_str(),
                          opening ? "opening" : "saving", static_cast<unsigned>(result.code),
                          result.Text().c_str()));
}

bool ExportResourceFile(Prompter& prompter, const wf::ResourceBlob& blob,
                        const std::filesystem::path& path) {
    wf::Result r = wf::WriteResourceFile(blob, path);
    if (!r) ReportFileError(prompter, r, path.string(), false);
    return r.ok();
}

int ExportResourcesToFolder(Prompter& prompter, const std::vector<wf::ResourceBlob>& blobs,
                            const std::filesystem::path& folder) {
    int written = 0;
    for (const auto& blob : blobs) {
        wf::Result r =
            wf::WriteResourceFile(blob, folder / wf::ResourceFileName(blob.type, blob.number));
        if (!r) {
            prompter.Warning(Format("There was an error writing the resource %03d to %s\n%s",
                                    blob.number, folder.string().c_str(), r.Text().c_str()));
            // The loop stops at the first failure; files already written stay, and no success
            // message is shown.
            return written;
        }
        ++written;
    }
    prompter.Inform(
        Format("Success!  Wrote %d resources to %s.", written, folder.string().c_str()));
    return written;
}

bool ExportEncodedBitmap(Prompter& prompter, const wf::ResourceBlob& blob,
                         const std::filesystem::path& path) {
    wf::DisplayImage image = MakeDisplayImage(blob);
    // The image must be large enough to hold the resource's bytes; if it is not, nothing is
    // written.
    if (!wf::EncodedBitmapFits(image, blob.data.size())) {
        prompter.Warning(wf::kBitmapTooSmallMessage);
        return false;
    }
    if (wf::Result r = wf::WriteEncodedBitmap(blob.type, blob.data, image, path); !r) {
        prompter.Warning(std::string(wf::kBitmapSaveFailedMessage) + "\n" + r.Text());
        return false;
    }
    return true;
}

std::optional<int> DroppedResourceNumber(const std::string& fileName) {
    // The name is split at its first dot. "view.005" gives the type part "view" and the digits
    // "005", hence 5; "view.05" and "view.0051" give nothing.
    std::size_t dot = fileName.find('.');
    if (dot == std::string::npos || !wf::TypeFromLowerName(fileName.substr(0, dot)))
        return std::nullopt;
    std::string digits = fileName.substr(dot + 1);
    if (digits.size() != 3 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    // Exactly three digits are guaranteed here, so stoi cannot throw and the result lies between 0
    // and 999.
    return std::stoi(digits);
}

bool AddResourceFile(wf::ResourceMap& map, Prompter& prompter, const std::filesystem::path& path,
                     const SaveChooser& choose) {
    // The number is proposed from the extension: ".005" gives 5, while ".scr" makes stoi throw and
    // leaves -1, which is handed to the chooser as is.
    std::string extension = path.extension().string();
    int number = -1;
    if (extension.size() > 1) {
        try {
            number = std::stoi(extension.substr(1));
        } catch (...) {
            number = -1;
        }
    }
    wf::ResourceBlob blob;
    // The file is read with number 0; the real number is settled by the chooser below.
    if (wf::Result r = wf::ReadResourceFile(path, kDefaultPackage, 0, blob); !r) {
        ReportFileError(prompter, r, path.string(), true);
        return false;
    }
    int package = kDefaultPackage;
    // The chooser may change both number and package through its reference arguments; cancelling
    // adds nothing.
    if (!choose(blob.type, number, package)) return false;
    return SaveInto(map, prompter, std::move(blob), number, package);
}

int AddDroppedFiles(wf::ResourceMap& map, Prompter& prompter,
                    const std::vector<std::filesystem::path>& paths, const SaveChooser& choose) {
    // A single file is saved at once, without a batch.
    bool batch = paths.size() > 1;
    if (batch) map.BeginBatch();
    // In a batch a save only queues the resource; what was queued is checked at the end.
    std::vector<wf::ResourceBlob> saved;
    for (const auto& path : paths) {
        std::string fileName = path.filename().string();
        if (auto number = DroppedResourceNumber(fileName)) {
            wf::ResourceBlob blob;
            if (wf::Result r = wf::ReadResourceFile(path, kDefaultPackage, *number, blob); !r) {
                ReportFileError(prompter, r, path.string(), true);
                // A file that cannot be read is reported and skipped, and the other files are
                // still tried.
                continue;
            }
            SaveInto(map, prompter, std::move(blob), *number, kDefaultPackage, &saved);
        } else if (wf::LowerAscii(path.extension().string()) == ".bmp") {
            wf::Valued<wf::ResourceBlob> blob = wf::ReadEncodedBitmap(path);
            if (!blob) {
                prompter.Warning(blob.result.Text());
                continue;
            }
            // The resource is named after the bitmap's file name without its extension.
            blob.value.name = path.stem().string();
            // The first number of the type not yet in use is proposed; the chooser may change it.
            int number = map.FirstUnusedNumber(blob.value.type), package = kDefaultPackage;
            if (choose(blob.value.type, number, package))
                SaveInto(map, prompter, std::move(blob.value), number, package, &saved);
        }
    }
    // Without a batch, each entry in saved is a save that already succeeded.
    if (!batch) return static_cast<int>(saved.size());
    // Closing the batch stores what was queued; its news is shown even when it succeeds.
    wf::Result stored = map.EndBatch();
    if (stored.HasNews()) prompter.Warning(stored.Text());
    if (stored) return static_cast<int>(saved.size());
    // Some queued saves failed: count only what the game now holds.
    return static_cast<int>(std::count_if(saved.begin(), saved.end(),
                                          [&](const auto& blob) { return IsStored(map, blob); }));
}

}  // namespace wf::app
