// The image filter chain on the null device: the filters' order, which texture each filter reads
// and writes, the LDR switch of an HDR chain, what goes back to the pool, and the blit messages.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/RenderTextureCameraAccess.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/Material.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/Runtime/Shaders/MaterialTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

using Orvex::Component;

namespace
{
constexpr int kCameraSize = 16;

struct FilterCall
{
    int filter;
    RenderTexture* source;
    RenderTexture* dest;
    int freeTextures;
    RenderTexture* firstTexture;
};
std::vector<FilterCall> gCalls;
ImageFilters* gRunning = nullptr;

template <int N> void RecordFilter(Component*, RenderTexture* source, RenderTexture* dest)
{
    gCalls.push_back(FilterCall{N, source, dest, GetTempRenderTexturePool()->GetFreeCount(),
                                gRunning != nullptr ? gRunning->GetFirstTexture() : nullptr});
}

bool CameraRect(RectInt& rect)
{
    rect = RectInt{0, 0, kCameraSize, kCameraSize};
    return true;
}

ImageFilter Filter(ImageFilterCallback callback, Component* component = nullptr, bool toLDR = false,
                   bool afterOpaque = false)
{
    ImageFilter filter;
    filter.component = component;
    filter.callback = callback;
    filter.transformsToLDR = toLDR ? 1 : 0;
    filter.afterOpaque = afterOpaque ? 1 : 0;
    return filter;
}

class ImageFiltersTest : public MaterialTest
{
protected:
    void SetUp() override
    {
        MaterialTest::SetUp();
        if (GetTempRenderTexturePool() == nullptr)
        {
            CreateTempRenderTexturePool();
            m_OwnsPool = true;
        }
        m_SavedCaps = GetGraphicsCaps();
        GetGraphicsCaps().hasRenderToTexture = true;
        for (auto& supported : GetGraphicsCaps().supportsRenderTextureFormat)
            supported = true;
        SetRenderTextureCameraAccess(&CameraRect, nullptr);
        gCalls.clear();
    }
    void TearDown() override
    {
        gRunning = nullptr;
        gCalls.clear();
        for (Orvex::GameObject* gameObject : m_GameObjects)
            DestroyObjectImmediate(gameObject);
        RenderTexture::SetActive(nullptr);
        // Back to the camera system's own, as the graphics library installs it.
        InstallCameraRenderTextureAccess();
        GetGraphicsCaps() = m_SavedCaps;
        if (m_OwnsPool)
        {
            GetTempRenderTexturePool()->Clear();
            DestroyTempRenderTexturePool();
        }
        MaterialTest::TearDown();
    }
    Orvex::GameObject& NewGameObject()
    {
        Orvex::GameObject& gameObject = CreateGameObjectWithComponents("Filters", "Transform", "MeshFilter", nullptr);
        m_GameObjects.push_back(&gameObject);
        return gameObject;
    }
    int Taken() const { return GetTempRenderTexturePool()->GetTakenCount(); }

    std::vector<Orvex::GameObject*> m_GameObjects;

private:
    bool m_OwnsPool = false;
    GraphicsCaps m_SavedCaps;
};
} // namespace

TEST_F(ImageFiltersTest, FiltersStaySortedByComponentIndexAndRemovalTakesEveryMatch)
{
    Orvex::GameObject& gameObject = NewGameObject();
    Component* transform = &gameObject.GetComponentAtIndex(0);
    Component* meshFilter = &gameObject.GetComponentAtIndex(1);
    ImageFilters filters;
    filters.AddImageFilter(Filter(&RecordFilter<1>, meshFilter));
    filters.AddImageFilter(Filter(&RecordFilter<2>, transform));
    filters.AddImageFilter(Filter(&RecordFilter<3>, meshFilter));
    // No component: index -1, in front of every other.
    filters.AddImageFilter(Filter(&RecordFilter<4>, nullptr));
    filters.AddImageFilter(Filter(&RecordFilter<5>, transform, false, true));
    filters.AddImageFilter(Filter(&RecordFilter<1>, meshFilter));

    std::vector<ImageFilterCallback> order;
    for (const ImageFilter& filter : filters.GetFilters())
        order.push_back(filter.callback);
    EXPECT_EQ(order, (std::vector<ImageFilterCallback>{&RecordFilter<4>, &RecordFilter<2>, &RecordFilter<1>,
                                                       &RecordFilter<3>, &RecordFilter<1>}));
    ASSERT_EQ(filters.GetOpaqueFilters().size(), 1u);

    filters.RemoveImageFilter(meshFilter, &RecordFilter<1>);
    order.clear();
    for (const ImageFilter& filter : filters.GetFilters())
        order.push_back(filter.callback);
    EXPECT_EQ(order, (std::vector<ImageFilterCallback>{&RecordFilter<4>, &RecordFilter<2>, &RecordFilter<3>}));
    filters.RemoveImageFilter(transform, &RecordFilter<5>);
    EXPECT_TRUE(filters.GetOpaqueFilters().empty());
}

TEST_F(ImageFiltersTest, OneFilterWritesTheFinalTargetAndTwoGoThroughASpare)
{
    const int takenBefore = Taken();
    struct Case
    {
        const char* what;
        int filterCount;
    };
    for (const Case& c : {Case{"one filter", 1}, Case{"two filters", 2}, Case{"three filters", 3}})
    {
        SCOPED_TRACE(c.what);
        gCalls.clear();
        ImageFilters filters;
        const ImageFilterCallback callbacks[3] = {&RecordFilter<1>, &RecordFilter<2>, &RecordFilter<3>};
        for (int i = 0; i < c.filterCount; ++i)
            filters.AddImageFilter(Filter(callbacks[i]));
        filters.Prepare(false, false, 1);
        RenderTexture* first = filters.GetFirstTexture();
        RenderTexture* second = filters.GetSecondTexture();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first->GetWidth(), kCameraSize);
        EXPECT_EQ(first->GetDepthFormat(), 2);
        EXPECT_EQ(second->GetDepthFormat(), 0);
        EXPECT_STREQ(first->GetName(), "ImageEffects Temp");
        EXPECT_EQ(filters.GetTargetTexture(false, false), first);

        filters.DoRender(nullptr, false, false, false, false);
        ASSERT_EQ(gCalls.size(), size_t(c.filterCount));
        EXPECT_EQ(gCalls.front().source, first);
        EXPECT_EQ(gCalls.back().dest, nullptr);
        for (size_t i = 1; i < gCalls.size(); ++i)
        {
            EXPECT_EQ(gCalls[i].source, gCalls[i - 1].dest);
            EXPECT_NE(gCalls[i - 1].dest, nullptr);
            EXPECT_NE(gCalls[i - 1].dest, second);
        }
        // Every temporary is back in the pool after the final stage.
        EXPECT_EQ(filters.GetFirstTexture(), nullptr);
        EXPECT_EQ(filters.GetSecondTexture(), nullptr);
        EXPECT_EQ(filters.GetResultTexture(), nullptr);
        EXPECT_EQ(Taken(), takenBefore);
    }
}

TEST_F(ImageFiltersTest, AnLDRFilterInAnHDRChainHandsLDRTexturesOnAndGivesItsSourceBack)
{
    ImageFilters filters;
    filters.AddImageFilter(Filter(&RecordFilter<1>, nullptr, true));
    filters.AddImageFilter(Filter(&RecordFilter<2>));
    filters.AddImageFilter(Filter(&RecordFilter<3>));
    const int takenBefore = Taken();
    filters.Prepare(false, true, 1);
    RenderTexture* first = filters.GetFirstTexture();
    ASSERT_NE(first, nullptr);
    const RenderTextureFormat hdrFormat = first->GetColorFormat();
    gRunning = &filters;
    filters.DoRender(nullptr, false, false, false, true);
    gRunning = nullptr;
    ASSERT_EQ(gCalls.size(), 3u);
    EXPECT_EQ(gCalls[0].source, first);
    ASSERT_NE(gCalls[0].dest, nullptr);
    EXPECT_NE(gCalls[0].dest->GetColorFormat(), hdrFormat);
    ASSERT_NE(gCalls[1].dest, nullptr);
    EXPECT_NE(gCalls[1].dest->GetColorFormat(), hdrFormat);
    // The HDR texture the LDR filter read went back right after it.
    EXPECT_EQ(gCalls[1].freeTextures, gCalls[0].freeTextures + 1);
    EXPECT_EQ(gCalls[1].firstTexture, nullptr);
    EXPECT_EQ(Taken(), takenBefore);
}

TEST_F(ImageFiltersTest, TheOpaqueStageWritesTheSecondTextureWhenFinalFiltersFollow)
{
    ImageFilters filters;
    filters.AddImageFilter(Filter(&RecordFilter<1>, nullptr, false, true));
    filters.AddImageFilter(Filter(&RecordFilter<2>));
    const int takenBefore = Taken();
    filters.Prepare(false, false, 1);
    RenderTexture* first = filters.GetFirstTexture();
    RenderTexture* second = filters.GetSecondTexture();
    EXPECT_EQ(filters.GetTargetTexture(false, true), first);
    EXPECT_EQ(filters.GetTargetTexture(true, false), second);
    EXPECT_EQ(filters.GetTargetTexture(false, false), second);

    filters.DoRender(nullptr, false, true, false, false);
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0].source, first);
    EXPECT_EQ(gCalls[0].dest, second);
    // The opaque stage keeps both temporaries.
    EXPECT_EQ(filters.GetFirstTexture(), first);
    EXPECT_EQ(filters.GetSecondTexture(), second);

    filters.DoRender(nullptr, false, false, false, false);
    ASSERT_EQ(gCalls.size(), 2u);
    EXPECT_EQ(gCalls[1].source, second);
    EXPECT_EQ(gCalls[1].dest, nullptr);
    EXPECT_EQ(Taken(), takenBefore);
}

TEST_F(ImageFiltersTest, WithoutRenderTexturesTheFiltersDoNotRunAndOneWarningIsGiven)
{
    ClearLogMessageOnceSet();
    GetGraphicsCaps().hasRenderToTexture = false;
    ImageFilters filters;
    filters.AddImageFilter(Filter(&RecordFilter<1>));
    LogCapture log;
    filters.Prepare(false, false, 1);
    filters.Prepare(false, false, 1);
    filters.DoRender(nullptr, false, false, false, false);
    EXPECT_EQ(filters.GetFirstTexture(), nullptr);
    EXPECT_TRUE(gCalls.empty());
    int warnings = 0;
    for (const std::string& message : log.messages)
        warnings += message == "can't use image filters (npot-RT are not supported or RT are disabled completely)";
    EXPECT_EQ(warnings, 1) << log.console;
}

TEST_F(ImageFiltersTest, NoFiltersTakeNoTexturesUnlessForced)
{
    ImageFilters filters;
    filters.Prepare(false, false, 1);
    EXPECT_EQ(filters.GetFirstTexture(), nullptr);
    const int takenBefore = Taken();
    filters.Prepare(true, false, 1);
    EXPECT_NE(filters.GetFirstTexture(), nullptr);
    EXPECT_EQ(Taken(), takenBefore + 2);
    filters.DoRender(nullptr, false, false, false, false);
    EXPECT_EQ(Taken(), takenBefore);
}

TEST_F(ImageFiltersTest, BlitsReportAMissingShaderMaterialOrPass)
{
    LogCapture log;
    RenderTexture* dest = GetImageEffectTempTexture(false, false, 1, true, false);
    ASSERT_NE(dest, nullptr);
    EXPECT_EQ(dest->GetWidth(), kCameraSize / 2);
    EXPECT_EQ(dest->GetHeight(), kCameraSize);
    // No script mapper knows "Hidden/BlitCopy" here.
    ImageFilters::Blit(dest, dest);
    EXPECT_TRUE(log.Contains("Unable to use Blit. Shader is not yet initialized!")) << log.console;
    GraphicsBlitMaterial(dest, dest, nullptr, 0, true);
    EXPECT_TRUE(log.Contains("Graphics.Blit: material is null"));
    const Vector2f* noOffsets = nullptr;
    GraphicsBlitMultiTap(dest, dest, nullptr, noOffsets, 0);
    EXPECT_TRUE(log.Contains("Graphics.BlitMultiTap: material is null"));
    Shader* shader = MakeShader(kMaterialTestShader);
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    material->SetName("OnePass");
    GraphicsBlitMultiTap(dest, dest, material, noOffsets, 0);
    EXPECT_TRUE(log.Contains("Graphics.BlitMultiTap: offsets is null"));

    struct Case
    {
        int pass;
        bool reported;
    };
    for (const Case& c : {Case{1, true}, Case{-2, true}, Case{0, false}, Case{-1, false}})
    {
        SCOPED_TRACE(c.pass);
        LogCapture passLog;
        ImageFilters::BlitMaterial(dest, dest, material, c.pass, true, -1);
        const std::string message = "Invalid pass number (" + std::to_string(c.pass) +
                                    ") for Graphics.Blit. Material=OnePass, npasses=1";
        EXPECT_EQ(passLog.Contains(message), c.reported) << passLog.console;
    }
    GetTempRenderTexturePool()->ReleaseTempBuffer(dest);
}

namespace
{
// Records the immediate-mode vertices a blit emits: per vertex, its position and the texture
// coordinates set on each unit before it.
class TapRecordingDevice : public GfxDeviceNull
{
public:
    struct Vertex
    {
        float x, y, z;
        std::vector<std::pair<float, float>> taps;
    };
    using GfxDevice::SetUsesOpenGLClipConventions;
    void ImmediateTexCoord(int unit, float x, float y, float) override
    {
        if (m_Pending.size() <= size_t(unit))
            m_Pending.resize(size_t(unit) + 1);
        m_Pending[size_t(unit)] = {x, y};
    }
    void ImmediateVertex(float x, float y, float z) override
    {
        vertices.push_back(Vertex{x, y, z, m_Pending});
        m_Pending.clear();
    }
    std::vector<Vertex> vertices;

private:
    std::vector<std::pair<float, float>> m_Pending;
};
} // namespace

TEST_F(ImageFiltersTest, AMultiTapBlitOffsetsEachTapAndAFlippedSourceSwapsOnlyTheVerticalParts)
{
    GfxDevice* previous = ActiveGraphicsDeviceUnchecked();
    Shader* shader = MakeShader(kMaterialTestShader);
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    const Vector2f offsets[2] = {Vector2f(2.0f, 4.0f), Vector2f(-8.0f, 1.0f)};
    const int32_t blurOffsets = PropertyNameToIndex("_BlurOffsets");
    for (bool flipped : {false, true})
    {
        SCOPED_TRACE(flipped ? "flipped source" : "upright source");
        TapRecordingDevice device;
        // Only devices with top-left clip conventions keep a flipped texel size.
        device.SetUsesOpenGLClipConventions(false);
        SetActiveGraphicsDevice(&device);
        RenderTexture* source = GetImageEffectTempTexture(false, false, 1, false, false);
        RenderTexture* dest = GetImageEffectTempTexture(false, false, 1, false, false);
        ASSERT_NE(source, nullptr);
        source->CorrectVerticalTexelSize(!flipped);
        ASSERT_EQ(source->GetTexelSizeY() < 0.0f, flipped);

        ImageFilters::BlitMultiTap(source, dest, material, 2, offsets, -1);
        // The surfaces go with the device that made them.
        RenderTexture::SetActive(nullptr);
        source->Release();
        dest->Release();
        GetTempRenderTexturePool()->ReleaseTempBuffer(source);
        GetTempRenderTexturePool()->ReleaseTempBuffer(dest);
        SetActiveGraphicsDevice(previous);
        const ColorRGBAf first = material->GetColor(blurOffsets);
        EXPECT_EQ(first.r, 2.0f);
        EXPECT_EQ(first.g, 4.0f);
        EXPECT_EQ(first.a, flipped ? 1.0f : 0.0f);
        // "_MainTex" held the source only while the blit ran.
        EXPECT_EQ(material->GetTexture(PropertyNameToIndex("_MainTex")), nullptr);

        const float corners[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}, {1, 0, 1, 0}};
        ASSERT_EQ(device.vertices.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(i);
            const TapRecordingDevice::Vertex& vertex = device.vertices[i];
            EXPECT_EQ(vertex.x, corners[i][0]);
            EXPECT_EQ(vertex.y, corners[i][1]);
            EXPECT_FLOAT_EQ(vertex.z, 0.1f);
            const float u = corners[i][2];
            const float v = flipped ? 1.0f - corners[i][3] : corners[i][3];
            ASSERT_EQ(vertex.taps.size(), 2u);
            for (size_t t = 0; t < 2; ++t)
            {
                const float dy = flipped ? -offsets[t].y : offsets[t].y;
                EXPECT_FLOAT_EQ(vertex.taps[t].first, u + offsets[t].x / kCameraSize);
                EXPECT_FLOAT_EQ(vertex.taps[t].second, v + dy / kCameraSize);
            }
        }
    }
}

namespace
{
// Also records the surfaces kept with a load/store hint instead of being discarded.
class HintRecordingDevice : public RecordingSurfaceDevice
{
public:
    void SetSurfaceLoadStoreHint(RenderSurfaceBase* surface, bool, bool) override { hinted.push_back(surface); }
    bool Discarded(const RenderSurfaceBase* surface) const
    {
        return std::find(discarded.begin(), discarded.end(), surface) != discarded.end();
    }
    bool Hinted(const RenderSurfaceBase* surface) const
    {
        return std::find(hinted.begin(), hinted.end(), surface) != hinted.end();
    }
    std::vector<RenderSurfaceBase*> hinted;
};

// The surfaces a blit into each filter's destination would draw to, taken while the filter runs.
struct BlitSurfaces
{
    RenderSurfaceBase* color;
    RenderSurfaceBase* depth;
};
std::vector<BlitSurfaces> gBlitSurfaces;

void RecordBlitSurfaces(Component*, RenderTexture*, RenderTexture* dest)
{
    BlitSurfaces surfaces{nullptr, nullptr};
    GetSurfacesForBlit(dest, surfaces.color, surfaces.depth);
    gBlitSurfaces.push_back(surfaces);
}

// Draws into its destination with that texture's own depth, as a filter setting its target does.
void BindOwnTarget(Component*, RenderTexture*, RenderTexture* dest)
{
    RenderTexture::SetActive(dest);
}

// Runs a chain of its own (as a filter rendering another camera does), then records.
void RunInnerChainThenRecord(Component* component, RenderTexture* source, RenderTexture* dest)
{
    ImageFilters inner;
    inner.AddImageFilter(Filter(&RecordFilter<1>));
    inner.Prepare(false, false, 1);
    inner.DoRender(nullptr, false, false, false, false);
    RecordBlitSurfaces(component, source, dest);
}

// Runs a test body on the hint-recording device; the textures made on it are destroyed on it.
class ImageFilterSurfacesTest : public ImageFiltersTest
{
protected:
    void SetUp() override
    {
        ImageFiltersTest::SetUp();
        m_Previous = ActiveGraphicsDeviceUnchecked();
        SetActiveGraphicsDevice(&device);
        gBlitSurfaces.clear();
    }
    void TearDown() override
    {
        RenderTexture::SetActive(nullptr);
        GetTempRenderTexturePool()->Clear();
        SetActiveGraphicsDevice(m_Previous);
        gBlitSurfaces.clear();
        ImageFiltersTest::TearDown();
    }
    RenderTexture* NewTarget(int size)
    {
        RenderTexture* target = GetTempRenderTexturePool()->GetTempBuffer(size, size, kDepthFormat24, kRTFormatARGB32);
        if (target != nullptr)
            target->Create();
        return target;
    }
    HintRecordingDevice device;

private:
    GfxDevice* m_Previous = nullptr;
};
} // namespace

TEST_F(ImageFilterSurfacesTest, EachFilterTargetIsDiscardedUnlessItHoldsTheScenesDepthOrTheScreen)
{
    struct Case
    {
        const char* what;
        int filterCount;
        int targetSize; // 0: the back buffer
        bool depthRedirected;
    };
    for (const Case& c : {Case{"two filters to the back buffer", 2, 0, false},
                          Case{"one filter to a target of the camera's size", 1, kCameraSize, true},
                          Case{"one filter to a smaller target", 1, kCameraSize / 2, false}})
    {
        SCOPED_TRACE(c.what);
        gBlitSurfaces.clear();
        RenderTexture* target = c.targetSize != 0 ? NewTarget(c.targetSize) : nullptr;
        ASSERT_EQ(target != nullptr, c.targetSize != 0);
        ImageFilters filters;
        for (int i = 0; i < c.filterCount; ++i)
            filters.AddImageFilter(Filter(&RecordBlitSurfaces));
        filters.Prepare(false, false, 1);
        ASSERT_NE(filters.GetFirstTexture(), nullptr);
        ASSERT_TRUE(filters.GetFirstTexture()->Create());
        RenderSurfaceBase* sceneDepth = filters.GetFirstTexture()->GetDepthSurface();
        device.discarded.clear();
        device.hinted.clear();

        filters.DoRender(target, false, false, false, false);
        ASSERT_EQ(gBlitSurfaces.size(), size_t(c.filterCount));
        // A spare between two filters: both of its surfaces are thrown away before the filter.
        for (int i = 0; i + 1 < c.filterCount; ++i)
        {
            EXPECT_TRUE(device.Discarded(gBlitSurfaces[size_t(i)].color));
            EXPECT_TRUE(device.Discarded(gBlitSurfaces[size_t(i)].depth));
        }
        const BlitSurfaces& last = gBlitSurfaces.back();
        if (target == nullptr)
        {
            EXPECT_EQ(last.color, device.GetBackBufferColorSurface());
            EXPECT_EQ(last.depth, device.GetBackBufferDepthSurface());
            EXPECT_FALSE(device.Discarded(last.color));
            EXPECT_FALSE(device.Discarded(last.depth));
            EXPECT_TRUE(device.Hinted(last.depth));
            continue;
        }
        EXPECT_EQ(last.color, target->GetColorSurface());
        EXPECT_TRUE(device.Discarded(last.color));
        if (c.depthRedirected)
        {
            // The final target draws with the scene's depth, which is kept.
            EXPECT_EQ(last.depth, sceneDepth);
            EXPECT_FALSE(device.Discarded(sceneDepth));
            EXPECT_TRUE(device.Hinted(sceneDepth));
        }
        else
        {
            EXPECT_EQ(last.depth, target->GetDepthSurface());
            EXPECT_TRUE(device.Discarded(last.depth));
            EXPECT_FALSE(device.Hinted(last.depth));
        }
        // Outside a filter a blit into the target uses its own depth.
        BlitSurfaces outside{nullptr, nullptr};
        ASSERT_EQ(GetSurfacesForBlit(target, outside.color, outside.depth), 1);
        EXPECT_EQ(outside.depth, target->GetDepthSurface());
        GetTempRenderTexturePool()->ReleaseTempBuffer(target);
    }
}

TEST_F(ImageFilterSurfacesTest, AfterTheChainTheTargetIsBoundWithTheScenesDepth)
{
    RenderTexture* target = NewTarget(kCameraSize);
    ASSERT_NE(target, nullptr);
    ImageFilters filters;
    filters.AddImageFilter(Filter(&BindOwnTarget, nullptr, false, true));
    filters.Prepare(false, false, 1);
    RenderTexture* first = filters.GetFirstTexture();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->Create());

    // The opaque stage writes straight into the target, and the transparent geometry that
    // follows still depth-tests against the scene.
    filters.DoRender(target, false, true, false, false);
    EXPECT_EQ(RenderTexture::GetActive(), target);
    EXPECT_EQ(device.GetActiveRenderColorSurface(0), target->GetColorSurface());
    EXPECT_EQ(device.GetActiveRenderDepthSurface(), first->GetDepthSurface());
    EXPECT_EQ(filters.GetResultTexture(), target);

    filters.DoRender(target, false, false, false, false);
    GetTempRenderTexturePool()->ReleaseTempBuffer(target);
}

TEST_F(ImageFilterSurfacesTest, AChainRunInsideAFilterLeavesTheOuterRedirectAsItWas)
{
    RenderTexture* target = NewTarget(kCameraSize);
    ASSERT_NE(target, nullptr);
    ImageFilters filters;
    filters.AddImageFilter(Filter(&RunInnerChainThenRecord));
    filters.Prepare(false, false, 1);
    ASSERT_NE(filters.GetFirstTexture(), nullptr);
    ASSERT_TRUE(filters.GetFirstTexture()->Create());
    RenderSurfaceBase* sceneDepth = filters.GetFirstTexture()->GetDepthSurface();
    filters.DoRender(target, false, false, false, false);
    ASSERT_EQ(gCalls.size(), 1u);
    ASSERT_EQ(gBlitSurfaces.size(), 1u);
    EXPECT_EQ(gBlitSurfaces[0].depth, sceneDepth);
    GetTempRenderTexturePool()->ReleaseTempBuffer(target);
}
