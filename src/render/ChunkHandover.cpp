/*
 * Counts filled chunks under one mutex, so the reader sees what the helper wrote before
 * publishing. Reset precedes each round; RethrowFailure takes no lock and relies on Finish having
 * come first.
 */
#include "render/ChunkHandover.h"

void ChunkHandover::Reset() {
    std::lock_guard<std::mutex> lock(mutex);
    published = 0;
    finished = false;
    failure = nullptr;
}

void ChunkHandover::Publish() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++published;
    }
    changed.notify_one();
}

void ChunkHandover::Finish(std::exception_ptr stoppedBy) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
        failure = stoppedBy;
    }
    changed.notify_one();
}

bool ChunkHandover::WaitFor(size_t index) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return published > index || finished; });
    // Decided by the count, not by `finished`, so chunks published before a failure are still
    // handed out.
    return published > index;
}

void ChunkHandover::RethrowFailure() const {
    if (failure) std::rethrow_exception(failure);
}
