/*
 * A loop on the worker's own thread takes jobs one at a time, renders each with the lock released,
 * queues the result and calls the callback; Stop sets a flag that the loop checks before and after
 * each render.
 */
#include "core/rooms/RoomThumbnailWorker.h"

namespace wf {

RoomThumbnailWorker::RoomThumbnailWorker(std::function<void()> ready)
    : ready_(std::move(ready)), thread_([this] { Run(); }) {}

RoomThumbnailWorker::~RoomThumbnailWorker() {
    Stop();
}

void RoomThumbnailWorker::Queue(RoomThumbnailJob job) {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        if (stop_) return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void RoomThumbnailWorker::ClearQueue() {
    std::lock_guard<std::mutex> hold(mutex_);
    jobs_.clear();
}

std::vector<RoomThumbnailResult> RoomThumbnailWorker::TakeFinished() {
    std::lock_guard<std::mutex> hold(mutex_);
    // The results are handed over and the list is left empty.
    return std::exchange(finished_, {});
}

bool RoomThumbnailWorker::Busy() const {
    std::lock_guard<std::mutex> hold(mutex_);
    // working_ covers a job already taken off the queue but still rendering.
    return working_ || !jobs_.empty();
}

void RoomThumbnailWorker::Stop() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void RoomThumbnailWorker::Run() {
    std::unique_lock<std::mutex> hold(mutex_);
    for (;;) {
        wake_.wait(hold, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        RoomThumbnailJob job = std::move(jobs_.front());
        jobs_.pop_front();
        working_ = true;
        // The render runs unlocked, so Queue and TakeFinished are not held up by it.
        hold.unlock();
        RoomThumbnailResult result{job.room, RenderRoomThumbnail(job.pic.get(), job.views)};
        hold.lock();
        working_ = false;
        // A Stop during the render discards its result and skips the callback.
        if (stop_) return;
        finished_.push_back(std::move(result));
        hold.unlock();
        // The callback runs without the lock, so the owner may take the results at once.
        if (ready_) ready_();
        hold.lock();
    }
}

}  // namespace wf
