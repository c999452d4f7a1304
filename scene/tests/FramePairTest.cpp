// The view's frames: the one a window shows is shared with it, never written over while it is
// held, and the buffers of a steady run of frames are reused rather than made anew.
#include "view/OffscreenDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
// A read-back of a 2 x 1 frame whose every byte is value.
void ReadFrame(CViewFrame& frame, std::uint8_t value)
{
    frame.width = 2;
    frame.height = 1;
    frame.pixels.assign(8, value);
}

// What a window keeps of the frame presented to it.
std::shared_ptr<const CViewFrame> HoldShown(const CViewFrame& frame)
{
    return frame.weak_from_this().lock();
}

CFrameBytes FrameBytes(std::uint8_t value)
{
    return CFrameBytes(8, value);
}
} // namespace

TEST(FramePair, TheFrameAWindowHoldsStaysAsItWasWhileTheNextIsRead)
{
    CFramePair frames;
    ReadFrame(frames.Next(), 1);
    frames.Finish(true);
    const std::shared_ptr<const CViewFrame> shown = HoldShown(frames.Last());
    ASSERT_TRUE(shown) << "the last frame can be shared";

    ReadFrame(frames.Next(), 2);
    EXPECT_EQ(shown->pixels, FrameBytes(1)) << "read into the frame the window shows";
    EXPECT_EQ(frames.Last().pixels, FrameBytes(1)) << "the last frame changed before the read ended";
    frames.Finish(true);
    EXPECT_EQ(frames.Last().pixels, FrameBytes(2));
    EXPECT_EQ(shown->pixels, FrameBytes(1));
}

TEST(FramePair, ASteadyRunOfFramesTakesTurnsInTwoBuffers)
{
    // The window holds each new frame and lets the one before go, as the view's painter does.
    CFramePair frames;
    std::shared_ptr<const CViewFrame> shown;
    std::vector<const std::uint8_t*> buffers;
    for (std::uint8_t n = 1; n <= 5; ++n)
    {
        ReadFrame(frames.Next(), n);
        frames.Finish(true);
        shown = HoldShown(frames.Last());
        ASSERT_EQ(shown->pixels, FrameBytes(n));
        buffers.push_back(shown->pixels.data());
    }
    EXPECT_NE(buffers[0], buffers[1]);
    for (std::size_t i = 2; i < buffers.size(); ++i)
        EXPECT_EQ(buffers[i], buffers[i - 2]) << "frame " << i + 1 << " got a buffer of its own";
}

TEST(FramePair, WithoutAWindowHoldingItTheLastFrameIsReadInPlace)
{
    CFramePair frames;
    ReadFrame(frames.Next(), 1);
    frames.Finish(true);
    const std::uint8_t* first = frames.Last().pixels.data();
    ReadFrame(frames.Next(), 2);
    frames.Finish(true);
    EXPECT_EQ(frames.Last().pixels, FrameBytes(2));
    EXPECT_EQ(frames.Last().pixels.data(), first);
}

TEST(FramePair, AWindowStillHoldingAnOlderFrameKeepsIt)
{
    // A second holder of an older frame (a picture being saved, a test) keeps it whole: the
    // frame after it is read into a buffer of its own.
    CFramePair frames;
    ReadFrame(frames.Next(), 1);
    frames.Finish(true);
    const std::shared_ptr<const CViewFrame> first = HoldShown(frames.Last());
    ReadFrame(frames.Next(), 2);
    frames.Finish(true);
    const std::shared_ptr<const CViewFrame> second = HoldShown(frames.Last());
    ReadFrame(frames.Next(), 3);
    frames.Finish(true);
    EXPECT_EQ(first->pixels, FrameBytes(1));
    EXPECT_EQ(second->pixels, FrameBytes(2));
    EXPECT_EQ(frames.Last().pixels, FrameBytes(3));
}

TEST(FramePair, AFailedReadKeepsTheLastFrame)
{
    struct Case
    {
        const char* name;
        bool held; // a window shows the last frame
    };
    for (const Case& c : {Case{"shown", true}, Case{"not shown", false}})
    {
        SCOPED_TRACE(c.name);
        CFramePair frames;
        ReadFrame(frames.Next(), 1);
        frames.Finish(true);
        const CViewFrame* last = &frames.Last();
        const std::shared_ptr<const CViewFrame> shown = c.held ? HoldShown(frames.Last()) : nullptr;
        frames.Next(); // the target could not be read: nothing written
        frames.Finish(false);
        EXPECT_EQ(&frames.Last(), last);
        EXPECT_EQ(frames.Last().pixels, FrameBytes(1));
        // The read after it goes where a read goes.
        ReadFrame(frames.Next(), 2);
        frames.Finish(true);
        EXPECT_EQ(frames.Last().pixels, FrameBytes(2));
        if (shown)
        {
            EXPECT_EQ(shown->pixels, FrameBytes(1));
        }
    }
}

TEST(FramePair, BeforeAnyReadTheLastFrameIsEmpty)
{
    CFramePair frames;
    EXPECT_EQ(frames.Last().width, 0);
    EXPECT_TRUE(frames.Last().pixels.empty());
}

// A buffer made ready for a frame of a new size goes to the frame the next read goes into, and
// to no frame before that: not the last one, not one a window holds. A frame that keeps its
// size gets none (its own buffer serves).
TEST(FramePair, AReservedBufferGoesToTheNextFrameOnlyWhenItsSizeIsNew)
{
    struct Case
    {
        const char* name;
        bool held;     // a window shows the last frame
        int width;     // of the frame reserved for (the last is 2 x 1)
        bool reserved; // the next frame gets a buffer made ready
    };
    for (const Case& c : {Case{"shown, same size", true, 2, true},
                          Case{"shown, larger", true, 3, true},
                          Case{"not shown, same size", false, 2, false},
                          Case{"not shown, larger", false, 3, true}})
    {
        SCOPED_TRACE(c.name);
        CFramePair frames;
        ReadFrame(frames.Next(), 1);
        frames.Finish(true);
        const std::shared_ptr<const CViewFrame> shown = c.held ? HoldShown(frames.Last()) : nullptr;

        frames.Reserve(c.width, 1);
        EXPECT_EQ(frames.Last().pixels, FrameBytes(1)) << "the last frame changed before the read";
        const CViewFrame& next = frames.Next();
        EXPECT_EQ(frames.Last().pixels, FrameBytes(1)) << "the last frame changed before the read";
        EXPECT_EQ(frames.Last().reserved.size(), c.reserved && !c.held ? 3u * 4 : 0u);
        EXPECT_EQ(next.reserved.size(), c.reserved ? static_cast<std::size_t>(c.width) * 4 : 0u);
        if (shown)
        {
            EXPECT_NE(&next, shown.get());
            EXPECT_EQ(shown->pixels, FrameBytes(1));
            EXPECT_TRUE(shown->reserved.empty());
        }
    }
}

TEST(FramePair, AFailedReadAfterAReserveKeepsTheLastFrame)
{
    CFramePair frames;
    ReadFrame(frames.Next(), 1);
    frames.Finish(true);
    frames.Reserve(40, 30);
    frames.Next(); // the target could not be read: nothing written
    frames.Finish(false);
    EXPECT_EQ(frames.Last().width, 2);
    EXPECT_EQ(frames.Last().pixels, FrameBytes(1));
}
