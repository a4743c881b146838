#pragma once
// What a running conversion reports to, and asks of, whoever started it.

#include <string>

namespace wf {

/// The channel between a conversion and its caller: status texts, progress and cancelling.
class ConversionControl {
  public:
    virtual ~ConversionControl() = default;
    /// True once the caller has asked the conversion to stop.
    virtual bool Cancelled() const { return false; }
    /// A status text for the dialog's status line.
    virtual void Status(const std::string& text) {}
    /// How far the conversion has come, 0..100.
    virtual void Progress(int percent) {}
};

}  // namespace wf
