#pragma once
// A text box: its text laid out with the scripting text generator at its font's size into the
// mesh of the mesh filter on the same object, drawn by the mesh renderer there (both added
// when missing; the renderer's material is scene data, e.g. one carrying "_OutlineColor").
//
// The text is laid out again only when the text, font, colour, width, anchor or alignment
// changes, on UpdateText, and when the font's texture was rebuilt (its glyphs moved); changes
// made while the box is inactive or disabled are laid out when it is enabled. The anchor
// picks the point of the text's box that sits at the object's origin; the alignment places
// lines inside the box. A width above 0 wraps lines at that width; 0 lets them run on.
// A character the font has no glyph for draws nothing, so each box warns of it, once a character.
#include <cstdint>
#include <set>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Modules/TextValueTypes.h"

class CCFont;
class CCTextModifier;

namespace OrvexEngine
{
class Font;
class Mesh;
class MeshRenderer;
class TextGenerator;
} // namespace OrvexEngine

class CCText : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CCText)
public:
    void Awake();
    void OnEnable();
    void OnDisable();
    void OnDestroy();

    // Never null: null is stored as the empty string.
    ScriptString get_Text() const { return mText.IsNull() ? ScriptString::Empty() : mText; }
    void set_Text(const ScriptString& value);
    Ref<CCFont> get_Font() const;
    void set_Font(const Ref<CCFont>& value);
    OrvexEngine::Color get_Color() const { return mColor; }
    void set_Color(const OrvexEngine::Color& value);
    Ref<CCTextModifier> get_Modifier() const;
    void set_Modifier(const Ref<CCTextModifier>& value);
    float get_Width() const { return mWidth; }
    // Below 0 is taken as 0.
    void set_Width(float value);
    OrvexEngine::TextAnchor get_Anchor() const { return mAnchor; }
    void set_Anchor(OrvexEngine::TextAnchor value);
    OrvexEngine::TextAlignment get_Alignment() const { return mAlignment; }
    void set_Alignment(OrvexEngine::TextAlignment value);
    // The number of characters (UTF-16 units) of the text.
    int32_t get_Length() const { return mText.Utf16Length(); }

    // Lays the text out now.
    void UpdateText();

    // The mesh the text is laid out into; its bounds are current after RecalculateBounds.
    Ref<OrvexEngine::Mesh> get_Mesh();
    Ref<OrvexEngine::MeshRenderer> get_Renderer();

    ScriptString mText = ScriptString::Empty();
    Ref<CCFont> mFont;
    OrvexEngine::Color mColor = OrvexEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    Ref<CCTextModifier> mModifier;
    float mWidth = 0.0f;
    OrvexEngine::TextAnchor mAnchor = OrvexEngine::TextAnchor::UpperLeft;
    OrvexEngine::TextAlignment mAlignment = OrvexEngine::TextAlignment::Left;

private:
    void Changed();
    void Layout();
    void FontTextureRebuilt(const Ref<OrvexEngine::Font>& font);
    void Subscribe(bool on);
    void WarnOfMissingGlyphs();

    Ref<OrvexEngine::TextGenerator> mGenerator;
    Ref<OrvexEngine::Mesh> mMesh;
    Ref<OrvexEngine::MeshRenderer> mRenderer;
    bool mDirty = true;
    bool mSubscribed = false;
    std::set<char16_t> mWarnedCharacters;
};
