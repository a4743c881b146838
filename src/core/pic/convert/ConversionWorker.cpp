#include "core/pic/convert/ConversionWorker.h"

#include <new>

namespace wf {
namespace {

// Passes a conversion's reports to the callbacks and reads the worker's cancel flag.
class CallbackControl : public ConversionControl {
  public:
    CallbackControl(const std::atomic<bool>& cancel, const ConversionCallbacks& callbacks)
        : cancel_(cancel), callbacks_(callbacks) {}
    bool Cancelled() const override { return cancel_.load(std::memory_order_relaxed); }
    void Status(const std::string& text) override {
        if (callbacks_.status) callbacks_.status(text);
    }
    void Progress(int percent) override {
        if (callbacks_.progress) callbacks_.progress(percent);
    }

  private:
    const std::atomic<bool>& cancel_;
    const ConversionCallbacks& callbacks_;
};

}  // namespace

ConversionWorker::~ConversionWorker() {
    Cancel();
    // Destroyed from its own last report: the thread touches nothing of ours after it.
    if (thread_.joinable() && thread_.get_id() == std::this_thread::get_id()) {
        thread_.detach();
        return;
    }
    Wait();
}

bool ConversionWorker::Start(ConversionJob job, ConversionCallbacks callbacks) {
    // Not from a callback: the worker thread cannot wait for itself.
    if (running_.load() || thread_.get_id() == std::this_thread::get_id()) return false;
    // The previous thread has reported its end; it only has to return.
    if (thread_.joinable()) thread_.join();
    cancel_ = false;
    running_ = true;
    std::lock_guard started(startLock_);
    thread_ = std::thread([this, job = std::move(job), callbacks = std::move(callbacks)] {
        // Wait until thread_ is assigned: a callback may destroy the worker, which reads it.
        { std::lock_guard assigned(startLock_); }
        CallbackControl control(cancel_, callbacks);
        Valued<ConversionResult> converted;
        try {
            converted = ConvertToPic(job, control);
        } catch (const std::bad_alloc&) {
            converted.result = Result::Fail(kOutOfMemory, "Not enough memory for the conversion");
        } catch (...) {
            converted.result = Result::Fail(kFail, "The conversion failed unexpectedly");
        }
        if (!converted) converted.value = {};
        // Cleared before the last report so the receiver may start the next conversion.
        running_ = false;
        if (callbacks.finished)
            callbacks.finished(std::move(converted.result), std::move(converted.value));
    });
    return true;
}

void ConversionWorker::Cancel() {
    cancel_ = true;
}

void ConversionWorker::Wait() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

}  // namespace wf
