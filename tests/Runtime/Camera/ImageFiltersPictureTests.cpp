// Blits on the real OpenGL ES device (llvmpipe) with the built-in copy shader the data builder
// writes: a render texture copied into another keeps its picture, every pass or one pass of a
// material is drawn, the screen is grabbed for a blit without a source, and a command buffer's
// blit copies and then puts the earlier target back.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/GraphicsHelper.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/RenderTextureCameraAccess.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/PlayerDataBuilder/BuiltinShaderNames.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/BuiltinResourcesTestScope.h"
#include "tests/Runtime/Shaders/TestShaderObjects.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/TestTempFolder.h"
#include "tests/Runtime/Shaders/ScriptMapperScope.h"

namespace
{
constexpr int kSize = 16;

// One pass writing a constant colour; blend is the pass's blend line.
std::string ConstantPass(const char* blend, const char* color)
{
    return std::string("Pass { ZTest Always ZWrite Off Cull Off ") + blend +
           " Program \"vp\" { SubProgram \"gles3\" { \"!!GLES3#version 300 es\n"
           "#ifdef VERTEX\nin vec4 _glesVertex;\nuniform mat4 glstate_matrix_mvp;\n"
           "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
           "#ifdef FRAGMENT\nprecision mediump float;\nout vec4 color;\nvoid main() { color = " +
           color + "; }\n#endif\n\" } } }";
}

const std::string kTwoPassShader = "Shader \"T/BlitTwoPass\" { SubShader { " +
                                   ConstantPass("", "vec4(1.0, 0.0, 0.0, 1.0)") +
                                   ConstantPass("Blend One One", "vec4(0.0, 1.0, 0.0, 1.0)") + " } Fallback Off }";

class BlitPictureTest : public GLESDeviceTest
{
protected:
    int BackBufferSize() const override { return kSize; }
    static void SetUpTestSuite() { Object::InitializeAllClasses(); }
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        std::string error;
        ASSERT_TRUE(m_Resources.Load("blit_pictures", error)) << error;
        if (GetTempRenderTexturePool() == nullptr)
        {
            CreateTempRenderTexturePool();
            m_OwnsPool = true;
        }
        // The copy shader is found by its name, as the player's script mapper knows it.
        m_Mapper.Begin();
        Shader* blitCopy = GetBuiltinResourceManager().GetResource<Shader>("Internal-BlitCopy.shader");
        ASSERT_NE(blitCopy, nullptr);
        m_Mapper->AddShader(blitCopy, "Hidden/BlitCopy");
        m_SavedClearWithViewport = GetGraphicsCaps().hasClearWithViewport;
        GetGraphicsCaps().hasClearWithViewport = false;
        device->SetWorldMatrix(Matrix4x4f::identity);
        device->SetViewMatrix(Matrix4x4f::identity);
        device->SetProjectionMatrix(Matrix4x4f::identity);
    }
    void TearDown() override
    {
        if (device != nullptr)
            RenderTexture::SetActive(nullptr);
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        m_Mapper.End();
        if (m_OwnsPool)
        {
            GetTempRenderTexturePool()->Clear();
            DestroyTempRenderTexturePool();
        }
        GetGraphicsCaps().hasClearWithViewport = m_SavedClearWithViewport;
        m_Resources.Unload();
        GLESDeviceTest::TearDown();
    }
    RenderTexture* NewTarget()
    {
        RenderTexture* texture = static_cast<RenderTexture*>(
            Object::Produce(ClassID(RenderTexture), 0, kMemTexture, ObjectCreationMode::Default));
        m_Objects.push_back(texture);
        texture->Reset();
        texture->SetWidth(kSize);
        texture->SetHeight(kSize);
        texture->SetDepthFormat(0);
        EXPECT_TRUE(texture->Create());
        return texture;
    }
    // Target filled with one colour; with a second colour its left half.
    void Fill(RenderTexture* target, const ColorRGBAf& color)
    {
        ASSERT_TRUE(RenderTexture::SetActive(target));
        device->Clear(kGfxClearColor, color, 1.0f, 0);
    }
    void FillLeftHalf(RenderTexture* target, const ColorRGBAf& color)
    {
        ASSERT_TRUE(RenderTexture::SetActive(target));
        device->SetViewport(RectInt(0, 0, kSize / 2, kSize));
        GraphicsHelper::Clear(kGfxClearColor, color, 1.0f, 0, nullptr);
    }
    std::vector<int> Pixel(RenderTexture* target, int x, int y)
    {
        RenderTexture::SetActive(target);
        const std::vector<uint8_t> pixels = ReadPixels(kSize, kSize);
        if (pixels.size() != size_t(kSize * kSize * 4))
            return {};
        const uint8_t* p = &pixels[size_t(y * kSize + x) * 4];
        return {p[0], p[1], p[2]};
    }
    Material* NewMaterial(const std::string& text)
    {
        Shader* shader = MakeRegisteredShader(text);
        m_Objects.push_back(shader);
        Material* material = Material::CreateMaterial(*shader, 0);
        material->SetName("TwoPass");
        m_Objects.insert(m_Objects.begin(), material);
        return material;
    }

    std::vector<Object*> m_Objects;

private:
    BuiltinResourcesTestScope m_Resources;
    bool m_OwnsPool = false;
    bool m_SavedClearWithViewport = true;
    ScriptMapperScope m_Mapper;
};

const std::vector<int> kRed{255, 0, 0};
const std::vector<int> kGreen{0, 255, 0};
const std::vector<int> kBlue{0, 0, 255};
const std::vector<int> kYellow{255, 255, 0};
const std::vector<int> kBlack{0, 0, 0};
} // namespace

TEST_F(BlitPictureTest, ARenderTextureIsCopiedThroughTheBuiltinCopyShader)
{
    LogCapture log;
    RenderTexture* source = NewTarget();
    RenderTexture* dest = NewTarget();
    Fill(source, ColorRGBAf(1, 0, 0, 1));
    FillLeftHalf(source, ColorRGBAf(0, 1, 0, 1));
    Fill(dest, ColorRGBAf(0, 0, 1, 1));
    ASSERT_EQ(Pixel(source, 3, 8), kGreen);

    ImageFilters::Blit(source, dest);
    EXPECT_EQ(RenderTexture::GetActive(), dest);
    EXPECT_EQ(Pixel(dest, 3, 8), kGreen);
    EXPECT_EQ(Pixel(dest, 12, 8), kRed);
    EXPECT_EQ(Pixel(dest, 0, 0), kGreen);
    EXPECT_EQ(Pixel(dest, 15, 15), kRed);
    // The source is no longer bound to the copy material once the blit is done.
    ASSERT_NE(GetBlitCopyMaterial(), nullptr);
    EXPECT_EQ(GetBlitCopyMaterial()->GetTexture(PropertyNameToIndex("_MainTex")), nullptr);
    EXPECT_FALSE(log.Contains("rror")) << log.console;
}

TEST_F(BlitPictureTest, AllPassesOrOnePassAreDrawnAndAPassPastTheCountDrawsNothing)
{
    Material* material = NewMaterial(kTwoPassShader);
    ASSERT_EQ(material->GetPassCount(), 2);
    RenderTexture* dest = NewTarget();
    struct Case
    {
        int pass;
        std::vector<int> expected;
        bool reported;
    };
    const Case cases[] = {{-1, kYellow, false}, {0, kRed, false}, {1, kGreen, false}, {2, kBlack, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pass);
        Fill(dest, ColorRGBAf(0, 0, 0, 1));
        LogCapture log;
        ImageFilters::BlitMaterial(nullptr, dest, material, c.pass, true, -1);
        EXPECT_EQ(Pixel(dest, 8, 8), c.expected);
        const std::string message =
            "Invalid pass number (" + std::to_string(c.pass) + ") for Graphics.Blit. Material=TwoPass, npasses=2";
        EXPECT_EQ(log.Contains(message), c.reported) << log.console;
    }
}

TEST_F(BlitPictureTest, ABlitWithoutASourceGrabsTheScreen)
{
    RenderTexture* dest = NewTarget();
    Fill(dest, ColorRGBAf(0, 0, 1, 1));
    Fill(nullptr, ColorRGBAf(0, 1, 0, 1));
    ImageFilters::Blit(nullptr, dest);
    EXPECT_EQ(Pixel(dest, 8, 8), kGreen);
    EXPECT_EQ(Pixel(dest, 0, 15), kGreen);
}

namespace
{
bool RightHalfCamera(RectInt& rect)
{
    rect = RectInt(kSize / 2, 0, kSize / 2, kSize);
    return true;
}
bool ActiveTextureOnly(int type, RenderTexture*& texture)
{
    texture = type == kBuiltinRTCurrentActive ? RenderTexture::GetActive() : nullptr;
    return true;
}
} // namespace

TEST_F(BlitPictureTest, ABlitWithoutASourceGrabsTheCurrentCamerasRectangle)
{
    RenderTexture* dest = NewTarget();
    Fill(dest, ColorRGBAf(0, 0, 1, 1));
    Fill(nullptr, ColorRGBAf(1, 0, 0, 1));
    FillLeftHalf(nullptr, ColorRGBAf(0, 1, 0, 1));
    SetRenderTextureCameraAccess(&RightHalfCamera, nullptr);
    RenderTexture::SetActive(nullptr);
    ImageFilters::Blit(nullptr, dest);
    // Back to the camera system's own, as the graphics library installs it.
    InstallCameraRenderTextureAccess();
    // The camera's half of the screen, copied to the destination's corner.
    EXPECT_EQ(Pixel(dest, 3, 8), kRed);
    EXPECT_EQ(Pixel(dest, 12, 8), kBlue);
}

TEST_F(BlitPictureTest, ACommandBufferBlitFromTheActiveTextureReadsThatTexture)
{
    RenderTexture* source = NewTarget();
    RenderTexture* dest = NewTarget();
    Fill(source, ColorRGBAf(0, 1, 0, 1));
    Fill(dest, ColorRGBAf(0, 0, 0, 1));
    RenderTargetRef to;
    to.instanceID = dest->GetInstanceID();
    RenderTargetRef active;
    active.builtinType = kBuiltinRTCurrentActive;
    RenderingCommandBuffer* buffer = RenderingCommandBuffer::Create("active source");
    buffer->Blit(active, to, 0, -1);
    SetCommandBufferBuiltinTextureFunction(&ActiveTextureOnly);
    ASSERT_TRUE(RenderTexture::SetActive(source));
    buffer->Execute(GetGlobalShaderState());
    SetCommandBufferBuiltinTextureFunction(nullptr);
    buffer->Release();
    EXPECT_EQ(RenderTexture::GetActive(), source);
    EXPECT_EQ(Pixel(dest, 8, 8), kGreen);
}

TEST_F(BlitPictureTest, ACommandBufferBlitCopiesAndPutsTheEarlierTargetBack)
{
    RenderTexture* source = NewTarget();
    RenderTexture* dest = NewTarget();
    RenderTexture* earlier = NewTarget();
    Fill(source, ColorRGBAf(1, 0, 0, 1));
    FillLeftHalf(source, ColorRGBAf(0, 0, 1, 1));
    Fill(dest, ColorRGBAf(0, 0, 0, 1));
    Fill(earlier, ColorRGBAf(0, 0, 0, 1));
    RenderTargetRef from;
    from.instanceID = source->GetInstanceID();
    RenderTargetRef to;
    to.instanceID = dest->GetInstanceID();
    RenderingCommandBuffer* buffer = RenderingCommandBuffer::Create("blit");
    buffer->Blit(from, to);
    ASSERT_TRUE(RenderTexture::SetActive(earlier));
    LogCapture log;
    buffer->Execute(GetGlobalShaderState());
    EXPECT_EQ(RenderTexture::GetActive(), earlier);
    buffer->Release();
    EXPECT_EQ(Pixel(dest, 3, 8), kBlue);
    EXPECT_EQ(Pixel(dest, 12, 8), kRed);
    EXPECT_EQ(Pixel(earlier, 8, 8), kBlack);
    EXPECT_FALSE(log.Contains("rror")) << log.console;
}

TEST_F(BlitPictureTest, TheMainDataMapperFindsTheBuiltinCopyShaderByName)
{
    const std::string path = TestTempFolder("blit_pictures") + "/mapper";
    {
        ScriptMapper* mapper =
            static_cast<ScriptMapper*>(Object::Produce(ClassID(ScriptMapper), 0, kMemBaseObject, ObjectCreationMode::Default));
        ASSERT_NE(mapper, nullptr);
        mapper->Reset();
        BuiltinShaderNames names;
        ObjectFileWriter writer;
        writer.Add(*mapper);
        std::string error;
        const bool written = names.Add(*mapper, writer, error) && writer.WriteToFile(path, error);
        DestroySingleObject(mapper);
        ASSERT_TRUE(written) << error;
    }
    ScriptMapper* loaded = PPtr<ScriptMapper>(GetPersistentManager()->InstanceIDFromPathAndLocalID(path, 1)).Get();
    ASSERT_NE(loaded, nullptr);
    Shader* builtin = GetBuiltinResourceManager().GetResource<Shader>("Internal-BlitCopy.shader");
    EXPECT_NE(builtin, nullptr);
    EXPECT_EQ(loaded->FindShader("Hidden/BlitCopy"), builtin);
    // The GI debug view's shaders are not built-in resources: the main data holds them itself.
    std::vector<Shader*> own;
    for (const char* name : {"Hidden/GIDebug/TextureUV", "Hidden/GIDebug/UV1sAsPositions", "Unlit/Color"})
    {
        Shader* shader = loaded->FindShader(name);
        EXPECT_NE(shader, nullptr) << name;
        if (shader == nullptr)
            continue;
        own.push_back(shader);
        EXPECT_EQ(shader->GetName(), std::string(name));
        EXPECT_TRUE(shader->IsSupported()) << name;
    }
    EXPECT_EQ(own.size(), 3u);
    DestroySingleObject(loaded);
    for (Shader* shader : own)
        DestroySingleObject(shader);
    GetPersistentManager()->UnloadStream(path, true);
}
