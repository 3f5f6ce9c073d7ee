// Chunks pass from the helper thread in the order they are filled, each whole, and a helper
// that stops early hands over what it finished and then what stopped it.
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>
#include "render/ChunkHandover.h"

TEST(ChunkHandover, TheDrawingThreadTakesEveryChunkWholeAndInOrder) {
    constexpr size_t kChunks = 200, kPerChunk = 50;
    std::vector<std::vector<size_t>> chunks(kChunks);
    ChunkHandover handover;
    handover.Reset();
    std::thread helper([&] {
        for (size_t c = 0; c < kChunks; ++c) {
            for (size_t i = 0; i < kPerChunk; ++i) chunks[c].push_back(c * kPerChunk + i);
            handover.Publish();
        }
        handover.Finish();
    });
    size_t taken = 0;
    for (; handover.WaitFor(taken); ++taken) {
        ASSERT_EQ(chunks[taken].size(), kPerChunk) << "chunk " << taken;
        EXPECT_EQ(chunks[taken].front(), taken * kPerChunk);
    }
    helper.join();
    EXPECT_EQ(taken, kChunks);
    EXPECT_NO_THROW(handover.RethrowFailure());
}

TEST(ChunkHandover, AHelperThatFailsHandsOverItsFinishedChunksThenItsFailure) {
    ChunkHandover handover;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        handover.Reset();
        std::thread helper([&] {
            try {
                handover.Publish();
                handover.Publish();
                throw std::runtime_error("out of memory");
            } catch (...) {
                handover.Finish(std::current_exception());
            }
        });
        EXPECT_TRUE(handover.WaitFor(0));
        EXPECT_TRUE(handover.WaitFor(1));
        EXPECT_FALSE(handover.WaitFor(2));
        helper.join();
        EXPECT_THROW(handover.RethrowFailure(), std::runtime_error);
    }
    // A new round starts clean.
    handover.Reset();
    handover.Finish();
    EXPECT_FALSE(handover.WaitFor(0));
    EXPECT_NO_THROW(handover.RethrowFailure());
}
