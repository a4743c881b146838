#pragma once
// ThumbnailWorker: renders the thumbnails of one resource list on a thread of its own, so the
// list stays responsive. It works on copies of the resources and posts each finished image
// back to the list's thread.

#include <QImage>
#include <QObject>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "core/resources/ResourceBlob.h"

namespace wf::app {

/// One worker thread with an input queue under a lock and an event that wakes it.
class ThumbnailWorker : public QObject {
    Q_OBJECT
  public:
    /// Makes a thumbnail from a resource; a null image means there is none.
    using Renderer = std::function<QImage(const wf::ResourceBlob&)>;

    explicit ThumbnailWorker(Renderer renderer, QObject* parent = nullptr);
    /// Stops the thread (stop flag and the event) and waits for it.
    ~ThumbnailWorker() override;

    /// Queues a copy of a resource.
    void Enqueue(const wf::ResourceBlob& blob);
    /// Drops every queued resource that has not been rendered yet.
    void Clear();

  signals:
    /// A thumbnail is ready; delivered on the thread that owns the worker.
    void thumbnailReady(quint64 serial, const QImage& image);

  private:
    void Run();

    Renderer renderer_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<wf::ResourceBlob> queue_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace wf::app
