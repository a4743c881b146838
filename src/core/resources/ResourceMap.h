#pragma once
// ResourceMap: the one object that stands for the open game folder. Every read of resources
// (enumeration, loading, first unused number) and every write (save, batches, delete,
// rebuild) goes through it. Writes stage ".bak" copies, sync them and rename them over the live
// files, recording the renames of one operation in a journal first, so readers and crashes see
// the whole game before or after a write, never a mix. Opening a folder finishes a write a
// crash interrupted before anything is read.
//
// resource.map is a flat list of 6-byte entries (id word, location dword); a package is a
// concatenation of 8-byte headers each followed by the stored bytes. Entries saved later are
// put at the front of the map, so the first entry of a (type, number) is the current copy.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Result.h"
#include "core/resources/RecencyTracker.h"
#include "core/resources/ResourceBlob.h"
#include "core/resources/ResourceType.h"

namespace wf {

class GameFolder;

/// Receives the map's change notifications (the resource-list document is the listener).
class ResourceListener {
  public:
    virtual ~ResourceListener() = default;
    virtual void OnResourceAdded(const ResourceBlob& blob) = 0;
    virtual void OnResourceDeleted(const ResourceBlob& blob) = 0;
    virtual void OnMapReloaded() = 0;
    virtual void OnTypeReloaded(ResourceType type) = 0;
};

/// Walks resource.map, yielding the resources of the wanted types one by one.
class ResourceEnumerator {
  public:
    virtual ~ResourceEnumerator() = default;
    /// The next resource of the mask's types (and of `number` unless it is kNoNumber).
    /// Fails with kFail at the normal end of the map.
    virtual Result Next(ResourceBlob& out, int number = kNoNumber) = 0;
};

/// What a rebuild does: how many resources go into which package, and its size.
struct RebuildPlan {
    int resources = 0;
    int package = 1;
    std::uint64_t packageBytes = 0;
};
/// The question asked before a rebuild starts.
std::string RebuildQuestion(const RebuildPlan& plan);
/// What a finished rebuild did, in words.
std::string RebuildSummary(const RebuildPlan& plan);
/// "An error occured while rebuilding resources: %x" and the failure in words.
std::string RebuildFailureMessage(const Result& result);

/// The open game folder and every resource read and write.
class ResourceMap {
  public:
    ResourceMap();
    ~ResourceMap();
    ResourceMap(const ResourceMap&) = delete;
    ResourceMap& operator=(const ResourceMap&) = delete;

    /// Sets the game folder (empty: no game); drops cached vocabulary and language. A write
    /// that a crash interrupted is first finished or undone (and logged); a failure to do
    /// either is returned, and further writes refuse until it is resolved.
    Result SetFolder(const std::filesystem::path& folder);
    /// The game folder, as the user gave it (empty when no game is open).
    const std::filesystem::path& Folder() const;
    bool HasGame() const { return !Folder().empty(); }

    /// The SCI01 meaning of compression method numbers ("SCI01Compat").
    void SetSci01Compat(bool on);
    bool Sci01Compat() const;

    /// game.ini and path operations of the open game.
    GameFolder& Game();

    void AddListener(ResourceListener* listener);
    void RemoveListener(ResourceListener* listener);

    /// Starts a walk of the map for the types in `typeMask`; with a tracker, the tracker's
    /// tables of those types are reset and every blob is added to them. With
    /// `checkSci1` the map's first byte is checked for the SCI1 layout first ("Wrenfield can
    /// not open SCI1 games.").
    Result Enumerate(std::unique_ptr<ResourceEnumerator>& out, RecencyTracker* tracker,
                     std::uint32_t typeMask, bool checkSci1 = false);

    /// The first map entry of a type and number, read and decompressed. Fails with
    /// kNotFound ("view.005 is not in the game.") when the map has no such entry, or with
    /// the reason the entry cannot be read.
    Valued<ResourceBlob> Load(ResourceType type, int number);
    /// Every map entry of the given types, in type order and by number, as the lists show them
    /// (copies of a number in map order). An entry that cannot be read (a missing package) is
    /// left out, the rest are still listed, and the first such failure is returned. Without
    /// `keepData` each blob's bytes are dropped once its checksum is known (for listings that
    /// only show sizes and status).
    Result List(std::uint32_t typeMask, std::vector<ResourceBlob>& out,
                RecencyTracker* tracker = nullptr, bool keepData = true);
    /// The smallest number 0..999 no entry of the type uses; 1000 when all are used.
    int FirstUnusedNumber(ResourceType type);
    /// True when the map has an entry of the type and number (read from the map alone).
    bool Has(ResourceType type, int number);
    /// The display name of a blob's compression method under the current setting.
    const char* CompressionNameOf(const ResourceBlob& blob) const;

    /// Appends a resource to its package and indexes it first in the map (or queues it
    /// inside a batch), records its name in game.ini, adds it at the front of Tracker() and
    /// tells the listeners. Refuses a damaged game. A failure's text is the whole message to
    /// show ("There was an error writing the resource: …"). A resource stored whose name could
    /// not be written to game.ini is kept and listed: a success with that caveat (HasNews()).
    Result Save(const ResourceBlob& blob);
    /// Saves several resources as Save saves each, in order, with one write of the packages
    /// and the map: all are stored or none (inside a batch, they are queued). A failure gives
    /// the cause alone, for the caller to frame.
    Result SaveAll(const std::vector<ResourceBlob>& blobs);
    void BeginBatch();
    /// Ends a batch; the outermost call writes every queued save. A failed save does not stop
    /// the others; the failure returned names every one ("2 of 5 resources could not be
    /// saved: …") with the first one's code. Names game.ini did not take come as a caveat.
    Result EndBatch();
    /// Removes one listed copy of a resource (found by its bytes) from its package and the
    /// map, and from Tracker(). Refuses a damaged game. A failure says why ("Resource not
    /// found.", the corrupt-package message, or the cause in words).
    Result Delete(const ResourceBlob& blob);
    /// What Rebuild would do, without writing; fails, saying why, on a damaged game.
    Valued<RebuildPlan> PlanRebuild();
    /// Copies the newest copy of every resource into a fresh package 1 and map; refuses a
    /// damaged game ("An error occured while rebuilding resources: …"). `done`, when given,
    /// receives what was done.
    Result Rebuild(RebuildPlan* done = nullptr);

    /// The global version tracker the resource lists use.
    RecencyTracker& Tracker();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace wf
