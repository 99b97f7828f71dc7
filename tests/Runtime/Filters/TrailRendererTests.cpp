// Trail renderers: the colour ramp, the camera-facing strip, points added and expired by the
// script time, auto-destruction, the stored form in both byte orders, and the draw.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Misc/TimeSourceInterface.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/Filters/TrailRenderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"
#include "tests/Runtime/Filters/RendererTestSupport.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"

namespace
{
class FakeTime : public TimeSourceInterface
{
public:
    double GetFrameTime() const override { return now; }
    double GetFixedTime() const override { return now; }
    double GetCurTime() const override { return now; }
    int GetFrameCount() const override { return 0; }
    double now = 0.0;
};

bool SameColor(const ColorRGBA32& a, const ColorRGBA32& b)
{
    return a.GetUInt32() == b.GetUInt32();
}

const ColorRGBA32 kRamp[kTrailColorCount] = {ColorRGBA32(0, 0, 0, 0), ColorRGBA32(100, 200, 0, 255),
                                              ColorRGBA32(200, 0, 100, 255), ColorRGBA32(10, 20, 30, 40),
                                              ColorRGBA32(255, 255, 255, 255)};

TEST(TrailColor, RampFromHeadToTail)
{
    struct Case
    {
        float t;
        ColorRGBA32 expected;
    } cases[] = {
        {0.0f, kRamp[0]},
        // u = 131071: colour 1 moved 255/256 of the way towards colour 2.
        {0.5f, ColorRGBA32(100 + 100 * 255 / 256, 200 - 200 * 255 / 256, 100 * 255 / 256, 255)},
        // u = 262143: colour 3 moved 255/256 of the way towards colour 4.
        {1.0f, ColorRGBA32(10 + 245 * 255 / 256, 20 + 235 * 255 / 256, 30 + 225 * 255 / 256, 40 + 215 * 255 / 256)},
        // u = 65535 still blends colours 0 and 1.
        {65535.0f / 262143.0f, ColorRGBA32(100 * 255 / 256, 200 * 255 / 256, 0, 255 * 255 / 256)},
    };
    for (const Case& c : cases)
    {
        const ColorRGBA32 got = TrailColorAt(kRamp, c.t);
        EXPECT_TRUE(SameColor(got, c.expected))
            << c.t << ": " << int(got.r) << " " << int(got.g) << " " << int(got.b) << " " << int(got.a);
    }
}

TEST(TrailStrip, FacesTheCameraAndNarrowsTowardsTheTail)
{
    // A trail along -x at depth 5 in front of an identity camera: the sideways vector is y.
    const Vector3f points[] = {Vector3f(0, 0, 5), Vector3f(-1, 0, 5), Vector3f(-2, 0, 5)};
    TrailVertex vertices[6];
    const MinMaxAABB bounds = BuildTrailStrip(points, 3, Matrix4x4f::identity, 2.0f, 1.0f, kRamp, vertices);
    const float halves[] = {1.0f, 0.75f, 0.5f};
    for (int i = 0; i < 3; ++i)
    {
        const float t = float(i) / 2.0f;
        EXPECT_FLOAT_EQ(vertices[2 * i].position.x, points[i].x);
        EXPECT_FLOAT_EQ(vertices[2 * i + 1].position.x, points[i].x);
        EXPECT_FLOAT_EQ(std::fabs(vertices[2 * i].position.y - vertices[2 * i + 1].position.y), 2.0f * halves[i]);
        EXPECT_FLOAT_EQ(vertices[2 * i].position.y, -vertices[2 * i + 1].position.y);
        EXPECT_FLOAT_EQ(vertices[2 * i].position.z, 5.0f);
        EXPECT_FLOAT_EQ(vertices[2 * i].u, t);
        EXPECT_FLOAT_EQ(vertices[2 * i].v, 1.0f);
        EXPECT_FLOAT_EQ(vertices[2 * i + 1].v, 0.0f);
        EXPECT_TRUE(SameColor(vertices[2 * i].color, TrailColorAt(kRamp, t)));
    }
    EXPECT_EQ(bounds.m_Min, Vector3f(-2, 0, 5));
    EXPECT_EQ(bounds.m_Max, Vector3f(0, 0, 5));
}

TEST(TrailStrip, CoincidentPointsLieOnTheCentreLine)
{
    const Vector3f points[] = {Vector3f(1, 2, 5), Vector3f(1, 2, 5)};
    TrailVertex vertices[4];
    BuildTrailStrip(points, 2, Matrix4x4f::identity, 1.0f, 1.0f, kRamp, vertices);
    for (const TrailVertex& vertex : vertices)
    {
        EXPECT_FLOAT_EQ(vertex.position.x, 1.0f);
        EXPECT_FLOAT_EQ(vertex.position.y, 2.0f);
    }
}

class TrailRendererTest : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        SetTimeSource(&time);
        Object* manager = Object::Produce(ClassID(DelayedCallManager), 0, kMemManager, ObjectCreationMode::Default);
        ASSERT_NE(manager, nullptr);
        m_PreviousDelayed = ManagerByIndex(kDelayedCallManager);
        SetManagerByIndex(kDelayedCallManager, manager);
    }
    void TearDown() override
    {
        for (InstanceID id : m_Loose)
            if (Object* object = Object::IDToPointer(id))
                DestroyObjectImmediate(object);
        DestroySingleObject(ManagerByIndex(kDelayedCallManager));
        SetManagerByIndex(kDelayedCallManager, m_PreviousDelayed);
        SetTimeSource(nullptr);
        RendererTest::TearDown();
    }
    // A trail whose game object the test may see destroyed.
    TrailRenderer& NewLooseTrail(Orvex::GameObject*& gameObject)
    {
        gameObject = &CreateGameObjectWithComponents("Loose", "Transform", "TrailRenderer", nullptr, nullptr);
        m_Loose.push_back(gameObject->GetInstanceID());
        return *static_cast<TrailRenderer*>(gameObject->GetComponentByClassID(ClassID(TrailRenderer)));
    }
    TrailRenderer& NewTrail(Orvex::GameObject*& gameObject)
    {
        gameObject = &NewGameObject("Trail", "TrailRenderer");
        return Get<TrailRenderer>(*gameObject);
    }
    static void MoveTo(Orvex::GameObject& gameObject, const Vector3f& position)
    {
        gameObject.GetTransformPtr()->SetPosition(position);
    }
    // One renderer flush at the given script time.
    void Flush(double now)
    {
        time.now = now;
        Renderer::ProcessUpdateList();
    }

    FakeTime time;

private:
    std::vector<InstanceID> m_Loose;
    Object* m_PreviousDelayed = nullptr;
};

TEST_F(TrailRendererTest, ResetGivesTheDocumentedDefaults)
{
    Orvex::GameObject* gameObject = nullptr;
    TrailRenderer& trail = NewTrail(gameObject);
    EXPECT_FLOAT_EQ(trail.GetTime(), 5.0f);
    EXPECT_FLOAT_EQ(trail.GetMinVertexDistance(), 0.1f);
    EXPECT_FLOAT_EQ(trail.GetStartWidth(), 1.0f);
    EXPECT_FLOAT_EQ(trail.GetEndWidth(), 1.0f);
    EXPECT_FALSE(trail.GetAutodestruct());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(SameColor(trail.GetColor(i), ColorRGBA32(255, 255, 255, 255)));
    EXPECT_TRUE(SameColor(trail.GetColor(4), ColorRGBA32(255, 255, 255, 0)));
    EXPECT_TRUE(trail.IsMoved());
    EXPECT_EQ(trail.GetPointCount(), 0);
}

TEST_F(TrailRendererTest, PointsFollowMovesFartherThanTheMinimumDistance)
{
    Orvex::GameObject* gameObject = nullptr;
    TrailRenderer& trail = NewTrail(gameObject);
    trail.SetMinVertexDistance(0.5f);
    trail.SetInUpdateList(true);
    struct Step
    {
        Vector3f position;
        int points;
    } steps[] = {
        {Vector3f(0, 0, 0), 1},
        // Standing still adds nothing.
        {Vector3f(0, 0, 0), 1},
        // Exactly the minimum distance adds nothing either.
        {Vector3f(0.5f, 0, 0), 1},
        {Vector3f(0.6f, 0, 0), 2},
        {Vector3f(2.0f, 0, 0), 3},
    };
    double now = 1.0;
    for (const Step& step : steps)
    {
        MoveTo(*gameObject, step.position);
        Flush(now += 0.1);
        EXPECT_EQ(trail.GetPointCount(), step.points) << step.position.x;
        EXPECT_FALSE(trail.IsMoved());
        EXPECT_TRUE(trail.IsInUpdateList());
    }
    EXPECT_EQ(trail.GetPositions().front(), Vector3f(2.0f, 0, 0));
    EXPECT_TRUE(trail.HasTrail());
    // The grown bounds hold the newest point widened by half the wider width.
    EXPECT_FLOAT_EQ(trail.GetTrailBounds().m_Max.x, 2.5f);
}

TEST_F(TrailRendererTest, PointsExpireOldestFirstAfterTheLifetime)
{
    Orvex::GameObject* gameObject = nullptr;
    TrailRenderer& trail = NewTrail(gameObject);
    trail.SetTime(2.0f);
    trail.SetInUpdateList(true);
    MoveTo(*gameObject, Vector3f(0, 0, 0));
    Flush(10.0);
    MoveTo(*gameObject, Vector3f(1, 0, 0));
    Flush(11.0);
    ASSERT_EQ(trail.GetPointCount(), 2);
    // Not yet older than the lifetime: 12 is not after 10 + 2.
    Flush(12.0);
    EXPECT_EQ(trail.GetPointCount(), 2);
    Flush(12.5);
    EXPECT_EQ(trail.GetPointCount(), 1);
    EXPECT_EQ(trail.GetPositions().front(), Vector3f(1, 0, 0));
    Flush(13.5);
    EXPECT_EQ(trail.GetPointCount(), 0);
}

TEST_F(TrailRendererTest, ALifetimeOfZeroExpiresEveryPointAtTheNextLaterTime)
{
    Orvex::GameObject* gameObject = nullptr;
    TrailRenderer& trail = NewTrail(gameObject);
    trail.SetTime(0.0f);
    trail.SetInUpdateList(true);
    Flush(1.0);
    EXPECT_EQ(trail.GetPointCount(), 1);
    Flush(1.0);
    EXPECT_EQ(trail.GetPointCount(), 1);
    Flush(1.01);
    EXPECT_EQ(trail.GetPointCount(), 0);
}

TEST_F(TrailRendererTest, AutoDestructionOnlyAfterATrailHasVanished)
{
    struct Case
    {
        bool autodestruct;
        bool makeTrail;
        bool destroyed;
    } cases[] = {
        {true, true, true},
        {false, true, false},
        // A trail that never had two points never destroys its object.
        {true, false, false},
    };
    for (const Case& c : cases)
    {
        Orvex::GameObject* gameObject = nullptr;
        TrailRenderer& trail = NewLooseTrail(gameObject);
        const InstanceID id = gameObject->GetInstanceID();
        trail.SetAutodestruct(c.autodestruct);
        trail.SetTime(1.0f);
        trail.SetInUpdateList(true);
        Flush(1.0);
        if (c.makeTrail)
        {
            MoveTo(*gameObject, Vector3f(3, 0, 0));
            Flush(1.5);
        }
        Flush(2.6);
        Flush(3.0);
        Flush(3.5);
        // Scheduled once, not at every update after the trail vanished.
        EXPECT_EQ(GetDelayedCallManager().GetQueuedCallCount(), c.destroyed ? 1u : 0u);
        GetDelayedCallManager().Update(DelayedCallManager::kRunWithFrameTime);
        time.now = 4.0;
        GetDelayedCallManager().Update(DelayedCallManager::kRunWithFrameTime);
        EXPECT_EQ(Object::IDToPointer(id) == nullptr, c.destroyed) << c.autodestruct << c.makeTrail;
    }
}

TEST_F(TrailRendererTest, StoredFieldsInOrder)
{
    Orvex::GameObject* gameObject = nullptr;
    TrailRenderer& trail = NewTrail(gameObject);
    TypeTree tree;
    BuildStoredTree(trail, tree);
    std::vector<std::string> names;
    for (TypeTreeIterator child = tree.Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
        names.push_back(child.GetName());
    const std::vector<std::string> tail = {"m_Time",   "m_StartWidth",        "m_EndWidth",
                                           "m_Colors", "m_MinVertexDistance", "m_Autodestruct"};
    ASSERT_GE(names.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(names.end() - 6, names.end()), tail);
    TypeTreeIterator colors = tree.Root().FirstChild();
    while (!colors.IsNull() && std::string(colors.GetName()) != "m_Colors")
        colors = colors.NextSibling();
    ASSERT_FALSE(colors.IsNull());
    EXPECT_STREQ(colors.GetType(), "Gradient");
    int count = 0;
    for (TypeTreeIterator color = colors.FirstChild(); !color.IsNull(); color = color.NextSibling(), ++count)
    {
        EXPECT_EQ(std::string(color.GetName()), "m_Color[" + std::to_string(count) + "]");
        EXPECT_STREQ(color.GetType(), "ColorRGBA");
        EXPECT_STREQ(color.FirstChild().GetName(), "rgba");
    }
    EXPECT_EQ(count, kTrailColorCount);
}

TEST_F(TrailRendererTest, ColoursKeepTheirByteOrderInEitherFileOrder)
{
    Orvex::GameObject *sourceObject = nullptr, *plainObject = nullptr, *swappedObject = nullptr;
    TrailRenderer& source = NewTrail(sourceObject);
    for (int i = 0; i < kTrailColorCount; ++i)
        source.SetColor(i, kRamp[i]);
    source.SetTime(3.5f);
    source.SetStartWidth(0.25f);
    source.SetEndWidth(2.0f);
    source.SetMinVertexDistance(0.3f);
    source.SetAutodestruct(true);

    TrailRenderer& plain = NewTrail(plainObject);
    ASSERT_TRUE(ReadStored(plain, WriteStored(source)));

    // A file written in the other byte order holds each colour's bytes r, g, b, a in that order:
    // the word swap the tree makes is undone for the five colour words, which end the file
    // before the minimum distance and the flag.
    TypeTree tree;
    StoredBytes swapped = WriteStoredOtherByteOrder(source, tree);
    const size_t colorsAt = swapped.size() - 5 - 4 * kTrailColorCount;
    for (int i = 0; i < kTrailColorCount; ++i)
        std::reverse(swapped.begin() + long(colorsAt + 4 * i), swapped.begin() + long(colorsAt + 4 * i + 4));
    TrailRenderer& other = NewTrail(swappedObject);
    ASSERT_TRUE(ReadStoredSwapped(other, swapped));

    for (TrailRenderer* read : {&plain, &other})
    {
        for (int i = 0; i < kTrailColorCount; ++i)
            EXPECT_TRUE(SameColor(read->GetColor(i), kRamp[i])) << i;
        EXPECT_FLOAT_EQ(read->GetTime(), 3.5f);
        EXPECT_FLOAT_EQ(read->GetStartWidth(), 0.25f);
        EXPECT_FLOAT_EQ(read->GetEndWidth(), 2.0f);
        EXPECT_FLOAT_EQ(read->GetMinVertexDistance(), 0.3f);
        EXPECT_TRUE(read->GetAutodestruct());
    }
}

TEST_F(TrailRendererTest, ARefusedChunkDrawsNothingAndKeepsTheGrownBounds)
{
    // The recording device maps no vertex memory, so the dynamic buffer refuses every chunk;
    // 170 points also take the heap for the copy.
    for (int points : {1, 3, 170})
    {
        Orvex::GameObject* gameObject = nullptr;
        TrailRenderer& trail = NewTrail(gameObject);
        trail.SetMinVertexDistance(0.0f);
        trail.SetTime(1000.0f);
        trail.SetInUpdateList(true);
        for (int i = 0; i < points; ++i)
        {
            MoveTo(*gameObject, Vector3f(float(i), 0, 5));
            Flush(1.0 + i);
        }
        ASSERT_EQ(trail.GetPointCount(), points);
        const MinMaxAABB grown = trail.GetTrailBounds();
        device->draws.clear();
        ChannelAssigns channels;
        trail.Render(0, channels);
        EXPECT_TRUE(device->draws.empty());
        EXPECT_EQ(trail.GetTrailBounds().m_Min, grown.m_Min);
        EXPECT_EQ(trail.GetTrailBounds().m_Max, grown.m_Max);
    }
}

TEST_F(TrailRendererTest, TheStripIsPlacedByTheInverseViewAndTakesTheRenderersProperties)
{
    device->dynamicChunks = true;
    Orvex::GameObject* gameObject = nullptr;
    TrailRenderer& trail = NewTrail(gameObject);
    trail.SetMinVertexDistance(0.0f);
    trail.SetTime(1000.0f);
    trail.SetInUpdateList(true);
    for (int i = 0; i < 3; ++i)
    {
        MoveTo(*gameObject, Vector3f(float(i), 0, 5));
        Flush(1.0 + i);
    }
    trail.GetOrCreateCustomProperties().SetFloat(PropertyNameToIndex("_TrailTest"), 1.0f);
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -10));
    device->SetViewMatrix(view);
    device->draws.clear();
    const int blocks = device->propertyBlocksSet;
    ChannelAssigns channels;
    trail.Render(0, channels);
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].topology, int(kPrimitiveTriangleStrip));
    EXPECT_EQ(device->propertyBlocksSet, blocks + 1);
    // Vertices are in camera space: the world matrix takes them back.
    const Matrix4x4f& world = device->GetWorldMatrix();
    EXPECT_FLOAT_EQ(world.Get(2, 3), 10.0f);
    EXPECT_FLOAT_EQ(world.Get(0, 3), 0.0f);
    device->SetViewMatrix(Matrix4x4f::identity);
}

// The strip on the real device: vertex positions, colours and the declaration's offsets
// reach the picture. The program draws camera-space positions as clip positions.
class TrailPictureTest : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite() { s_CreatedMessageHandlers = SetUpRendererClasses(); }
    static void TearDownTestSuite() { TearDownRendererClasses(s_CreatedMessageHandlers); }
    int BackBufferSize() const override { return 16; }
    static bool s_CreatedMessageHandlers;
};
bool TrailPictureTest::s_CreatedMessageHandlers = false;

TEST_F(TrailPictureTest, AGreenBandFromTailToHead)
{
    ASSERT_NE(device, nullptr);
    GetMeshVertexFormatManager().ClearDeclarations();
    device->SetViewMatrix(Matrix4x4f::identity);
    CreateGpuProgramOutput output;
    GpuProgram* program = BuildProgram(kVertexColorProgram, output);
    ASSERT_NE(program, nullptr);
    UseProgram(program, output.GetParams());
    GfxRasterState noCull;
    noCull.cullMode = kCullOff;
    device->SetRasterState(device->CreateRasterState(noCull));
    device->SetDepthState(device->CreateDepthState(GfxDepthState()));
    device->SetBlendState(device->CreateBlendState(GfxBlendState()), 0.0f);
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);

    FakeTime time;
    SetTimeSource(&time);
    Orvex::GameObject& gameObject = CreateGameObjectWithComponents("Trail", "Transform", "TrailRenderer", nullptr, nullptr);
    TrailRenderer& trail = *static_cast<TrailRenderer*>(gameObject.GetComponentByClassID(ClassID(TrailRenderer)));
    for (int i = 0; i < kTrailColorCount; ++i)
        trail.SetColor(i, ColorRGBA32(0, 255, 0, 255));
    trail.SetStartWidth(0.5f);
    trail.SetEndWidth(0.5f);
    // A band along x at depth 0.5 in front of the camera: its sideways vector is y.
    for (float x : {-0.75f, 0.0f, 0.5f})
    {
        gameObject.GetTransformPtr()->SetPositionWithoutNotification(Vector3f(x, 0, 0.5f));
        trail.TransformChangedAndMoved();
        time.now += 0.1;
        trail.UpdateRenderer();
    }
    ASSERT_EQ(trail.GetPointCount(), 3);
    gameObject.GetTransformPtr()->SetPositionWithoutNotification(Vector3f(0.75f, 0, 0.5f));
    trail.Render(0, *output.GetChannelAssigns());
    const std::vector<uint8_t> pixels = ReadPixels(16, 16);
    DestroyObjectImmediate(&gameObject);
    Renderer::ProcessUpdateList();
    SetTimeSource(nullptr);
    delete program;
    ASSERT_EQ(pixels.size(), size_t(16 * 16 * 4));
    auto at = [&](int x, int y) { return &pixels[size_t(y * 16 + x) * 4]; };
    struct Probe
    {
        int x, y;
        bool green;
    } probes[] = {
        {8, 8, true}, {2, 7, true}, {13, 8, true},
        // Outside the band's width (y beyond +-0.25) and beyond its ends (x beyond +-0.75).
        {8, 1, false}, {8, 14, false}, {0, 8, false}, {15, 8, false},
    };
    for (const Probe& probe : probes)
    {
        const uint8_t* pixel = at(probe.x, probe.y);
        EXPECT_EQ(pixel[1] > 200, probe.green) << probe.x << "," << probe.y << ": " << int(pixel[1]);
        EXPECT_LE(int(pixel[0]), 1);
    }
}
} // namespace
