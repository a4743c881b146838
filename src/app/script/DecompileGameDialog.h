#pragma once
// DecompileGameDialog: the progress dialog of "Decompile game". It decompiles the open game's
// scripts into its src folder on a worker thread, shows the script under way and a progress
// bar, and stops before the next script on Cancel (or when the dialog is closed). Each source
// and object file is written whole or not at all, so a cancelled run leaves only complete
// files. The run starts when the dialog is shown; once it has ended the button reads "Close".
//
// The worker uses the game's map while it runs: the dialog is modal, and nothing else may
// touch the map until finished() has arrived.

#include <QDialog>
#include <QString>
#include <atomic>
#include <thread>

#include "core/script/decompile/GameDecompile.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace wf {
class ResourceMap;
}

namespace wf::app {

/// Decompiles a game on a worker thread behind a progress bar and a Cancel button.
class DecompileGameDialog : public QDialog {
    Q_OBJECT
  public:
    DecompileGameDialog(wf::ResourceMap& map, wf::DecompileGameOptions options,
                        QWidget* parent = nullptr);
    /// Stops after the script under way and waits for the worker.
    ~DecompileGameDialog() override;

    /// Starts the run once (it starts by itself when the dialog is first shown).
    void Start();
    /// True once the run has ended; the outcome is then final.
    bool Finished() const { return finished_; }
    /// What the run did (or why it could not start); complete once Finished().
    const wf::Valued<wf::DecompileGameReport>& Outcome() const { return outcome_; }
    /// The Cancel / Close button.
    QPushButton* Button() { return button_; }

    /// Closing while the run goes on cancels it; the dialog closes when the run has ended.
    void reject() override;

  signals:
    /// Script `index` of `total` (its title) is about to be decompiled. Emitted on the worker
    /// thread; the worker stops before this script when Cancel was pressed by then.
    void scriptStarted(int index, int total, const QString& title);
    /// The worker has ended. Emitted on the worker thread.
    void runEnded();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void OnStarted(int index, int total, const QString& title);
    void OnEnded();

    wf::ResourceMap& map_;
    wf::DecompileGameOptions options_;
    wf::Valued<wf::DecompileGameReport> outcome_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    QLabel* label_;
    QProgressBar* progress_;
    QPushButton* button_;
    bool started_ = false;
    bool finished_ = false;
    bool closeWhenDone_ = false;
};

}  // namespace wf::app
