// The batcher between pass set-up and renderer draws: what is queued, what is drawn at once,
// how queued draws reach the renderer class, and when pending properties reach the device.
#include <gtest/gtest.h>
#include "Runtime/Camera/RenderLoops/RenderObjectBatcher.h"
#include "tests/Runtime/Camera/RenderLoops/RenderLoopTestSupport.h"

namespace
{
class RenderObjectBatcherTest : public RenderLoopTest
{
protected:
    void TearDown() override
    {
        SetDynamicBatchingSettingFunction(nullptr);
        RenderLoopTest::TearDown();
    }
    // The log without the world-matrix lines.
    RenderLoopLog Draws() const
    {
        RenderLoopLog draws;
        for (const std::string& line : log)
            if (line != "world")
                draws.push_back(line);
        return draws;
    }
};

bool DynamicBatchingOff()
{
    return false;
}

TEST_F(RenderObjectBatcherTest, FlushOnAnEmptyQueueDrawsNothing)
{
    RenderObjectBatcher batcher(nullptr);
    batcher.Flush();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(batcher.GetDevice(), device);
}

TEST_F(RenderObjectBatcherTest, ASingleQueuedEntryIsDrawnOnItsOwn)
{
    LoggingRenderer a(log, "a");
    const VisibleNode node = MakeNode(a, Vector3f(1, 2, 3));
    const ChannelAssigns binding = MakeBinding(true);
    RenderObjectBatcher batcher(nullptr);
    batcher.Add(a, node, 2, binding);
    EXPECT_TRUE(log.empty()) << "queued, not drawn";
    batcher.Flush();
    EXPECT_EQ(Draws(), (RenderLoopLog{"draw a 2"}));
    EXPECT_EQ(device->GetWorldMatrix().MultiplyPoint3(Vector3f(0, 0, 0)), Vector3f(1, 2, 3));
    EXPECT_FALSE(batcher.HasPendingDraws());
}

TEST_F(RenderObjectBatcherTest, QueuedEntriesGoToTheRendererClassInOneCall)
{
    LoggingRenderer a(log, "a"), b(log, "b"), c(log, "c");
    const VisibleNode na = MakeNode(a, Vector3f(0, 0, 0)), nb = MakeNode(b, Vector3f(1, 0, 0)),
                      nc = MakeNode(c, Vector3f(2, 0, 0));
    const ChannelAssigns binding = MakeBinding(true);
    struct Case
    {
        DynamicBatchingSettingFunction setting;
        const char* expected;
    };
    for (const Case& c0 : {Case{nullptr, "batch 3 1 a b c"}, Case{&DynamicBatchingOff, "batch 3 0 a b c"}})
    {
        log.clear();
        SetDynamicBatchingSettingFunction(c0.setting);
        RenderObjectBatcher batcher(nullptr);
        batcher.Add(a, na, 0, binding);
        batcher.Add(b, nb, 0, binding);
        batcher.Add(c, nc, 0, binding);
        batcher.Flush();
        EXPECT_EQ(Draws(), (RenderLoopLog{c0.expected}));
    }
}

TEST_F(RenderObjectBatcherTest, BatchBreaks)
{
    const ChannelAssigns binding = MakeBinding(true);
    const ChannelAssigns other = MakeBinding(true);
    const ChannelAssigns noPositions = MakeBinding(false);
    LoggingRenderer a(log, "a"), b(log, "b");
    LoggingRenderer sprite(log, "s", kRendererSprite);
    LoggingRenderer single(log, "x", kRendererMesh, false);
    const VisibleNode na = MakeNode(a, Vector3f(0, 0, 0)), nb = MakeNode(b, Vector3f(0, 0, 0)),
                      ns = MakeNode(sprite, Vector3f(0, 0, 0)), nx = MakeNode(single, Vector3f(0, 0, 0));
    struct Case
    {
        const char* what;
        BaseRenderer* second;
        const VisibleNode* secondNode;
        const ChannelAssigns* secondBinding;
        RenderLoopLog expected;
    };
    const Case cases[] = {
        {"same binding and type", &b, &nb, &binding, {"batch 2 1 a b"}},
        {"another binding", &b, &nb, &other, {"draw a 0", "draw b 0"}},
        {"another renderer type", &sprite, &ns, &binding, {"draw a 0", "draw s 0"}},
        // Drawn at once, after the queue was flushed.
        {"a renderer that cannot batch", &single, &nx, &binding, {"draw a 0", "draw x 0"}},
        {"a pass that does not read positions", &b, &nb, &noPositions, {"draw a 0", "draw b 0"}},
    };
    for (const Case& c : cases)
    {
        log.clear();
        RenderObjectBatcher batcher(nullptr);
        batcher.Add(a, na, 0, binding);
        batcher.Add(*c.second, *c.secondNode, 0, *c.secondBinding);
        batcher.Flush();
        EXPECT_EQ(Draws(), c.expected) << c.what;
    }
}

TEST_F(RenderObjectBatcherTest, TheCurrentBindingSurvivesAFlush)
{
    LoggingRenderer a(log, "a"), b(log, "b"), c(log, "c");
    const VisibleNode na = MakeNode(a, Vector3f(0, 0, 0)), nb = MakeNode(b, Vector3f(0, 0, 0)),
                      nc = MakeNode(c, Vector3f(0, 0, 0));
    const ChannelAssigns binding = MakeBinding(true);
    RenderObjectBatcher batcher(nullptr);
    batcher.Add(a, na, 0, binding);
    batcher.Flush();
    batcher.Add(b, nb, 0, binding);
    batcher.Add(c, nc, 0, binding);
    batcher.Flush();
    EXPECT_EQ(Draws(), (RenderLoopLog{"draw a 0", "batch 2 1 b c"}));
}

TEST_F(RenderObjectBatcherTest, PendingPropertiesReachTheDeviceBeforeTheNextDraw)
{
    LoggingRenderer a(log, "a", kRendererMesh, false), b(log, "b");
    const VisibleNode na = MakeNode(a, Vector3f(0, 0, 0)), nb = MakeNode(b, Vector3f(0, 0, 0));
    const ChannelAssigns binding = MakeBinding(true);
    RenderObjectBatcher batcher(nullptr);
    batcher.GetPendingProperties().AddVector(0x40000000 + 59, 1, 1, 0, 0);
    batcher.GetPendingProperties().AddVector(0x40000000 + 60, 1, 1, 0, 0);
    batcher.Add(a, na, 0, binding);
    // Emptied once applied: the next draw sends nothing.
    batcher.RenderImmediate(b, nb, 1, binding);
    batcher.GetPendingProperties().AddFloat(5, 1.0f);
    batcher.RenderImmediate(b, nb, 2, binding);
    EXPECT_EQ(Draws(), (RenderLoopLog{"properties 2", "draw a 0", "draw b 1", "properties 1", "draw b 2"}));
    EXPECT_TRUE(batcher.GetPendingProperties().IsEmpty());
    EXPECT_EQ(batcher.GetPendingProperties().GetHash(), 0u);
}

TEST_F(RenderObjectBatcherTest, RenderImmediateLeavesTheQueueAlone)
{
    LoggingRenderer a(log, "a"), b(log, "b"), c(log, "c");
    const VisibleNode na = MakeNode(a, Vector3f(0, 0, 0)), nb = MakeNode(b, Vector3f(0, 0, 0)),
                      nc = MakeNode(c, Vector3f(0, 0, 0));
    const ChannelAssigns binding = MakeBinding(true);
    RenderObjectBatcher batcher(nullptr);
    batcher.Add(a, na, 0, binding);
    batcher.RenderImmediate(c, nc, 0, binding);
    batcher.Add(b, nb, 0, binding);
    EXPECT_EQ(batcher.GetPendingDrawCount(), 2);
    batcher.Flush();
    EXPECT_EQ(Draws(), (RenderLoopLog{"draw c 0", "batch 2 1 a b"}));
}
} // namespace
