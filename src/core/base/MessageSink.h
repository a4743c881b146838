#pragma once
// Core operations that the user must hear about (a failed save, a corrupt package) report
// through this interface; the application shows message boxes, the command-line tool
// prints to stderr, tests record the texts.

#include <string>

namespace wf {

/// Receives the user-facing messages of core operations.
class MessageSink {
  public:
    virtual ~MessageSink() = default;
    /// A warning box with the given text.
    virtual void Warning(const std::string& text) = 0;
    /// An error box with the given text.
    virtual void Error(const std::string& text) { Warning(text); }
};

/// A sink that drops every message.
class NullMessageSink : public MessageSink {
  public:
    void Warning(const std::string&) override {}
};

}  // namespace wf
