#include "Kits/TextMeshKit/CCText.h"
#include <cstdio>
#include <string>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "ScriptAPI/Debug.h"
#include "Kits/TextMeshKit/CCFont.h"
#include "Kits/TextMeshKit/CCTextModifier.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Modules/Font.h"
#include "ScriptAPI/Modules/TextGenerator.h"
#include "ScriptAPI/Rendering/Mesh.h"
#include "ScriptAPI/Rendering/MeshFilter.h"
#include "ScriptAPI/Rendering/MeshRenderer.h"

using namespace OrvexEngine;

namespace
{
// A static font holds one size, the one its box lays out at: asking for it by number would be
// an override, which only a dynamic font takes.
int32_t RequestedSize(const CCFont& font)
{
    return font.font->get_dynamic() ? font.size : 0;
}

// The generator aligns lines by its anchor's column, so the box's own alignment takes that
// place; the box's anchor then only moves the pivot.
TextGenerationSettings SettingsFor(const CCFont& font, Color color, float width, TextAnchor anchor,
                                   TextAlignment alignment)
{
    const int32_t column = int32_t(anchor) % 3;
    const int32_t row = int32_t(anchor) / 3;
    TextGenerationSettings settings;
    settings.font = font.font;
    settings.fontSize = RequestedSize(font);
    settings.color = color;
    settings.lineSpacing = 1.0f;
    settings.scaleFactor = 1.0f;
    settings.textAnchor = TextAnchor(row * 3 + int32_t(alignment));
    settings.horizontalOverflow = width > 0.0f ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    // The box is the text's own where it runs on, so the anchor is the text's.
    settings.updateBounds = true;
    settings.generationExtents = Vector2(width, 0.0f);
    settings.pivot = Vector2(0.5f * float(column), 1.0f - 0.5f * float(row));
    return settings;
}
} // namespace

void CCText::Awake()
{
    get_Mesh();
    get_Renderer();
}

void CCText::OnEnable()
{
    Subscribe(true);
    if (mDirty)
        Layout();
}

void CCText::OnDisable()
{
    Subscribe(false);
}

void CCText::OnDestroy()
{
    Subscribe(false);
}

void CCText::set_Text(const ScriptString& value)
{
    const ScriptString text = value.IsNull() ? ScriptString::Empty() : value;
    if (text == mText)
        return;
    mText = text;
    Changed();
}

Ref<CCFont> CCText::get_Font() const
{
    return mFont;
}

Ref<CCTextModifier> CCText::get_Modifier() const
{
    return mModifier;
}

void CCText::set_Modifier(const Ref<CCTextModifier>& value)
{
    mModifier = value;
}

void CCText::set_Font(const Ref<CCFont>& value)
{
    if (value.Get() == mFont.Get())
        return;
    mFont = value;
    Changed();
}

void CCText::set_Color(const Color& value)
{
    if (value == mColor)
        return;
    mColor = value;
    Changed();
}

void CCText::set_Width(float value)
{
    const float width = value < 0.0f ? 0.0f : value;
    if (width == mWidth)
        return;
    mWidth = width;
    Changed();
}

void CCText::set_Anchor(TextAnchor value)
{
    if (value == mAnchor)
        return;
    mAnchor = value;
    Changed();
}

void CCText::set_Alignment(TextAlignment value)
{
    if (value == mAlignment)
        return;
    mAlignment = value;
    Changed();
}

void CCText::UpdateText()
{
    mDirty = true;
    Layout();
}

Ref<Mesh> CCText::get_Mesh()
{
    if (!mMesh)
    {
        Ref<GameObject> holder = get_gameObject();
        Ref<MeshFilter> filter = holder->GetComponent<MeshFilter>();
        if (!filter)
            filter = holder->AddComponent<MeshFilter>();
        if (filter)
        {
            mMesh = filter->get_mesh();
            mMesh->MarkDynamic();
        }
    }
    return mMesh;
}

Ref<MeshRenderer> CCText::get_Renderer()
{
    if (!mRenderer)
    {
        Ref<GameObject> holder = get_gameObject();
        mRenderer = holder->GetComponent<MeshRenderer>();
        if (!mRenderer)
            mRenderer = holder->AddComponent<MeshRenderer>();
    }
    return mRenderer;
}

void CCText::Changed()
{
    mDirty = true;
    if (get_enabled() && get_gameObject()->get_activeInHierarchy())
        Layout();
}

void CCText::Layout()
{
    Ref<Mesh> mesh = get_Mesh();
    if (!mesh)
        return;
    mDirty = false;
    mesh->Clear();
    if (!mFont || !mFont->font)
        return;
    if (!mGenerator)
        mGenerator = NewScriptObject<TextGenerator>();
    if (!mGenerator->Populate(mText, SettingsFor(*mFont, mColor, mWidth, mAnchor, mAlignment)))
        return;
    WarnOfMissingGlyphs();

    const ScriptArray<UIVertex> generated = mGenerator->GetVerticesArray();
    const int32_t count = generated.Length();
    ScriptArray<Vector3> positions = ScriptArray<Vector3>::New(count);
    ScriptArray<Vector2> uvs = ScriptArray<Vector2>::New(count);
    ScriptArray<Color32> colors = ScriptArray<Color32>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        const UIVertex vertex = generated.Get(i);
        positions.Set(i, vertex.position);
        uvs.Set(i, vertex.uv0);
        colors.Set(i, vertex.color);
    }
    // Four corners a glyph, two triangles each.
    const int32_t quads = count / 4;
    ScriptArray<int32_t> triangles = ScriptArray<int32_t>::New(quads * 6);
    static const int32_t kCorners[6] = {0, 1, 2, 2, 3, 0};
    for (int32_t quad = 0; quad < quads; ++quad)
        for (int32_t corner = 0; corner < 6; ++corner)
            triangles.Set(quad * 6 + corner, quad * 4 + kCorners[corner]);
    mesh->set_vertices(positions);
    mesh->set_uv(uvs);
    mesh->set_colors32(colors);
    mesh->set_triangles(triangles);
    mesh->RecalculateBounds();
}

void CCText::WarnOfMissingGlyphs()
{
    const int32_t length = mText.Utf16Length();
    for (int32_t i = 0; i < length; ++i)
    {
        const char16_t unit = mText.Utf16At(i);
        CharacterInfo info;
        if (unit < 32 || mWarnedCharacters.count(unit) != 0)
            continue;
        // A dynamic font keeps an empty entry for a character none of its faces has.
        if (mFont->font->GetCharacterInfo(unit, info, RequestedSize(*mFont), FontStyle::Normal) &&
            (info.width != 0.0f || info.vert.m_Width != 0.0f))
            continue;
        mWarnedCharacters.insert(unit);
        char code[8];
        std::snprintf(code, sizeof(code), "%04X", unsigned(unit));
        Debug::LogWarning(ScriptValue(ScriptString("The font " + std::string(mFont->font->get_name().View()) +
                                                   " has no glyph for U+" + code + " of the text \"" +
                                                   std::string(mText.View()) + "\"")));
    }
}

void CCText::FontTextureRebuilt(const Ref<Font>& font)
{
    if (!mFont || mFont->font.Get() != font.Get())
        return;
    // Same text and settings, new glyph places: the generator's kept result is stale.
    if (mGenerator)
        mGenerator->Invalidate();
    Layout();
}

void CCText::Subscribe(bool on)
{
    if (on == mSubscribed)
        return;
    mSubscribed = on;
    const FontTextureRebuiltHandler::Handler handler = FontTextureRebuiltHandler::Of<&CCText::FontTextureRebuilt>(this);
    if (on)
        Font::textureRebuilt.Add(handler);
    else
        Font::textureRebuilt.Remove(handler);
}

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Attributes.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
ORVEX_SCRIPT_CLASS(CCText, kGameImageName, "", "CCText", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(OnEnable);
    ORVEX_METHOD(OnDisable);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(get_Text);
    ORVEX_METHOD(set_Text);
    ORVEX_METHOD(get_Font);
    ORVEX_METHOD(set_Font);
    ORVEX_METHOD(get_Color);
    ORVEX_METHOD(set_Color);
    ORVEX_METHOD(get_Modifier);
    ORVEX_METHOD(set_Modifier);
    ORVEX_METHOD(get_Width);
    ORVEX_METHOD(set_Width);
    ORVEX_METHOD(get_Anchor);
    ORVEX_METHOD(set_Anchor);
    ORVEX_METHOD(get_Alignment);
    ORVEX_METHOD(set_Alignment);
    ORVEX_METHOD(get_Length);
    ORVEX_METHOD(UpdateText);
    ORVEX_METHOD(get_Mesh);
    ORVEX_METHOD(get_Renderer);
    ORVEX_STORED_PRIVATE_FIELD(mText);
    ORVEX_STORED_PRIVATE_FIELD(mFont);
    ORVEX_STORED_PRIVATE_FIELD(mColor);
    ORVEX_STORED_PRIVATE_FIELD(mModifier);
    ORVEX_STORED_PRIVATE_FIELD(mWidth);
    ORVEX_STORED_PRIVATE_FIELD(mAnchor);
    ORVEX_STORED_PRIVATE_FIELD(mAlignment);
}
