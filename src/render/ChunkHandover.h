// Chunks of work handed from a helper thread to the drawing thread in the order they are
// made: the helper publishes each chunk as it is filled, the drawing thread takes them one by
// one, waiting only for a chunk that is not ready yet.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>

class ChunkHandover {
public:
    // Starts a new round: no chunk published, the helper not finished.
    void Reset();
    // The helper: the next chunk is filled and is no longer touched.
    void Publish();
    // The helper: no more chunks; `failure` is what stopped it early, if anything did.
    void Finish(std::exception_ptr failure = nullptr);
    // The drawing thread: waits until chunk `index` (from 0) is published, and says whether it
    // was. False means the helper finished without it.
    bool WaitFor(size_t index);
    // The drawing thread, after the helper has finished: rethrows what stopped it, if anything.
    void RethrowFailure() const;

private:
    std::mutex mutex;
    std::condition_variable changed;
    size_t published = 0;
    bool finished = false;
    std::exception_ptr failure;
};
