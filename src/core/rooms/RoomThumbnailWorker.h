#pragma once
// RoomThumbnailWorker: renders room pictures on a thread of its own so that the explorer stays
// responsive while a large game's thumbnails fill in. Jobs go in and finished pictures come
// out through two queues under the worker's lock; after each picture the owner's callback is
// called on the worker thread (to post a message to its window). The jobs hold shared,
// read-only resources, so the worker never touches the class browser or the game.
//
// Stop() (and the destructor) sets the stop flag, wakes the worker and joins it before the
// queues go, so no callback runs after it returns.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "core/rooms/RoomThumbnail.h"

namespace wf {

/// One picture to render.
struct RoomThumbnailJob {
    int room = 0;
    std::shared_ptr<const PicResource> pic;
    std::vector<RoomViewObject> views;
};

/// One rendered picture.
struct RoomThumbnailResult {
    int room = 0;
    RoomThumbnail image;
};

/// The worker thread and its queues.
class RoomThumbnailWorker {
  public:
    /// `ready` (may be empty) is called on the worker thread after each result is queued.
    explicit RoomThumbnailWorker(std::function<void()> ready = {});
    /// Stops and joins the worker.
    ~RoomThumbnailWorker();
    RoomThumbnailWorker(const RoomThumbnailWorker&) = delete;
    RoomThumbnailWorker& operator=(const RoomThumbnailWorker&) = delete;

    /// Queues a picture (ignored after Stop).
    void Queue(RoomThumbnailJob job);
    /// Drops the queued jobs that have not started.
    void ClearQueue();
    /// Takes the finished pictures out.
    std::vector<RoomThumbnailResult> TakeFinished();
    /// True while jobs are queued or one is rendering.
    bool Busy() const;
    /// Stops the worker after the picture it is rendering and joins it; idempotent.
    void Stop();

  private:
    void Run();

    std::function<void()> ready_;
    mutable std::mutex mutex_;  // guards the fields below
    std::condition_variable wake_;
    std::deque<RoomThumbnailJob> jobs_;
    std::vector<RoomThumbnailResult> finished_;
    bool stop_ = false;
    bool working_ = false;
    std::thread thread_;  // last: started after everything above exists
};

}  // namespace wf
