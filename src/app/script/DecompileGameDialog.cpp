#include "app/script/DecompileGameDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace wf::app {

DecompileGameDialog::DecompileGameDialog(wf::ResourceMap& map, wf::DecompileGameOptions options,
                                         QWidget* parent)
    : QDialog(parent), map_(map), options_(std::move(options)) {
    setWindowTitle("Decompile game");
    label_ = new QLabel("Decompiling...", this);
    label_->setMinimumWidth(320);
    progress_ = new QProgressBar(this);
    // A 0..0 range shows a busy bar until the first script supplies the total.
    progress_->setRange(0, 0);
    button_ = new QPushButton("Cancel", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(progress_);
    layout->addWidget(button_, 0, Qt::AlignRight);
    connect(button_, &QPushButton::clicked, this, [this] {
        if (finished_)
            accept();
        else
            reject();
    });
    // The worker's signals are handled here, on the window's thread, in turn.
    connect(this, &DecompileGameDialog::scriptStarted, this, &DecompileGameDialog::OnStarted,
            Qt::QueuedConnection);
    connect(this, &DecompileGameDialog::runEnded, this, &DecompileGameDialog::OnEnded,
            Qt::QueuedConnection);
}

DecompileGameDialog::~DecompileGameDialog() {
    // The flag is set before joining, so the worker stops at its next script instead of running
    // through the whole game.
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

void DecompileGameDialog::Start() {
    if (started_) return;
    started_ = true;
    worker_ = std::thread([this] {
        outcome_ = wf::DecompileGame(
            map_, options_, [this](int index, int total, const std::string& title) {
                emit scriptStarted(index, total, QString::fromStdString(title));
                return !cancel_;
            });
        emit runEnded();
    });
}

void DecompileGameDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Start();
}

void DecompileGameDialog::reject() {
    // Before the start there is nothing to cancel, and after the end the dialog can close at once.
    if (finished_ || !started_) {
        QDialog::reject();
        return;
    }
    cancel_ = true;
    closeWhenDone_ = true;
    button_->setEnabled(false);
    label_->setText("Cancelling after the current script...");
}

void DecompileGameDialog::OnStarted(int index, int total, const QString& title) {
    progress_->setRange(0, total);
    progress_->setValue(index);
    if (!closeWhenDone_) label_->setText("Decompiling " + title + "...");
}

void DecompileGameDialog::OnEnded() {
    // Emitting runEnded is the worker's last step, so this join returns promptly, and outcome_ can
    // then be read with no race.
    if (worker_.joinable()) worker_.join();
    finished_ = true;
    button_->setText("Close");
    button_->setEnabled(true);
    if (!outcome_) {
        label_->setText(QString::fromStdString(outcome_.result.Text()));
    } else {
        progress_->setRange(0, outcome_->scripts);
        // A cancelled run leaves the bar where the last started script put it; a complete run
        // fills it.
        progress_->setValue(outcome_->cancelled ? progress_->value() : outcome_->scripts);
        label_->setText(outcome_->cancelled
                            ? QString("Cancelled after %1 of %2 scripts.")
                                  .arg(outcome_->written + outcome_->kept + outcome_->failed)
                                  .arg(outcome_->scripts)
                            : QString("%1 scripts decompiled.").arg(outcome_->written));
    }
    // A close that was asked for during the run is carried out now that the outcome is final.
    if (closeWhenDone_) QDialog::reject();
}

}  // namespace wf::app
