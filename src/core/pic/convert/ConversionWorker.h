#pragma once
// The conversion worker: runs ConvertToPic on a thread of its own so the caller never waits.
// It works on its own copy of the job and talks back only through the callbacks, which run
// on the worker thread (a window posts them on to its own thread).

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "core/pic/convert/PicConversion.h"

namespace wf {

/// Receivers of a running conversion's reports; each runs on the worker thread and must not
/// wait for the thread that started the conversion (post the report on instead).
struct ConversionCallbacks {
    std::function<void(const std::string& text)> status;
    std::function<void(int percent)> progress;
    /// Called once at the end. `result` is filled only when `outcome` succeeded.
    std::function<void(Result outcome, ConversionResult result)> finished;
};

/// One conversion at a time on a background thread, with cancel.
class ConversionWorker {
  public:
    ConversionWorker() = default;
    /// Cancels a running conversion and waits for its thread to end.
    ~ConversionWorker();
    ConversionWorker(const ConversionWorker&) = delete;
    ConversionWorker& operator=(const ConversionWorker&) = delete;

    /// Starts converting `job`; returns at once. False (nothing started) while a conversion
    /// is still running or when called from one of its callbacks.
    bool Start(ConversionJob job, ConversionCallbacks callbacks);
    /// Asks the running conversion to stop; returns at once. It then finishes with
    /// kConversionCancelled.
    void Cancel();
    /// True from Start until the conversion has reported its end.
    bool Running() const { return running_.load(); }
    /// Waits for the running conversion, if any, to end.
    void Wait();

  private:
    std::thread thread_;
    std::mutex startLock_;  ///< held while thread_ is being assigned
    std::atomic<bool> cancel_{false};
    std::atomic<bool> running_{false};
};

}  // namespace wf
