/*
 * Builds the class browser's model on a worker thread and publishes each result as a new
 * BrowseSnapshot. StartBuild, ScriptSaved and Reset queue jobs under mutex_. Run takes them one at
 * a time, drops any whose generation is behind generation_, and runs the rest outside the lock. A
 * build parses headers and then scripts into a BrowseSnapshotBuilder kept in model_, so a later
 * save re-parses only that file and remakes the snapshot from the stored model. Publish swaps
 * current_ only while the generation still matches. BuildSnapshot does one build on the calling
 * thread without the worker.
 */
#include "core/browse/ClassBrowser.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <chrono>

#include "core/base/CaseFold.h"
#include "core/base/FileIo.h"
#include "core/base/Log.h"
#include "core/resources/GameFolder.h"
#include "core/resources/ProgramFolders.h"
#include "core/resources/ResourceMap.h"
#include "core/script/parse/ScriptParser.h"
#include "core/vocab/KernelTable.h"
#include "core/vocab/SelectorTable.h"

namespace wf {
namespace {

using DefineMap = std::map<std::string, std::uint16_t, std::less<>>;

// Lets the worker yield to the window's thread. Only Linux gives one thread its own nice
// value; elsewhere the whole process would be slowed, so it stays as it is.
void LowerThisThreadsPriority() {
#if defined(__linux__)
    // On Linux the nice value set for a thread id applies to that thread alone; adding 5 lowers
    // its priority.
    const int current = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), current + 5);
#endif
}

// The name is searched for ".sh" anywhere, without regard to case: "GAME.SH" counts, and so does
// "a.shx".
bool IsHeaderPath(const std::filesystem::path& path) {
    return LowerAscii(path.filename().string()).find(".sh") != std::string::npos;
}

// Headers are parsed without braces and without defines. A failure that carries no message is
// dropped without an error entry.
std::shared_ptr<const Script> ParseHeader(const std::filesystem::path& path,
                                          std::vector<CompileResult>& errors) {
    CompileResult error;
    auto header = ParseSourceFile(path, false, {}, &error);
    if (!header && !error.message.empty()) errors.push_back(std::move(error));
    return header;
}

// Walked in path order, so the later header's value wins for a repeated label.
DefineMap DefinesOf(const std::map<std::filesystem::path, std::shared_ptr<const Script>>& headers) {
    DefineMap defines;
    for (const auto& [path, header] : headers) {
        for (const auto& d : header->defines) defines[d->label] = d->value;
    }
    return defines;
}

void Tell(BrowseEvents* events, const std::vector<std::string>& lines) {
    if (!events) return;
    for (const std::string& line : lines) events->Message(line);
}

}  // namespace

// The include folder is set only when the program folder is known and the folder exists; an error
// from the check just leaves it unset. Kernel and selector names stay empty when their tables do
// not load.
BrowseInputs GameBrowseInputs(ResourceMap& map, bool allowBraces) {
    BrowseInputs in;
    GameFolder& game = map.Game();
    in.sourceFolder = game.SourceFolder();
    const std::filesystem::path include = game.ProgramFolder() / kIncludeFolderName;
    std::error_code ec;
    if (!game.ProgramFolder().empty() && std::filesystem::is_directory(include, ec)) {
        in.includeFolder = include;
    }
    in.scripts = game.AllScriptSources();
    in.allowBraces = allowBraces;
    if (auto kernels = LoadKernelTable(map)) in.kernelNames = kernels->Names();
    if (auto selectors = LoadSelectorTable(map)) in.selectorNames = selectors->Names();
    return in;
}

std::shared_ptr<const Script> ParseSourceFile(const std::filesystem::path& path, bool allowBraces,
                                              const DefineMap& defines, CompileResult* error) {
    std::vector<std::uint8_t> bytes;
    if (Result r = ReadWholeFile(path, bytes); !r) {
        if (error) *error = {r.Text(), path.string(), 0, 0, CompileResultKind::Error};
        return nullptr;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    ParsedScript parsed = ParseText(text, OptionsForFile(path.filename().string(), allowBraces));
    if (!parsed.result.ok()) {
        if (error) {
            *error = {parsed.error.message, path.string(), parsed.error.line, parsed.error.column,
                      CompileResultKind::Error};
        }
        return nullptr;
    }
    Script& script = *parsed.script;
    script.filePath = path.string();
    script.fileTitle = path.filename().string();
    script.number = static_cast<std::int16_t>(ResolveScriptNumber(script, defines));
    return std::shared_ptr<const Script>(std::move(parsed.script));
}

namespace {

// The parsed headers of a build: game.sh of the game, then sci.sh and keys.sh of the system.
std::map<std::filesystem::path, std::shared_ptr<const Script>> ParseHeaders(
    const BrowseInputs& in, std::vector<CompileResult>& errors) {
    // Keys are normalized paths. FindNoCase finds the name whatever its case; a missing folder or
    // file is skipped without an error.
    std::map<std::filesystem::path, std::shared_ptr<const Script>> headers;
    auto add = [&](const std::filesystem::path& folder, const char* name) {
        if (folder.empty()) return;
        const std::filesystem::path path = FindNoCase(folder, name);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) return;
        if (auto header = ParseHeader(path, errors))
            headers[path.lexically_normal()] = std::move(header);
    };
    add(in.sourceFolder, "game.sh");
    add(in.includeFolder, kSystemHeaderName);
    add(in.includeFolder, "keys.sh");
    return headers;
}

// Parses every script of the inputs into `model`; false when `stop` cut the build short.
bool ParseScripts(const BrowseInputs& in, BrowseSnapshotBuilder& model, BrowseEvents* events,
                  const std::atomic<bool>* stop) {
    // One define map, made from the headers parsed before, serves every script, since a script's
    // number may be named by a header define.
    const DefineMap defines = DefinesOf(model.headers);
    const std::size_t n = in.scripts.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (stop && stop->load()) return false;
        // Percent is done before this script: the third of eight gives 2 * 100 / 8 = 25. With no
        // scripts the loop never runs, so there is no division by zero.
        if (events) events->StatusChanged(BrowseStatus::InProgress, static_cast<int>(i * 100 / n));
        CompileResult error;
        if (auto script = ParseSourceFile(in.scripts[i], in.allowBraces, defines, &error)) {
            model.scripts.push_back(std::move(script));
        } else if (!error.message.empty()) {
            model.errors.push_back(std::move(error));
        }
    }
    // Checking again after the loop means a stop during the last script still counts as stopped.
    return !(stop && stop->load());
}

BrowseSnapshotBuilder BuildModel(const BrowseInputs& in, BrowseEvents* events,
                                 const std::atomic<bool>* stop) {
    BrowseSnapshotBuilder model;
    model.kernelNames = in.kernelNames;
    model.selectorNames = in.selectorNames;
    model.headers = ParseHeaders(in, model.errors);
    if (events) events->StatusChanged(BrowseStatus::InProgress, 0);
    const bool finished = ParseScripts(in, model, events, stop);
    // Stopped outranks Errors, and header parse errors count too, since they share model.errors.
    model.status = !finished              ? BrowseStatus::Stopped
                   : model.errors.empty() ? BrowseStatus::Complete
                                          : BrowseStatus::Errors;
    return model;
}

}  // namespace

// Messages are gathered during Make and told afterwards, then the final status is reported at 100.
std::shared_ptr<const BrowseSnapshot> BuildSnapshot(const BrowseInputs& inputs,
                                                    BrowseEvents* events,
                                                    const std::atomic<bool>* stop) {
    BrowseSnapshotBuilder model = BuildModel(inputs, events, stop);
    std::vector<std::string> messages;
    auto snapshot = model.Make(&messages);
    Tell(events, messages);
    if (events) events->StatusChanged(snapshot->Status(), 100);
    return snapshot;
}

// ---- the worker ----

struct ClassBrowser::Job {
    enum class Kind { Build, Save, Reset } kind;
    BrowseInputs inputs;           // Build
    std::filesystem::path path;    // Save
    std::uint64_t generation = 0;  // the generation the job was queued in
};

// current_ starts as an empty snapshot, so Current has a snapshot to return before any build; the
// thread starts in the body, after the initializers have run.
ClassBrowser::ClassBrowser(BrowseEvents* events)
    : events_(events), current_(std::make_shared<BrowseSnapshot>()) {
    worker_ = std::thread([this] { Run(); });
}

// quit_ makes Run return at its next wait, and stop_ asks a running build to end early; join then
// waits for the job in hand to return.
ClassBrowser::~ClassBrowser() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        quit_ = true;
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

// Reset is called after the lock is released because it takes mutex_ itself. Enabling queues
// nothing; a build has to be started.
void ClassBrowser::SetEnabled(bool on) {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        if (enabled_ == on) return;
        enabled_ = on;
    }
    if (!on) Reset();
}

bool ClassBrowser::Enabled() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return enabled_;
}

// Raising generation_ drops every queued job and makes any work in progress fail in Publish; stop_
// cuts a running build short.
void ClassBrowser::StartBuild(BrowseInputs inputs) {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        if (!enabled_) return;
        ++generation_;
        stop_ = true;
        // A build supersedes everything queued before it.
        jobs_.clear();
        auto job = std::make_unique<Job>();
        job->kind = Job::Kind::Build;
        job->inputs = std::move(inputs);
        job->generation = generation_;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

// The job carries the current generation and is appended, so a save queued after a build runs
// after it and is not dropped.
void ClassBrowser::ScriptSaved(const std::filesystem::path& path) {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        if (!enabled_) return;
        auto job = std::make_unique<Job>();
        job->kind = Job::Kind::Save;
        job->path = path;
        job->generation = generation_;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

// current_ is replaced under the lock, so readers see an empty model at once; the worker clears
// model_ when it reaches the job. Unlike the other calls, this one runs even when disabled.
void ClassBrowser::Reset() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        ++generation_;
        stop_ = true;
        jobs_.clear();
        auto job = std::make_unique<Job>();
        job->kind = Job::Kind::Reset;
        job->generation = generation_;
        jobs_.push_back(std::move(job));
        current_ = std::make_shared<BrowseSnapshot>();
    }
    wake_.notify_all();
}

std::shared_ptr<const BrowseSnapshot> ClassBrowser::Current() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return current_;
}

// Busy covers both a job in hand and jobs still queued.
bool ClassBrowser::Busy() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return working_ || !jobs_.empty();
}

// Returns once the worker waits with an empty queue, or on quit.
void ClassBrowser::WaitIdle() const {
    std::unique_lock<std::mutex> hold(mutex_);
    idle_.wait(hold, [this] { return quit_ || (!working_ && jobs_.empty()); });
}

// Each turn marks the worker idle and wakes WaitIdle before sleeping. stop_ is cleared only after
// a current job is taken, so a stop meant for superseded work cannot end the new job. inputs_,
// model_ and built_ are used here and in RunBuild and RunSave without mutex_; these run only on
// the worker thread.
void ClassBrowser::Run() {
    LowerThisThreadsPriority();
    for (;;) {
        std::unique_ptr<Job> job;
        {
            std::unique_lock<std::mutex> hold(mutex_);
            working_ = false;
            idle_.notify_all();
            wake_.wait(hold, [this] { return quit_ || !jobs_.empty(); });
            if (quit_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // A dropped job loops back to the top, which marks the worker idle again.
            if (job->generation != generation_) continue;  // queued before a reset or build
            working_ = true;
            stop_ = false;
        }
        switch (job->kind) {
            case Job::Kind::Build:
                RunBuild(job->inputs, job->generation);
                break;
            case Job::Kind::Save:
                RunSave(job->path, job->generation);
                break;
            case Job::Kind::Reset:
                inputs_ = {};
                model_ = {};
                built_ = false;
                break;
        }
    }
}

void ClassBrowser::RunBuild(const BrowseInputs& inputs, std::uint64_t generation) {
    const auto began = std::chrono::steady_clock::now();
    BrowseSnapshotBuilder model = BuildModel(inputs, events_, &stop_);
    LogMessage("milliseconds: %lld",
               static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - began)
                                          .count()));
    // The stopped model is discarded, so model_, built_ and the published snapshot stay those of
    // the last finished build.
    if (model.status == BrowseStatus::Stopped) {
        // A stopped build publishes nothing: a newer build or a reset follows it.
        if (events_) events_->StatusChanged(BrowseStatus::Stopped, 0);
        return;
    }
    // model_ is kept even if Publish fails, so saves queued in the same generation build on it.
    inputs_ = inputs;
    model_ = std::move(model);
    built_ = true;
    std::vector<std::string> messages;
    auto snapshot = model_.Make(&messages);
    if (!Publish(std::move(snapshot), generation)) return;
    Tell(events_, messages);
    if (events_) events_->StatusChanged(model_.status, 100);
}

void ClassBrowser::RunSave(const std::filesystem::path& path, std::uint64_t generation) {
    // A save needs a model from a finished build; until then it does nothing.
    if (!built_) return;
    // Errors from earlier runs are cleared, so the status reflects only this file's parse.
    model_.errors.clear();
    std::vector<std::string> messages;
    const Script* saved = nullptr;
    if (IsHeaderPath(path)) {
        CompileResult error;
        auto header = ParseSourceFile(path, false, {}, &error);
        if (header) {
            model_.headers[path.lexically_normal()] = std::move(header);
        } else if (!error.message.empty()) {
            model_.errors.push_back(std::move(error));
        }
    } else {
        CompileResult error;
        // Scripts are parsed with the current headers' defines and the build's brace setting;
        // headers above use neither.
        auto script = ParseSourceFile(path, inputs_.allowBraces, DefinesOf(model_.headers), &error);
        if (script) {
            saved = script.get();
            // The stored script parsed from the same file gives way, whatever its number.
            const std::filesystem::path key = path.lexically_normal();
            bool replaced = false;
            for (auto& stored : model_.scripts) {
                const std::filesystem::path storedPath =
                    std::filesystem::path(stored->filePath).lexically_normal();
                // Paths match exactly or without regard to case; replacing in place keeps the list
                // order, and a new file is appended at the end.
                if (storedPath == key || EqualsNoCase(storedPath.string(), key.string())) {
                    stored = std::move(script);
                    replaced = true;
                    break;
                }
            }
            if (!replaced) model_.scripts.push_back(std::move(script));
        } else if (!error.message.empty()) {
            model_.errors.push_back(std::move(error));
        }
    }
    model_.status = model_.errors.empty() ? BrowseStatus::Complete : BrowseStatus::Errors;
    // For a script, only lines about the saved script are told; for a header, saved stays null, so
    // every tree line is told again.
    auto snapshot = model_.Make(&messages, saved);
    if (!Publish(std::move(snapshot), generation)) return;
    Tell(events_, messages);
    if (events_) events_->StatusChanged(model_.status, 100);
}

// The generation check and the swap share the lock that StartBuild and Reset raise the generation
// under, so stale work cannot overwrite a newer snapshot. SnapshotChanged runs after the lock is
// released, so a handler can call Current.
bool ClassBrowser::Publish(std::shared_ptr<const BrowseSnapshot> snapshot,
                           std::uint64_t generation) {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        // A reset or a new build since this work began makes its result stale.
        if (generation != generation_) return false;
        current_ = std::move(snapshot);
    }
    if (events_) events_->SnapshotChanged();
    return true;
}

}  // namespace wf
