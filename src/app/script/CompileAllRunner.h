#pragma once
// CompileAllRunner: compiles a list of script sources one after another on a worker thread,
// so the window stays responsive during "Compile all". Each script is compiled whole under the
// compile lock; Cancel takes effect between two scripts, never inside one. Every finished
// script is reported with its output pane lines as it finishes.
//
// The runner works on the open game's map while it runs: the caller starts a batch before
// Start() (so the worker's saves are only queued) and lets no other code use the map until
// finished() has arrived; it then writes the changed tables and ends the batch on its own
// thread, which stores every compiled script at once.

#include <QObject>
#include <QStringList>
#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "core/script/compile/CompileDriver.h"

namespace wf::app {

/// Compiles scripts on a worker thread, reporting each as it finishes.
class CompileAllRunner : public QObject {
    Q_OBJECT
  public:
    CompileAllRunner(wf::ResourceMap& map, wf::CompileTables tables,
                     std::vector<std::filesystem::path> sources, QObject* parent = nullptr);
    /// Stops after the script being compiled and waits for the worker.
    ~CompileAllRunner() override;

    /// Starts the worker (once).
    void Start();
    /// Asks the worker to stop before the next script; safe from any thread.
    void Cancel() { cancel_ = true; }
    /// Waits for the worker to end (after finished() it returns at once).
    void Wait();
    /// True once the worker has ended.
    bool Done() const { return done_; }

    /// How many scripts the run covers.
    int Count() const { return static_cast<int>(sources_.size()); }
    /// The tables the compilations extended; only to be touched once the worker has ended.
    wf::CompileTables& Tables() { return tables_; }

  signals:
    /// Script `index` (its title) is about to be compiled. Emitted on the worker thread.
    void scriptStarted(int index, const QString& title);
    /// Script `index` finished: its output lines, ending with "N errors, M warnings.". Emitted
    /// on the worker thread.
    void scriptCompiled(int index, const QStringList& lines, bool succeeded);
    /// The worker ended after compiling `compiled` scripts; `failed` of them failed. Emitted on
    /// the worker thread.
    void finished(int compiled, int failed, bool cancelled);

  private:
    void Run();

    wf::ResourceMap& map_;
    wf::CompileTables tables_;
    std::vector<std::filesystem::path> sources_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
};

}  // namespace wf::app
