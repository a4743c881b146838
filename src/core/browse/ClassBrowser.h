#pragma once
// ClassBrowser: the one long-lived class browser of the application (and of a command-line
// run). It builds a BrowseSnapshot of the open game on its own worker thread and keeps it
// current as scripts and headers are saved.
//
// Nothing here makes a caller wait for a build. `Current()` hands out the latest finished
// snapshot (copying a shared pointer under a lock that is never held for longer than that);
// `StartBuild`, `ScriptSaved` and `Reset` only queue work for the worker. A new build or a
// reset stops a running build after the script it is parsing. Saves that arrive during a
// build are applied after it, in order, each re-reading its file, and replace the stored
// script parsed from the same file path.
//
// The worker reports through BrowseEvents, never while holding a lock of its own, so a
// receiver may post the calls to its window's thread or call back into the browser. The
// destructor stops the worker and joins it before any of its data goes.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/base/ScriptLanguage.h"
#include "core/browse/BrowseSnapshot.h"

namespace wf {

class ResourceMap;

/// What the worker tells its owner; called on the worker thread.
class BrowseEvents {
  public:
    virtual ~BrowseEvents() = default;
    /// The build's progress or outcome (percent is set for InProgress).
    virtual void StatusChanged(BrowseStatus status, int percent) = 0;
    /// A line for the output pane.
    virtual void Message(const std::string& line) = 0;
    /// A new snapshot is current.
    virtual void SnapshotChanged() {}
};

/// What a build reads: the game's script sources and headers and its names.
struct BrowseInputs {
    /// The game's source folder (game.sh is read from here).
    std::filesystem::path sourceFolder;
    /// The system headers' folder (sci.sh and keys.sh); empty when there is none.
    std::filesystem::path includeFolder;
    /// Every script source of the game's script list, in list order.
    std::vector<std::filesystem::path> scripts;
    /// Lisp-syntax sources also accept `{...}` texts.
    bool allowBraces = false;
    std::vector<std::string> kernelNames;
    std::vector<std::string> selectorNames;
};

/// The inputs of the game open in `map` (script list of game.ini, src and include folders,
/// kernel and selector names). Reads the game on the calling thread; cheap.
BrowseInputs GameBrowseInputs(ResourceMap& map, bool allowBraces);

/// Builds a snapshot on the calling thread (the worker's build, for the command line and
/// tests). `stop`, when set, is polled between scripts.
std::shared_ptr<const BrowseSnapshot> BuildSnapshot(const BrowseInputs& inputs,
                                                    BrowseEvents* events = nullptr,
                                                    const std::atomic<bool>* stop = nullptr);

/// Parses a script or header file into a Script with its number worked out against `defines`;
/// null when it cannot be read or parsed (the parse error goes to `error` when given).
std::shared_ptr<const Script> ParseSourceFile(
    const std::filesystem::path& path, bool allowBraces,
    const std::map<std::string, std::uint16_t, std::less<>>& defines,
    CompileResult* error = nullptr);

/// The application's class browser: a worker thread and the current snapshot.
class ClassBrowser {
  public:
    /// `events` (may be null) must outlive the browser.
    explicit ClassBrowser(BrowseEvents* events = nullptr);
    /// Stops a running build and joins the worker.
    ~ClassBrowser();
    ClassBrowser(const ClassBrowser&) = delete;
    ClassBrowser& operator=(const ClassBrowser&) = delete;

    /// Switches browse info on or off. Off: `Current()` is the empty snapshot and nothing
    /// is built until it is on again and a build is started.
    void SetEnabled(bool on);
    bool Enabled() const;

    /// Queues a full build of `inputs` (a running build stops first). Does nothing while off.
    void StartBuild(BrowseInputs inputs);
    /// Queues the update for a saved file: a header (".sh") is re-parsed and the defines
    /// rebuilt; a script is re-parsed and replaces the one parsed from the same path, or is
    /// appended. Does nothing while off or before the first build.
    void ScriptSaved(const std::filesystem::path& path);
    /// Stops a running build and empties the browser (the game was closed).
    void Reset();

    /// The latest finished snapshot (never null; empty while off or before the first build).
    std::shared_ptr<const BrowseSnapshot> Current() const;
    /// True while a build or an update is queued or running.
    bool Busy() const;
    /// Blocks until the queue is empty and the worker idle (for the command line and tests).
    void WaitIdle() const;

  private:
    struct Job;
    void Run();
    void RunBuild(const BrowseInputs& inputs, std::uint64_t generation);
    void RunSave(const std::filesystem::path& path, std::uint64_t generation);
    /// Makes a snapshot current unless a reset or a newer build came since `generation`.
    bool Publish(std::shared_ptr<const BrowseSnapshot> snapshot, std::uint64_t generation);

    BrowseEvents* events_;
    mutable std::mutex mutex_;  // guards the fields below; never held while parsing
    mutable std::condition_variable wake_;
    mutable std::condition_variable idle_;
    std::deque<std::unique_ptr<Job>> jobs_;
    bool enabled_ = true;
    bool quit_ = false;
    bool working_ = false;
    std::shared_ptr<const BrowseSnapshot> current_;
    std::atomic<bool> stop_{false};  // stops the running build between two scripts
    std::uint64_t generation_ = 0;   // bumped by Reset and StartBuild; stale work is dropped

    // The worker's own state: only the worker thread touches it.
    BrowseInputs inputs_;
    BrowseSnapshotBuilder model_;
    bool built_ = false;

    std::thread worker_;  // last: started after everything above exists
};

}  // namespace wf
