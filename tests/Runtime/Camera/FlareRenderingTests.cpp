// Lens flares without a device: image rectangles of the texture layouts, the brightness curve,
// the quads along the flare line, the visibility target (screen test and occlusion) and the
// flare layer registering its camera.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/FlareRendering.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Misc/TimeSourceInterface.h"
#include "Runtime/Core/Modules/IRaycast.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/GI/FlareManager.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"

namespace
{
TEST(FlareImageRects, EveryLayoutPlacesItsImages)
{
    const Vector2f h(0.01f, 0.02f);
    struct Case
    {
        int layout, index;
        FlareImageRect expected;
    } cases[] = {
        {0, 0, {0.01f, 0.02f, 0.99f, 0.48f}},
        {0, 1, {0.01f, 0.52f, 0.49f, 0.73f}},
        {0, 2, {0.51f, 0.52f, 0.99f, 0.73f}},
        {0, 3, {0.01f, 0.77f, 0.49f, 0.98f}},
        // Layout 1's three large images have no inset on their low edges.
        {1, 0, {0.0f, 0.0f, 0.99f, 0.48f}},
        {1, 1, {0.0f, 0.5f, 0.49f, 0.73f}},
        {1, 2, {0.0f, 0.75f, 0.49f, 0.98f}},
        {1, 3, {0.51f, 0.52f, 0.74f, 0.605f}},
        {1, 4, {0.76f, 0.52f, 0.99f, 0.605f}},
        {1, 5, {0.51f, 0.645f, 0.74f, 0.73f}},
        // Layout 2: one image per row, the whole texture; image 1 lies above it.
        {2, 0, {0.01f, 0.02f, 0.99f, 0.98f}},
        {2, 1, {0.01f, 1.02f, 0.99f, 1.98f}},
        {3, 3, {0.51f, 0.52f, 0.99f, 0.98f}},
    };
    for (const Case& c : cases)
    {
        const FlareImageRect r = GetFlareImageRect(c.layout, c.index, h);
        EXPECT_NEAR(r.uMin, c.expected.uMin, 1e-6f) << c.layout << "/" << c.index;
        EXPECT_NEAR(r.vMin, c.expected.vMin, 1e-6f) << c.layout << "/" << c.index;
        EXPECT_NEAR(r.uMax, c.expected.uMax, 1e-6f) << c.layout << "/" << c.index;
        EXPECT_NEAR(r.vMax, c.expected.vMax, 1e-6f) << c.layout << "/" << c.index;
    }
}

TEST(FlareBrightness, FollowsTheDisplayCurve)
{
    struct Case
    {
        float intensity, expected;
    } cases[] = {
        {-1.0f, 0.0f},
        {0.0f, 0.0f},
        {0.002f, 12.92f * 0.002f},
        {0.5f, 1.055f * std::pow(0.5f, 0.41666f) - 0.055f},
        {1.0f, 1.0f},
        {4.0f, std::pow(4.0f, 0.4545f)},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(FlareBrightness(c.intensity), c.expected) << c.intensity;
}

FlareAsset OneElement(const FlareElement& element)
{
    FlareAsset flare;
    flare.elements.push_back(element);
    flare.halfTexel = Vector2f(0.0f, 0.0f);
    return flare;
}

Vector3f Centre(const FlareVertex* quad)
{
    return Vector3f((quad[0].position.x + quad[2].position.x) * 0.5f, (quad[0].position.y + quad[2].position.y) * 0.5f,
                    quad[0].position.z);
}

TEST(FlareQuads, ElementsSitAlongTheLineThroughTheScreenCentre)
{
    const Vector3f light(2.0f, 1.0f, -10.0f);
    struct Case
    {
        float position;
        Vector3f centre;
    } cases[] = {{0.0f, light}, {1.0f, Vector3f(0, 0, -10)}, {2.0f, Vector3f(-2.0f, -1.0f, -10.0f)}};
    for (const Case& c : cases)
    {
        FlareElement element;
        element.position = c.position;
        element.size = 10.0f;
        FlareVertex quad[4];
        BuildFlareQuads(OneElement(element), light, 1.0f, ColorRGBAf(1, 1, 1, 1), false, quad);
        const Vector3f centre = Centre(quad);
        EXPECT_NEAR(centre.x, c.centre.x, 1e-5f) << c.position;
        EXPECT_NEAR(centre.y, c.centre.y, 1e-5f) << c.position;
        EXPECT_FLOAT_EQ(centre.z, -10.0f);
        // Unrotated: the half-size is size x depth / 100 on both axes.
        EXPECT_NEAR(std::fabs(quad[0].position.x - centre.x), 1.0f, 1e-5f);
        EXPECT_NEAR(std::fabs(quad[0].position.y - centre.y), 1.0f, 1e-5f);
    }
}

TEST(FlareQuads, ARotatedQuadHasItsCornersOnTheFlareLineAndItsPerpendicular)
{
    FlareElement element;
    element.size = 10.0f;
    element.rotate = true;
    const Vector3f light(3.0f, 4.0f, -10.0f);
    FlareVertex quad[4];
    BuildFlareQuads(OneElement(element), light, 1.0f, ColorRGBAf(1, 1, 1, 1), false, quad);
    // d = (0.6, 0.8); S = -1 at depth -10: corners 1.4 from the centre along d and across it.
    const float s = -1.0f * 1.4f;
    const Vector2f expected[4] = {Vector2f(3 - 0.6f * s, 4 - 0.8f * s), Vector2f(3 + 0.8f * s, 4 - 0.6f * s),
                                  Vector2f(3 + 0.6f * s, 4 + 0.8f * s), Vector2f(3 - 0.8f * s, 4 + 0.6f * s)};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(quad[i].position.x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(quad[i].position.y, expected[i].y, 1e-5f) << i;
    }
}

TEST(FlareQuads, ColoursTexturesAndZoom)
{
    struct Case
    {
        bool useLightColor, fade, zoom;
        float intensity;
        ColorRGBA32 expected;
        float halfSize;
    } cases[] = {
        {false, false, false, 1.0f, ColorRGBA32(255, 128, 0, 255), 1.0f},
        // I <= 0 gives black elements.
        {false, false, false, 0.0f, ColorRGBA32(0, 0, 0, 0), 1.0f},
        {true, false, false, 0.25f, ColorRGBA32(255, 64, 0, 128), 1.0f},
        {true, true, true, 0.25f, ColorRGBA32(137, 34, 0, 68), 0.25f},
    };
    for (const Case& c : cases)
    {
        FlareElement element;
        element.size = 10.0f;
        element.color = ColorRGBAf(1.0f, 0.5f, 0.0f, 1.0f);
        element.useLightColor = c.useLightColor;
        element.fade = c.fade;
        element.zoom = c.zoom;
        FlareAsset flare = OneElement(element);
        flare.textureLayout = 2;
        FlareVertex quad[4];
        BuildFlareQuads(flare, Vector3f(0, 0, -10), c.intensity, ColorRGBAf(1.0f, 0.5f, 0.5f, 0.5f), false, quad);
        for (const FlareVertex& v : quad)
            EXPECT_EQ(v.color.GetUInt32(), c.expected.GetUInt32())
                << int(v.color.r) << " " << int(v.color.g) << " " << int(v.color.b) << " " << int(v.color.a);
        EXPECT_NEAR(std::fabs(quad[0].position.x), c.halfSize, 1e-5f);
        // Image 0 of layout 2 is the whole texture, turned upside down.
        EXPECT_FLOAT_EQ(quad[0].uv.x, 1.0f);
        EXPECT_FLOAT_EQ(quad[0].uv.y, 1.0f);
        EXPECT_FLOAT_EQ(quad[2].uv.x, 0.0f);
        EXPECT_FLOAT_EQ(quad[2].uv.y, 0.0f);
    }
}

class FakeTime : public TimeSourceInterface
{
public:
    double GetFrameTime() const override { return 0.0; }
    double GetFixedTime() const override { return 0.0; }
    double GetCurTime() const override { return 0.0; }
    int GetFrameCount() const override { return 0; }
    float GetDeltaTime() const override { return deltaTime; }
    float deltaTime = 0.0f;
};

// Every ray hits unless its mask leaves out the layer of the blocker.
class BlockingRaycast : public IRaycast
{
public:
    bool Raycast(const Vector3f&, const Vector3f&, float, uint32_t mask, RaycastHit&) override
    {
        lastMask = mask;
        return (mask & blockerLayers) != 0;
    }
    uint32_t blockerLayers = 1u;
    uint32_t lastMask = 0;
};

class FlareCameraTest : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        m_PreviousRaycast = GetRaycastInterface();
        SetTimeSource(&time);
    }
    void TearDown() override
    {
        for (int handle : m_Handles)
            GetFlareManager().DeleteFlare(handle);
        SetRaycastInterface(m_PreviousRaycast);
        SetTimeSource(nullptr);
        CameraTest::TearDown();
    }
    int NewFlare(const Vector3f& position, bool directional, uint32_t ignoreLayers = 6u)
    {
        const int handle = GetFlareManager().AddFlare();
        GetFlareManager().UpdateFlare(handle, 1, position, directional, 1.0f, ColorRGBAf(1, 1, 1, 1), 4.0f,
                                      ignoreLayers);
        m_Handles.push_back(handle);
        return handle;
    }
    const FlareEntry& Entry(int handle) { return GetFlareManager().GetEntries()[size_t(handle)]; }

    FakeTime time;

private:
    std::vector<int> m_Handles;
    IRaycast* m_PreviousRaycast = nullptr;
};

TEST_F(FlareCameraTest, TheTargetNeedsTheLightOnScreenAndUnoccluded)
{
    Camera& camera = NewCamera();
    camera.SetFar(100.0f);
    SetRaycastInterface(nullptr);
    struct Case
    {
        Vector3f position;
        bool directional;
        float target;
    } cases[] = {
        {Vector3f(0, 0, 10), false, 1.0f},
        // Beyond the far plane.
        {Vector3f(0, 0, 150), false, 0.0f},
        // Off to the side of a 60-degree view.
        {Vector3f(20, 0, 10), false, 0.0f},
        // A directional flare tests the camera position plus its direction, without depth.
        {Vector3f(0, 0, 1), true, 1.0f},
        {Vector3f(1, 0, 0.2f), true, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeFlareTarget(camera, Entry(NewFlare(c.position, c.directional))), c.target)
            << c.position.x << " " << c.position.z << " " << c.directional;

    BlockingRaycast raycast;
    SetRaycastInterface(&raycast);
    EXPECT_EQ(ComputeFlareTarget(camera, Entry(NewFlare(Vector3f(0, 0, 10), false))), 0.0f);
    // Layers 1 and 2 never occlude: the ray leaves them out of its mask.
    EXPECT_EQ(raycast.lastMask, ~6u);
    raycast.blockerLayers = 2u;
    EXPECT_EQ(ComputeFlareTarget(camera, Entry(NewFlare(Vector3f(0, 0, 10), false))), 1.0f);
}

TEST_F(FlareCameraTest, TheFlareLayerRegistersItsCameraAndEachEnableStartsFadedOut)
{
    Camera& camera = NewCamera();
    SetRaycastInterface(nullptr);
    const int handle = NewFlare(Vector3f(0, 0, 10), false);
    EXPECT_EQ(GetFlareManager().GetVisibility(camera), nullptr);
    FlareLayer* layer = static_cast<FlareLayer*>(
        AddComponentByName(*camera.GetGameObjectPtr(), "FlareLayer", nullptr));
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(GetFlareManager().GetVisibility(camera), nullptr);
    EXPECT_TRUE(HasEnabledFlareLayer(camera));

    // Fade speed 4: a quarter of a second to full visibility.
    time.deltaTime = 0.125f;
    UpdateFlareVisibility(camera);
    EXPECT_FLOAT_EQ((*GetFlareManager().GetVisibility(camera))[size_t(handle)], 0.5f);
    UpdateFlareVisibility(camera);
    EXPECT_FLOAT_EQ((*GetFlareManager().GetVisibility(camera))[size_t(handle)], 1.0f);

    layer->SetEnabled(false);
    EXPECT_EQ(GetFlareManager().GetVisibility(camera), nullptr);
    EXPECT_FALSE(HasEnabledFlareLayer(camera));
    layer->SetEnabled(true);
    EXPECT_FLOAT_EQ((*GetFlareManager().GetVisibility(camera))[size_t(handle)], 0.0f);
    DestroyObjectImmediate(layer);
    EXPECT_EQ(GetFlareManager().GetVisibility(camera), nullptr);
}
} // namespace
