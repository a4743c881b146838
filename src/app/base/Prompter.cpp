/*
 * Implements the two prompters: the message-box prompter shows modal Qt boxes over its parent
 * window, titled with the application's display name, and the reporting prompter writes each
 * message to its report line before handing it to the shown prompter.
 */
#include "app/base/Prompter.h"

#include <QApplication>
#include <QMessageBox>

namespace wf::app {

namespace {
QString Title() {
    return QApplication::applicationDisplayName();
}
}  // namespace

void MessageBoxPrompter::Warning(const std::string& text) {
    QMessageBox::warning(parent_, Title(), QString::fromStdString(text));
}

void MessageBoxPrompter::Error(const std::string& text) {
    QMessageBox::critical(parent_, Title(), QString::fromStdString(text));
}

bool MessageBoxPrompter::AskYesNo(const std::string& text) {
    return QMessageBox::question(parent_, Title(), QString::fromStdString(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool MessageBoxPrompter::AskYesNoDefaultNo(const std::string& text) {
    // The extra QMessageBox::No argument makes No the default button, so Enter answers No.
    return QMessageBox::question(parent_, Title(), QString::fromStdString(text),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void MessageBoxPrompter::Inform(const std::string& text) {
    QMessageBox::information(parent_, Title(), QString::fromStdString(text));
}

void ReportingPrompter::Warning(const std::string& text) {
    // The report line is written before the box opens, so the line is already there while the
    // modal box waits.
    if (report_) report_("Warning: " + text);
    shown_->Warning(text);
}

void ReportingPrompter::Error(const std::string& text) {
    if (report_) report_("Error: " + text);
    shown_->Error(text);
}

void ReportingPrompter::Inform(const std::string& text) {
    // Information lines are reported without a prefix.
    if (report_) report_(text);
    shown_->Inform(text);
}

}  // namespace wf::app
