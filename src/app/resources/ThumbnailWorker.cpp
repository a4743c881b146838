/*
 * Renders resources on one background thread: Enqueue and Clear change a locked queue, Run takes
 * one copy at a time and signals each non-null image with the blob's serial, and the destructor
 * sets the stop flag, empties the queue and joins.
 */
#include "app/resources/ThumbnailWorker.h"

namespace wf::app {

// thread_ is declared last, so the thread starts only after the renderer, lock, event, queue and
// flag it reads have been built.
ThumbnailWorker::ThumbnailWorker(Renderer renderer, QObject* parent)
    : QObject(parent), renderer_(std::move(renderer)), thread_([this] { Run(); }) {}

ThumbnailWorker::~ThumbnailWorker() {
    {
        std::lock_guard guard(lock_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void ThumbnailWorker::Enqueue(const wf::ResourceBlob& blob) {
    {
        std::lock_guard guard(lock_);
        queue_.push_back(blob);
    }
    wake_.notify_one();
}

void ThumbnailWorker::Clear() {
    std::lock_guard guard(lock_);
    queue_.clear();
}

void ThumbnailWorker::Run() {
    for (;;) {
        wf::ResourceBlob blob;
        {
            std::unique_lock guard(lock_);
            wake_.wait(guard, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            blob = std::move(queue_.front());
            queue_.pop_front();
        }
        // The renderer runs outside the lock, so Enqueue and Clear never wait for a render to
        // finish.
        QImage image = renderer_(blob);
        // Emitted from this thread, the signal is queued to the receivers' thread.
        if (!image.isNull()) emit thumbnailReady(blob.serial, image);
    }
}

}  // namespace wf::app
