#pragma once
// CompileAllDialog: the progress dialog of "Compile all". It runs a CompileAllRunner, shows the
// script being compiled and a progress bar over the list, and hands every finished script's
// lines to the Output pane as they come. The run starts when the dialog is shown. Cancel (or
// closing the dialog) stops the run before the next script; once the run has ended the button reads
// "Close".

#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace wf::app {

class CompileAllRunner;

/// The progress dialog of a compile-all run.
class CompileAllDialog : public QDialog {
    Q_OBJECT
  public:
    /// `report` receives the output lines of each finished script.
    CompileAllDialog(CompileAllRunner& runner, std::function<void(const QString&)> report,
                     QWidget* parent = nullptr);

    /// Starts the run (it starts by itself when the dialog is first shown).
    void Start();
    /// The run the dialog shows.
    CompileAllRunner& Runner() { return runner_; }
    /// True once the run has ended.
    bool Finished() const { return finished_; }
    /// Scripts compiled so far, and how many of them failed.
    int Compiled() const { return compiled_; }
    int Failed() const { return failed_; }
    bool Cancelled() const { return cancelled_; }
    /// The Cancel / Close button.
    QPushButton* Button() { return button_; }

    /// Closing while the run goes on cancels it; the dialog closes when the run has ended.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void OnStarted(int index, const QString& title);
    void OnCompiled(int index, const QStringList& lines, bool succeeded);
    void OnFinished(int compiled, int failed, bool cancelled);

    CompileAllRunner& runner_;
    std::function<void(const QString&)> report_;
    QLabel* label_;
    QProgressBar* progress_;
    QPushButton* button_;
    bool finished_ = false;
    bool closeWhenDone_ = false;
    bool cancelled_ = false;
    int compiled_ = 0;
    int failed_ = 0;
};

}  // namespace wf::app
