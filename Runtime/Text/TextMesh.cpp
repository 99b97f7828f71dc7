#include "Runtime/Text/TextMesh.h"
#include <cstring>
#include <vector>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/FontCallbacks.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshCache.h"
#include "Runtime/Text/TextUTF16.h"

namespace TextRenderingPrivate
{
IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(TextMesh, &TextMesh::InitializeClass, nullptr, nullptr)

namespace
{
constexpr int kHideAndDontSave = 61;

void HandleDidAddComponent(Object* receiver, int, MessageData*)
{
    static_cast<TextMesh*>(receiver)->ApplyToMeshRenderer();
}

MeshRenderer* FindMeshRenderer(const Orvex::Component& component)
{
    Orvex::GameObject* object = component.GetGameObjectPtr();
    return object != nullptr ? static_cast<MeshRenderer*>(object->GetComponentByClassID(ClassID(MeshRenderer)))
                             : nullptr;
}

bool IsActive(const Orvex::Component& component)
{
    Orvex::GameObject* object = component.GetGameObjectPtr();
    return object != nullptr && object->IsActiveInHierarchy();
}

bool SameColor(const ColorRGBA32& a, const ColorRGBA32& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
} // namespace

TextMesh::TextMesh(MemoryLabel label) : Orvex::Component(label) {}

TextMesh::~TextMesh() = default;

void TextMesh::InitializeClass()
{
    RegisterMessageHandler(ClassID(TextMesh), kDidAddComponent, &HandleDidAddComponent, 0);
    SetTextMeshRefreshHandler(&ApplyAllTextMeshes);
}

void TextMesh::CleanupBeforeDelete()
{
    Super::CleanupBeforeDelete();
    if (m_Mesh != nullptr)
        DestroySingleObject(m_Mesh);
    m_Mesh = nullptr;
}

void TextMesh::Reset()
{
    Super::Reset();
    m_OffsetZ = 0.0f;
    m_CharacterSize = 1.0f;
    m_Alignment = 0;
    m_Anchor = 0;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
}

void TextMesh::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    if (IsActive(*this))
    {
        ApplyToMeshRenderer();
        ApplyToMesh();
    }
}

Font* TextMesh::GetFont() const
{
    if (Font* font = m_Font.Get())
        return font;
    return GetBuiltinFont();
}

Mesh* TextMesh::GetMesh()
{
    if (m_Mesh == nullptr)
    {
        m_Mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh), 0, kMemBaseObject, ObjectCreationMode::Default));
        if (m_Mesh != nullptr)
        {
            m_Mesh->Reset();
            m_Mesh->AfterLoad(AfterLoadMode::CreatedFromCode);
            m_Mesh->SetHideFlags(kHideAndDontSave);
        }
    }
    return m_Mesh;
}

void TextMesh::ApplyToMeshRenderer()
{
    if (!IsActive(*this))
        return;
    MeshRenderer* renderer = FindMeshRenderer(*this);
    if (renderer == nullptr)
        return;
    renderer->SetSharedMesh(PPtr<Mesh>(GetMesh()));
    // The stored reference: the script accessor would make the renderer its own copy.
    if (renderer->GetMaterialCount() > 0 && renderer->GetMaterialReference(0).Get() == nullptr)
    {
        if (Font* font = GetFont())
            renderer->SetMaterial(font->GetMaterial(), 0);
    }
}

void TextMesh::ApplyToMesh()
{
    Mesh* mesh = GetMesh();
    if (mesh == nullptr)
        return;
    ++m_RebuildCount;
    const std::vector<uint16_t> text = TextToUTF16(m_Text);
    TextMeshSettings settings;
    settings.anchor = m_Anchor;
    settings.alignment = m_Alignment;
    settings.tabSize = m_TabSize;
    settings.lineSpacing = m_LineSpacing;
    settings.richText = m_RichText;
    settings.pixelCorrect = false;
    settings.color = m_Color;
    settings.fontSize = m_FontSize;
    settings.fontStyle = m_FontStyle;
    Font* font = GetFont();
    CachedTextMesh* entry = TextMeshCache::Get(text.data(), int(text.size()), font, settings);

    const float w = entry->GetBounds().width, h = entry->GetBounds().height;
    Vector2f off = entry->GetTextOffset(Rectf(0.0f, 0.0f, -w, 2.0f * h));
    if (m_Alignment == 1)
        off.x += w / 2.0f;
    else if (m_Alignment == 2)
        off.x += w;
    const float s = (font != nullptr ? font->GetPixelScale() : 1.0f) * m_CharacterSize;
    Matrix4x4f translate, scale, transform;
    translate.SetTranslate(Vector3f(off.x * s, off.y * s, m_OffsetZ));
    scale.SetScale(Vector3f(s, -s, s));
    MultiplyMatrices4x4(&translate, &scale, &transform);

    std::vector<Vector3f> positions = entry->GetPositions();
    for (Vector3f& p : positions)
        p = transform.MultiplyPoint3(p);
    mesh->Clear(true);
    FillTextMesh(*mesh, positions, entry->GetColors(), entry->GetUVs(), entry->GetSubMeshIndices(),
                 entry->GetBounds());
    const Rectf& b = entry->GetBounds();
    AABB bounds(Vector3f(b.x + b.width / 2.0f, b.y + b.height / 2.0f, 0.0f),
                Vector3f(b.width / 2.0f, b.height / 2.0f, 0.0f));
    AABB moved;
    TransformAABB(bounds, transform, moved);
    mesh->SetBounds(moved);
    if (MeshRenderer* renderer = FindMeshRenderer(*this))
        renderer->SetSharedMesh(PPtr<Mesh>(mesh));
}

void TextMesh::SetText(const std::string& text)
{
    if (text == m_Text)
        return;
    m_Text = text;
    ApplyToMesh();
}

void TextMesh::SetFont(Font* font)
{
    const PPtr<Font> reference(font);
    if (reference == m_Font)
        return;
    m_Font = reference;
    ApplyToMesh();
}

void TextMesh::SetFontSize(int size)
{
    if (size == m_FontSize)
        return;
    m_FontSize = size;
    ApplyToMesh();
}

void TextMesh::SetFontStyle(int style)
{
    if (style == m_FontStyle)
        return;
    m_FontStyle = style;
    ApplyToMesh();
}

void TextMesh::SetAlignment(int alignment)
{
    if (int16_t(alignment) == m_Alignment)
        return;
    m_Alignment = int16_t(alignment);
    ApplyToMesh();
}

void TextMesh::SetAnchor(int anchor)
{
    if (int16_t(anchor) == m_Anchor)
        return;
    m_Anchor = int16_t(anchor);
    ApplyToMesh();
}

void TextMesh::SetColor(const ColorRGBA32& color)
{
    if (SameColor(color, m_Color))
        return;
    m_Color = color;
    ApplyToMesh();
}

template <class TransferFunction> void TextMesh::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(3);
    Super::Transfer(transfer);
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapTransfer>)
        transfer.Transfer(m_Font, "m_Font");
    else
    {
        transfer.Transfer(m_Text, "m_Text");
        transfer.Transfer(m_OffsetZ, "m_OffsetZ");
        transfer.Transfer(m_CharacterSize, "m_CharacterSize");
        transfer.Transfer(m_LineSpacing, "m_LineSpacing");
        transfer.Transfer(m_Anchor, "m_Anchor");
        transfer.Transfer(m_Alignment, "m_Alignment");
        transfer.Align();
        transfer.Transfer(m_TabSize, "m_TabSize");
        transfer.Transfer(m_FontSize, "m_FontSize");
        transfer.Transfer(m_FontStyle, "m_FontStyle");
        transfer.Transfer(m_RichText, "m_RichText");
        transfer.Align();
        transfer.Transfer(m_Font, "m_Font");
        transfer.Transfer(m_Color, "m_Color");
    }
}

void ApplyAllTextMeshes()
{
    dynamic_array<Object*> meshes(kMemTempAlloc);
    Object::FindObjectsOfType(TextMesh::kClassID, &meshes, true);
    for (Object* object : meshes)
        static_cast<TextMesh*>(object)->ApplyToMesh();
}
} // namespace TextRenderingPrivate
