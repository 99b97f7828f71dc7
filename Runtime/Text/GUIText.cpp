#include "Runtime/Text/GUIText.h"
#include <cmath>
#include <vector>
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/GraphicsHelper.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshCache.h"
#include "Runtime/Text/TextUTF16.h"

namespace TextRenderingPrivate
{
IMPLEMENT_SERIALIZED_CLASS(GUIText)

namespace
{
float Round(float value)
{
    return std::floor(value + 0.5f);
}

Vector3f WorldPosition(GUIText& text)
{
    Orvex::GameObject* object = text.GetGameObjectPtr();
    Transform* transform = object != nullptr ? object->GetTransformPtr() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f();
}

Vector3f WorldScale(GUIText& text)
{
    Orvex::GameObject* object = text.GetGameObjectPtr();
    Transform* transform = object != nullptr ? object->GetTransformPtr() : nullptr;
    return transform != nullptr ? transform->GetLossyScale() : Vector3f(1.0f, 1.0f, 1.0f);
}

Matrix4x4f Translation(float x, float y)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, y, 0.0f));
    return m;
}

Matrix4x4f Scaling(float x, float y)
{
    Matrix4x4f m;
    m.SetScale(Vector3f(x, y, 1.0f));
    return m;
}

Matrix4x4f Multiply(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    MultiplyMatrices4x4(&a, &b, &out);
    return out;
}
} // namespace

GUIText::GUIText(MemoryLabel label) : GUIElement(label) {}

GUIText::~GUIText() = default;

void GUIText::Reset()
{
    Super::Reset();
    m_Anchor = 0;
    m_Alignment = 0;
    m_PixelOffset = Vector2f(0.0f, 0.0f);
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
    m_PixelCorrect = true;
}

void GUIText::SetFont(Font* font)
{
    m_Font = PPtr<Font>(font);
}

bool GUIText::GetFontAndMaterial(Font*& font, Material*& material)
{
    font = m_Font.Get();
    material = m_Material.Get();
    if (font != nullptr && material == nullptr)
        material = font->GetMaterial().Get();
    if (font == nullptr || material == nullptr)
    {
        Font* fallback = GetBuiltinFont();
        if (fallback == nullptr)
        {
            ErrorString("Couldn't load default font!");
            font = nullptr;
            material = nullptr;
            return false;
        }
        Material* fallbackMaterial = fallback->GetMaterial().Get();
        if (fallbackMaterial == nullptr)
        {
            ErrorString("Couldn't load default font material!");
            font = nullptr;
            material = nullptr;
            return false;
        }
        if (font == nullptr)
            font = fallback;
        if (material == nullptr)
            material = fallbackMaterial;
    }
    return true;
}

Material* GUIText::GetMaterial()
{
    Font* font = nullptr;
    Material* material = nullptr;
    GetFontAndMaterial(font, material);
    return material;
}

void GUIText::SetMaterial(Material* material)
{
    m_Material = PPtr<Material>(material);
}

CachedTextMesh* GUIText::GetCacheEntry(Font& font)
{
    const std::vector<uint16_t> text = TextToUTF16(m_Text);
    TextMeshSettings settings;
    settings.anchor = m_Anchor;
    settings.alignment = m_Alignment;
    settings.wrapWidth = 0.0f;
    settings.tabSize = m_TabSize;
    settings.lineSpacing = m_LineSpacing;
    settings.richText = m_RichText;
    settings.pixelCorrect = m_PixelCorrect;
    settings.color = m_Color;
    settings.fontSize = m_FontSize;
    settings.fontStyle = m_FontStyle;
    return TextMeshCache::Get(text.data(), int(text.size()), &font, settings);
}

Vector2f GUIText::GetOffset(const CachedTextMesh& entry, bool withAlignment) const
{
    const float w = entry.GetBounds().width, h = entry.GetBounds().height;
    Vector2f off = entry.GetTextOffset(Rectf(0.0f, 0.0f, -w, 2.0f * h));
    if (withAlignment && m_Alignment == 1)
        off.x += m_PixelCorrect ? Round(w / 2.0f) : w / 2.0f;
    else if (withAlignment && m_Alignment == 2)
        off.x += w;
    return off;
}

void GUIText::RenderGUIElement(const Rectf& cam)
{
    Font* font = nullptr;
    Material* material = nullptr;
    if (m_Text.empty() || !GetFontAndMaterial(font, material))
        return;
    CachedTextMesh* entry = GetCacheEntry(*font);
    Mesh* mesh = entry->GetMesh();
    GfxDevice* device = ActiveGraphicsDevice();
    if (mesh == nullptr || mesh->GetVertexCount() == 0 || device == nullptr)
        return;

    const Matrix4x4f savedWorld = device->GetWorldMatrix();
    const Matrix4x4f savedView = device->GetViewMatrix();
    const Matrix4x4f savedProjection = device->GetProjectionMatrix();
    const Vector2f off = GetOffset(*entry, true);
    const Vector3f p = WorldPosition(*this);
    Matrix4x4f projection;
    Matrix4x4f world;
    if (m_PixelCorrect)
    {
        projection.SetOrtho(0.0f, cam.width, 0.0f, cam.height, -1.0f, 100.0f);
        const float px = Round(p.x * cam.width + m_PixelOffset.x);
        const float py = Round(p.y * cam.height + m_PixelOffset.y);
        world = Multiply(Multiply(Translation(px, py), Scaling(1.0f, -1.0f)), Translation(off.x, -off.y));
    }
    else
    {
        projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
        const Vector3f s = WorldScale(*this);
        const float sx = s.x * 0.05f * font->GetPixelScale();
        const float sy = s.y * -0.05f * font->GetPixelScale();
        world = Multiply(Translation(p.x + off.x * sx, p.y - off.y * sy), Scaling(sx, sy));
    }
    device->SetProjectionMatrix(projection);
    device->SetViewMatrix(Matrix4x4f::identity);
    device->SetWorldMatrix(world);
    const int passes = material->GetPassCount();
    for (int pass = 0; pass < passes; ++pass)
    {
        const ChannelAssigns* channels = material->SetPass(pass, GetGlobalShaderState());
        if (channels == nullptr)
            continue;
        for (int subMesh = 0; subMesh < int(mesh->GetSubMeshCount()); ++subMesh)
            DrawMeshRaw(*channels, *mesh, subMesh, nullptr, nullptr);
    }
    device->SetWorldMatrix(savedWorld);
    device->SetViewMatrix(savedView);
    device->SetProjectionMatrix(savedProjection);
}

Rectf GUIText::GetScreenRect(const Rectf&)
{
    Font* font = nullptr;
    Material* material = nullptr;
    if (m_Text.empty() || !GetFontAndMaterial(font, material))
        return Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    CachedTextMesh* entry = GetCacheEntry(*font);
    const float w = entry->GetBounds().width, h = entry->GetBounds().height;
    const Vector2f off = GetOffset(*entry, false);
    const Rectf& window = GetCameraManager().GetWindowRect();
    const Vector3f p = WorldPosition(*this);
    if (m_PixelCorrect)
    {
        const float px = Round(p.x * window.width + m_PixelOffset.x);
        const float py = Round(p.y * window.height + m_PixelOffset.y);
        return Rectf(px + off.x, py + off.y - h, w, h);
    }
    const Vector3f s = WorldScale(*this);
    const float sx = s.x * 0.05f * font->GetPixelScale();
    const float sy = s.y * -0.05f * font->GetPixelScale();
    Rectf rect((p.x + off.x * sx) * window.width, (p.y - off.y * sy) * window.height, w * sx * window.width,
               h * sy * window.height);
    if (rect.height < 0.0f)
    {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}

template <class TransferFunction> void GUIText::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(3);
    Super::Transfer(transfer);
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapTransfer>)
    {
        transfer.Transfer(m_Font, "m_Font");
        transfer.Transfer(m_Material, "m_Material");
    }
    else
    {
        transfer.Transfer(m_Text, "m_Text");
        transfer.Transfer(m_Anchor, "m_Anchor");
        transfer.Transfer(m_Alignment, "m_Alignment");
        transfer.Align();
        transfer.Transfer(m_PixelOffset, "m_PixelOffset");
        transfer.Transfer(m_LineSpacing, "m_LineSpacing");
        transfer.Transfer(m_TabSize, "m_TabSize");
        transfer.Transfer(m_Font, "m_Font");
        transfer.Transfer(m_Material, "m_Material");
        transfer.Transfer(m_FontSize, "m_FontSize");
        transfer.Transfer(m_FontStyle, "m_FontStyle");
        transfer.Transfer(m_Color, "m_Color");
        transfer.Transfer(m_PixelCorrect, "m_PixelCorrect");
        transfer.Transfer(m_RichText, "m_RichText");
        transfer.Align();
    }
}
} // namespace TextRenderingPrivate
