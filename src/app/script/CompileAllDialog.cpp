/*
 * Shows a CompileAllRunner's progress and lets the user cancel it. The runner's signals arrive
 * queued from its worker thread. OnStarted and OnCompiled move the bar and forward output lines.
 * OnFinished waits for the runner, turns the button into Close and closes the dialog itself if a
 * cancel was asked for.
 */
#include "app/script/CompileAllDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/script/CompileAllRunner.h"
#include "core/script/compile/CompileDriver.h"

namespace wf::app {

CompileAllDialog::CompileAllDialog(CompileAllRunner& runner,
                                   std::function<void(const QString&)> report, QWidget* parent)
    : QDialog(parent), runner_(runner), report_(std::move(report)) {
    setWindowTitle("Compile all");
    label_ = new QLabel("Compiling...", this);
    label_->setMinimumWidth(320);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, runner_.Count());
    progress_->setValue(0);
    button_ = new QPushButton("Cancel", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(progress_);
    layout->addWidget(button_, 0, Qt::AlignRight);
    // Before the run ends, the button cancels through reject(); after it ends, the button accepts
    // the dialog.
    connect(button_, &QPushButton::clicked, this, [this] {
        if (finished_)
            accept();
        else
            reject();
    });
    // The runner's signals come from its worker thread; they are handled here, in turn.
    connect(&runner_, &CompileAllRunner::scriptStarted, this, &CompileAllDialog::OnStarted,
            Qt::QueuedConnection);
    connect(&runner_, &CompileAllRunner::scriptCompiled, this, &CompileAllDialog::OnCompiled,
            Qt::QueuedConnection);
    connect(&runner_, &CompileAllRunner::finished, this, &CompileAllDialog::OnFinished,
            Qt::QueuedConnection);
}

void CompileAllDialog::Start() {
    runner_.Start();
}

void CompileAllDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Showing the dialog starts the run.
    Start();
}

void CompileAllDialog::reject() {
    if (finished_) {
        QDialog::reject();
        return;
    }
    runner_.Cancel();
    // The dialog stays open until OnFinished closes it; the button is disabled meanwhile.
    closeWhenDone_ = true;
    button_->setEnabled(false);
    label_->setText("Cancelling after the current script...");
}

void CompileAllDialog::OnStarted(int index, const QString& title) {
    progress_->setValue(index);
    if (!closeWhenDone_) label_->setText("Compiling " + title + "...");
}

void CompileAllDialog::OnCompiled(int index, const QStringList& lines, bool succeeded) {
    // The bar counts finished scripts: once script 0 is done it shows 1.
    progress_->setValue(index + 1);
    ++compiled_;
    if (!succeeded) ++failed_;
    if (report_)
        for (const QString& line : lines) report_(line);
}

void CompileAllDialog::OnFinished(int, int, bool cancelled) {
    // The worker is waited for before the dialog counts as finished.
    runner_.Wait();
    finished_ = true;
    cancelled_ = cancelled;
    button_->setText("Close");
    button_->setEnabled(true);
    label_->setText(
        cancelled ? QString("Cancelled after %1 of %2 scripts.").arg(compiled_).arg(runner_.Count())
                  : QString::fromStdString(wf::CompileCountSummary(compiled_ - failed_, failed_)));
    if (closeWhenDone_) QDialog::reject();
}

}  // namespace wf::app
