#pragma once
// Prompter: where the windows show the system's messages (core's failures among them) and ask
// its questions.
// The application uses message boxes; tests substitute a recorder with scripted answers.

#include <functional>
#include <string>

class QWidget;

namespace wf::app {

/// Shows warnings and errors and asks yes/no questions.
class Prompter {
  public:
    virtual ~Prompter() = default;
    /// A warning box with the given text.
    virtual void Warning(const std::string& text) = 0;
    /// An error box with the given text.
    virtual void Error(const std::string& text) { Warning(text); }
    /// A question with Yes and No; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    /// A question with Yes and No where No is the default button, for what cannot be undone
    /// (Enter keeps everything); true for Yes.
    virtual bool AskYesNoDefaultNo(const std::string& text) = 0;
    /// An information box (a report of success).
    virtual void Inform(const std::string& text) = 0;
};

/// The application's prompter: modal message boxes over a parent window.
class MessageBoxPrompter : public Prompter {
  public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    /// The window the boxes are centred on.
    void SetParent(QWidget* parent) { parent_ = parent; }
    void Warning(const std::string& text) override;
    void Error(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    bool AskYesNoDefaultNo(const std::string& text) override;
    void Inform(const std::string& text) override;

  private:
    QWidget* parent_;
};

/// Shows through another prompter and also hands every warning and error to a report line
/// (the Output pane), so what went wrong can be read back after the box is gone.
class ReportingPrompter : public Prompter {
  public:
    explicit ReportingPrompter(Prompter& shown) : shown_(&shown) {}
    void SetShown(Prompter& shown) { shown_ = &shown; }
    /// Where each warning and error is also written (one call per message).
    void SetReport(std::function<void(const std::string&)> report) { report_ = std::move(report); }
    void Warning(const std::string& text) override;
    void Error(const std::string& text) override;
    bool AskYesNo(const std::string& text) override { return shown_->AskYesNo(text); }
    bool AskYesNoDefaultNo(const std::string& text) override {
        return shown_->AskYesNoDefaultNo(text);
    }
    void Inform(const std::string& text) override;

  private:
    Prompter* shown_;
    std::function<void(const std::string&)> report_;
};

}  // namespace wf::app
