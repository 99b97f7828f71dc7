#include "Runtime/IMGUI/GUITexture.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/SpriteTransfer.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/TextureQualitySettings.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/IMGUI/GUITextureMesh.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/MaterialTextureBinding.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"

IMPLEMENT_SERIALIZED_CLASS(GUITexture)

namespace
{
int32_t MainTexName()
{
    static const int32_t name = PropertyNameToIndex("_MainTex");
    return name;
}

int MipLimitOf(const Texture& texture)
{
    return texture.HasMipMap() ? GetGlobalMipLevelLimit() : 0;
}

uint8_t ToByte(float c)
{
    // NaN and negatives give 0.
    if (!(c > 0.0f))
        return 0;
    return uint8_t((c < 1.0f ? c : 1.0f) * 255.0f + 0.5f);
}
} // namespace

GUITexture::GUITexture(MemoryLabel label)
    : GUIElement(label), m_Color(0.5f, 0.5f, 0.5f, 0.5f), m_CachedMipLimit(GetGlobalMipLevelLimit())
{
}

GUITexture::~GUITexture()
{
    ReleaseSheet();
}

void GUITexture::ReleaseSheet()
{
    if (m_Sheet != nullptr)
        m_Sheet->Release(kMemShader);
    m_Sheet = nullptr;
}

void GUITexture::CleanupBeforeDelete()
{
    Super::CleanupBeforeDelete();
    ReleaseSheet();
}

void GUITexture::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    BuildSheet();
}

void GUITexture::Reset()
{
    Super::Reset();
    m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    m_PixelInset = Rectf(0, 0, 0, 0);
    m_LeftBorder = m_RightBorder = m_TopBorder = m_BottomBorder = 0;
}

template <class TransferFunction> void GUITexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Texture, "m_Texture");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Transfer(m_PixelInset, "m_PixelInset");
    transfer.Transfer(m_LeftBorder, "m_LeftBorder");
    transfer.Transfer(m_RightBorder, "m_RightBorder");
    transfer.Transfer(m_TopBorder, "m_TopBorder");
    transfer.Transfer(m_BottomBorder, "m_BottomBorder");
}

Texture* GUITexture::GetTexture() const
{
    return m_Texture.Get();
}

void GUITexture::SetTexture(Texture* texture)
{
    m_Texture = PPtr<Texture>(texture);
}

void GUITexture::SetBorders(int left, int right, int top, int bottom)
{
    m_LeftBorder = left;
    m_RightBorder = right;
    m_TopBorder = top;
    m_BottomBorder = bottom;
}

Rectf GUITexture::GetScreenRect(const Rectf& cameraRect)
{
    const Transform* transform = GetGameObject().GetTransformPtr();
    const Vector3f p = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    const Vector3f s = transform != nullptr ? transform->GetLossyScale() : Vector3f(1, 1, 1);
    const Rectf& i = m_PixelInset;
    const float x0 = cameraRect.width * (p.x - s.x / 2) + i.x;
    const float x1 = cameraRect.width * (p.x + s.x / 2) + i.x + i.width;
    const float y0 = cameraRect.height * (p.y - s.y / 2) + i.y;
    const float y1 = cameraRect.height * (p.y + s.y / 2) + i.y + i.height;
    return Rectf(x0, y0, x1 - x0, y1 - y0);
}

void GUITexture::BuildSheet()
{
    Texture* texture = m_Texture.Get();
    if (texture == nullptr)
        return;
    Shader* shader = GetGUITextureShader();
    ReleaseSheet();
    m_Sheet = shader != nullptr ? shader->CreatePropertySheet() : ORVEX_NEW(Veltrace::PropertySheet, kMemShader)();
    float scaleX = 1.0f, scaleY = 1.0f;
    GetGUITextureScale(*texture, MipLimitOf(*texture), scaleX, scaleY);
    m_Sheet->SetTextureWithScaleOffset(MainTexName(), GetTexEnvTextureForTexture(texture), scaleX, scaleY, 0.0f, 0.0f);
    ++m_SheetBuildCount;
}

void GUITexture::RenderGUIElement(const Rectf& cameraRect)
{
    Texture* texture = m_Texture.Get();
    if (texture == nullptr)
        return;
    const int mipLimit = MipLimitOf(*texture);
    if (m_Sheet == nullptr || texture->GetDataWidth() != m_CachedWidth || texture->GetDataHeight() != m_CachedHeight ||
        mipLimit != m_CachedMipLimit)
    {
        m_CachedWidth = texture->GetDataWidth();
        m_CachedHeight = texture->GetDataHeight();
        m_CachedMipLimit = mipLimit;
        BuildSheet();
    }
    GfxDevice* device = ActiveGraphicsDevice();
    Shader* shader = GetGUITextureShader();
    if (device == nullptr || shader == nullptr || shader->GetParsedForm() == nullptr || m_Sheet == nullptr)
        return;
    Veltrace::ParsedShader& parsed = *shader->GetParsedForm();
    if (parsed.subShaders.empty())
        return;

    const Matrix4x4f world = device->GetWorldMatrix();
    const Matrix4x4f view = device->GetViewMatrix();
    const Matrix4x4f projection = device->GetProjectionMatrix();
    Matrix4x4f pixels;
    pixels.SetOrtho(0.0f, cameraRect.width, 0.0f, cameraRect.height, -1.0f, 100.0f);
    device->SetProjectionMatrix(pixels);
    device->SetViewMatrix(Matrix4x4f::identity);
    device->SetWorldMatrix(Matrix4x4f::identity);

    GUITextureMesh mesh;
    const ColorRGBA32 color(ToByte(m_Color.r), ToByte(m_Color.g), ToByte(m_Color.b), ToByte(m_Color.a));
    BuildGUITextureMesh(GetScreenRect(cameraRect), m_CachedWidth, m_CachedHeight, m_LeftBorder, m_RightBorder,
                        m_TopBorder, m_BottomBorder, color, true, mesh);
    const int subShader = shader->GetActiveSubShaderIndex();
    const int passes = int(parsed.GetActiveSubShader().passes.size());
    for (int pass = 0; pass < passes; ++pass)
        if (const ChannelAssigns* channels = shader->ApplyPass(subShader, pass, 0, m_Sheet, GetGlobalShaderState()))
            DrawGUITextureMeshChunk(mesh, *channels);

    device->SetWorldMatrix(world);
    device->SetViewMatrix(view);
    device->SetProjectionMatrix(projection);
}
