#include "Tools/PlayerDataBuilder/BuiltinSkinWriter.h"
#include <vector>
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "Tools/PlayerDataBuilder/ScriptComponentTypes.h"
#include "Tools/PlayerDataBuilder/ScriptedObjectAuthoring.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "Tools/SerializedFileWriter/WriteReferenceMapping.h"
#include "Tools/TextureAssetWriter/TextureAssetWriter.h"

using OrvexEngine::GUISkin;

// A dark skin: panels grey, controls lighter, the "on" and active states blue.
const BuiltinSkinTexture kBuiltinSkinTextures[kBuiltinSkinTextureCount] = {
    {"box.png", 64, 64, 64, 204},
    {"button active.png", 40, 96, 160, 255},
    {"button hover.png", 112, 112, 112, 255},
    {"button on hover.png", 72, 136, 200, 255},
    {"button on.png", 56, 120, 184, 255},
    {"button.png", 88, 88, 88, 255},
    {"horizontal scrollbar thumb.png", 120, 120, 120, 255},
    {"horizontal scrollbar.png", 48, 48, 48, 255},
    {"horizontalslider.png", 48, 48, 48, 255},
    {"slider thumb active.png", 40, 96, 160, 255},
    {"slider thumb.png", 136, 136, 136, 255},
    {"slidert humb hover.png", 160, 160, 160, 255},
    {"toggle active.png", 40, 96, 160, 255},
    {"toggle hover.png", 112, 112, 112, 255},
    {"toggle on hover.png", 72, 136, 200, 255},
    {"toggle on.png", 56, 120, 184, 255},
    {"toggle on active.png", 40, 96, 160, 255},
    {"toggle.png", 88, 88, 88, 255},
    {"vertical scrollbar thumb.png", 120, 120, 120, 255},
    {"vertical scrollbar.png", 48, 48, 48, 255},
    {"verticalslider.png", 48, 48, 48, 255},
    {"window on.png", 72, 72, 72, 240},
    {"window.png", 56, 56, 56, 240},
    {"textfield.png", 32, 32, 32, 255},
    {"textfield on.png", 24, 24, 40, 255},
    {"textfield hover.png", 40, 40, 40, 255},
};

namespace
{
// Texture indexes into kBuiltinSkinTextures; -1 none.
enum Tex
{
    kNone = -1,
    kBox,
    kButtonActive,
    kButtonHover,
    kButtonOnHover,
    kButtonOn,
    kButton,
    kHScrollbarThumb,
    kHScrollbar,
    kHSlider,
    kSliderThumbActive,
    kSliderThumb,
    kSliderThumbHover,
    kToggleActive,
    kToggleHover,
    kToggleOnHover,
    kToggleOn,
    kToggleOnActive,
    kToggle,
    kVScrollbarThumb,
    kVScrollbar,
    kVSlider,
    kWindowOn,
    kWindow,
    kTextField,
    kTextFieldOn,
    kTextFieldHover,
};

struct Offsets
{
    int left, right, top, bottom;
};

struct StyleRecipe
{
    GUISkin::StyleSlot slot;
    // Normal, hover, active, focused, on normal, on hover, on active, on focused.
    int backgrounds[GUIStyle::kStateCount];
    Offsets border, margin, padding, overflow;
    int alignment;
    bool wordWrap;
    int textClipping;
    float contentOffsetY;
    float fixedWidth, fixedHeight;
    bool stretchWidth, stretchHeight;
};

constexpr Offsets kNoOffsets{0, 0, 0, 0};
constexpr Offsets kFour{4, 4, 4, 4};
// Text anchors.
constexpr int kUpperLeft = 0;
constexpr int kUpperCenter = 1;
constexpr int kMiddleLeft = 3;
constexpr int kMiddleCenter = 4;
// Text clipping: overflow or clip.
constexpr int kClip = 1;

const StyleRecipe kStyles[] = {
    {GUISkin::kBox, {kBox, kNone, kNone, kNone, kNone, kNone, kNone, kNone}, {6, 6, 6, 6}, kFour, kFour, kNoOffsets,
     kUpperCenter, false, 0, 0, 0, 0, true, false},
    {GUISkin::kButton,
     {kButton, kButtonHover, kButtonActive, kNone, kButtonOn, kButtonOnHover, kButtonActive, kNone},
     {6, 6, 6, 4}, kFour, {6, 6, 3, 3}, kNoOffsets, kMiddleCenter, false, 0, 0, 0, 0, true, false},
    {GUISkin::kToggle,
     {kToggle, kToggleHover, kToggleActive, kNone, kToggleOn, kToggleOnHover, kToggleOnActive, kNone},
     {14, 0, 14, 0}, kFour, {15, 0, 3, 0}, {-1, 0, -4, 0}, kUpperLeft, false, 0, 0, 0, 0, true, false},
    {GUISkin::kLabel, {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}, kNoOffsets, kFour, {3, 3, 3, 3},
     kNoOffsets, kUpperLeft, true, 0, 0, 0, 0, true, false},
    {GUISkin::kWindow, {kWindow, kNone, kNone, kNone, kWindowOn, kNone, kNone, kNone}, {8, 8, 18, 8}, kNoOffsets,
     {8, 8, 18, 8}, kNoOffsets, kUpperCenter, false, 0, -18, 0, 0, true, false},
    {GUISkin::kTextField,
     {kTextField, kTextFieldHover, kNone, kTextFieldOn, kTextFieldOn, kNone, kNone, kNone}, {3, 3, 3, 3}, kFour,
     {3, 3, 3, 3}, kNoOffsets, kUpperLeft, false, kClip, 0, 0, 0, true, false},
    {GUISkin::kTextArea,
     {kTextField, kTextFieldHover, kNone, kTextFieldOn, kTextFieldOn, kNone, kNone, kNone}, {3, 3, 3, 3}, kFour,
     {3, 3, 3, 3}, kNoOffsets, kUpperLeft, true, kClip, 0, 0, 0, true, false},
    {GUISkin::kHorizontalSlider, {kHSlider, kNone, kNone, kNone, kNone, kNone, kNone, kNone}, {3, 3, 0, 0}, kFour,
     {-1, -1, 0, 0}, kNoOffsets, kUpperLeft, false, 0, 0, 0, 12, true, false},
    {GUISkin::kHorizontalSliderThumb,
     {kSliderThumb, kSliderThumbHover, kSliderThumbActive, kNone, kNone, kNone, kNone, kNone}, {4, 4, 0, 0},
     kNoOffsets, {7, 7, 0, 0}, kNoOffsets, kUpperLeft, false, 0, 0, 0, 12, false, false},
    {GUISkin::kVerticalSlider, {kVSlider, kNone, kNone, kNone, kNone, kNone, kNone, kNone}, {0, 0, 3, 3}, kFour,
     {0, 0, -1, -1}, kNoOffsets, kUpperLeft, false, 0, 0, 12, 0, false, true},
    {GUISkin::kVerticalSliderThumb,
     {kSliderThumb, kSliderThumbHover, kSliderThumbActive, kNone, kNone, kNone, kNone, kNone}, {0, 0, 4, 4},
     kNoOffsets, {0, 0, 7, 7}, kNoOffsets, kUpperLeft, false, 0, 0, 12, 0, false, false},
    {GUISkin::kHorizontalScrollbar, {kHScrollbar, kNone, kNone, kNone, kNone, kNone, kNone, kNone}, {9, 9, 0, 0},
     {4, 4, 1, 4}, kNoOffsets, kNoOffsets, kUpperLeft, false, 0, 0, 0, 15, true, false},
    {GUISkin::kHorizontalScrollbarThumb,
     {kHScrollbarThumb, kNone, kNone, kNone, kNone, kNone, kNone, kNone}, {6, 6, 6, 6}, kNoOffsets, {6, 6, 0, 0},
     kNoOffsets, kUpperLeft, false, 0, 0, 0, 13, true, false},
    {GUISkin::kHorizontalScrollbarLeftButton, {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}, kNoOffsets,
     kNoOffsets, kNoOffsets, kNoOffsets, kMiddleLeft, false, 0, 0, 0, 0, true, false},
    {GUISkin::kHorizontalScrollbarRightButton, {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}, kNoOffsets,
     kNoOffsets, kNoOffsets, kNoOffsets, kMiddleLeft, false, 0, 0, 0, 0, true, false},
    {GUISkin::kVerticalScrollbar, {kVScrollbar, kNone, kNone, kNone, kNone, kNone, kNone, kNone}, {0, 0, 9, 9},
     {1, 4, 4, 4}, kNoOffsets, kNoOffsets, kUpperLeft, false, 0, 0, 15, 0, false, true},
    {GUISkin::kVerticalScrollbarThumb,
     {kVScrollbarThumb, kNone, kNone, kNone, kNone, kNone, kNone, kNone}, {6, 6, 6, 6}, kNoOffsets, {0, 0, 6, 6},
     kNoOffsets, kUpperLeft, false, 0, 0, 15, 0, false, true},
    {GUISkin::kVerticalScrollbarUpButton, {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}, kNoOffsets,
     kNoOffsets, kNoOffsets, kNoOffsets, kUpperLeft, false, 0, 0, 0, 0, true, false},
    {GUISkin::kVerticalScrollbarDownButton, {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}, kNoOffsets,
     kNoOffsets, kNoOffsets, kNoOffsets, kUpperLeft, false, 0, 0, 0, 0, true, false},
    {GUISkin::kScrollView, {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}, kNoOffsets, kNoOffsets,
     kNoOffsets, kNoOffsets, kUpperLeft, false, 0, 0, 0, 0, true, true},
};
static_assert(sizeof(kStyles) / sizeof(kStyles[0]) == GUISkin::kStyleSlotCount, "one recipe per style slot");

// Light text on the dark controls; white where the pointer is.
const ColorRGBAf kText{0.85f, 0.85f, 0.85f, 1.0f};
const ColorRGBAf kHighlightedText{1.0f, 1.0f, 1.0f, 1.0f};

::RectOffset ToRectOffset(const Offsets& o)
{
    return ::RectOffset(o.left, o.right, o.top, o.bottom);
}

void Fill(::GUIStyle& style, const StyleRecipe& recipe, const std::vector<Texture2D*>& textures)
{
    style.m_Name = GUISkin::kStyleNames[recipe.slot];
    for (int i = 0; i < GUIStyle::kStateCount; ++i)
    {
        const int texture = recipe.backgrounds[i];
        style.m_States[i].background = PPtr<Texture2D>(texture == kNone ? nullptr : textures[size_t(texture)]);
        const bool highlighted = i == GUIStyle::kHover || i == GUIStyle::kOnHover || i == GUIStyle::kActive ||
                                 i == GUIStyle::kOnActive;
        style.m_States[i].textColor = highlighted ? kHighlightedText : kText;
    }
    style.m_Border = ToRectOffset(recipe.border);
    style.m_Margin = ToRectOffset(recipe.margin);
    style.m_Padding = ToRectOffset(recipe.padding);
    style.m_Overflow = ToRectOffset(recipe.overflow);
    style.m_Alignment = recipe.alignment;
    style.m_WordWrap = recipe.wordWrap;
    style.m_TextClipping = recipe.textClipping;
    style.m_ContentOffset = Vector2f(0, recipe.contentOffsetY);
    style.m_FixedWidth = recipe.fixedWidth;
    style.m_FixedHeight = recipe.fixedHeight;
    style.m_StretchWidth = recipe.stretchWidth;
    style.m_StretchHeight = recipe.stretchHeight;
}

std::string TextureName(const char* fileName)
{
    std::string name(fileName);
    return name.substr(0, name.size() - 4);
}

class MadeObjects
{
public:
    ~MadeObjects()
    {
        // The skin first: its styles point at the textures.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
    }
    void Add(Object* object) { m_Objects.push_back(object); }

private:
    std::vector<Object*> m_Objects;
};
} // namespace

bool AddBuiltinSkin(SerializedFileWriter& writer, WriteReferenceMapping& mapping, uint32_t flags, std::string& error)
{
    // A builder without the script host's classes writes no skin and succeeds.
    if (Object::ClassIDToRTTI(ClassID(MonoScript)) == nullptr || Object::ClassIDToRTTI(ClassID(MonoBehaviour)) == nullptr ||
        Object::ClassIDToRTTI(ClassID(MonoManager)) == nullptr)
        return true;
    // Declared first so that it outlives every object the skin's write pass reaches.
    BuilderScriptHost host;
    MadeObjects made;
    std::vector<Texture2D*> textures;
    std::vector<uint8_t> pixels(size_t(kBuiltinSkinTextureSide) * kBuiltinSkinTextureSide * 4);
    for (int i = 0; i < kBuiltinSkinTextureCount; ++i)
    {
        const BuiltinSkinTexture& source = kBuiltinSkinTextures[i];
        for (size_t p = 0; p < pixels.size(); p += 4)
        {
            pixels[p] = source.r;
            pixels[p + 1] = source.g;
            pixels[p + 2] = source.b;
            pixels[p + 3] = source.a;
        }
        Texture2D* texture = CreateTexture2DAsset(TextureName(source.fileName).c_str(), kBuiltinSkinTextureSide,
                                                  kBuiltinSkinTextureSide, kTexFormatRGBA32, pixels.data(), false);
        if (texture == nullptr)
        {
            error = std::string("the skin texture GameSkin/") + source.fileName + " cannot be made";
            return false;
        }
        made.Add(texture);
        textures.push_back(texture);
        mapping.Map(*texture, 0, kBuiltinSkinFirstTextureIdentifier + i);
    }

    Object* producedScript = Object::Produce(ClassID(MonoScript), 0, kMemBaseObject, ObjectCreationMode::Default);
    if (producedScript == nullptr)
    {
        error = "the class MonoScript cannot be produced";
        return false;
    }
    made.Add(producedScript);
    MonoScript& script = static_cast<MonoScript&>(*producedScript);
    script.Reset();
    script.Init("", "GUISkin", "OrvexEngine", "OrvexEngine.dll", false);
    script.SetName("GUISkin");
    script.RebuildFromNames();
    mapping.Map(script, 0, kBuiltinSkinScriptIdentifier);

    Object* producedSkin = Object::Produce(ClassID(MonoBehaviour), 0, kMemBaseObject, ObjectCreationMode::Default);
    if (producedSkin == nullptr)
    {
        error = "the class MonoBehaviour cannot be produced";
        return false;
    }
    made.Add(producedSkin);
    MonoBehaviour& component = static_cast<MonoBehaviour&>(*producedSkin);
    component.Reset();
    component.SetScript(script.GetInstanceID());
    component.SetName("GameSkin");
    auto* skin = reinterpret_cast<ScriptingObject*>(component.GetInstance());
    if (skin == nullptr || !skin->GetScriptingClass()->IsSubclassOf(GUISkin::StaticClass()))
    {
        error = "the script class OrvexEngine.GUISkin is not found";
        return false;
    }
    for (const StyleRecipe& recipe : kStyles)
    {
        Ref<OrvexEngine::GUIStyle> style = NewScriptObject<OrvexEngine::GUIStyle>();
        Fill(*style->m_Ptr, recipe, textures);
        static_cast<GUISkin*>(skin)->SetSlot(recipe.slot, style);
    }
    mapping.Map(component, 0, kBuiltinSkinIdentifier);

    for (int i = 0; i < kBuiltinSkinTextureCount; ++i)
        if (!writer.AddObject(kBuiltinSkinFirstTextureIdentifier + i, *textures[size_t(i)], flags))
        {
            error = std::string("could not write the skin texture GameSkin/") + kBuiltinSkinTextures[i].fileName;
            return false;
        }
    if (!writer.AddObject(kBuiltinSkinScriptIdentifier, script, flags))
    {
        error = "could not write the script GUISkin";
        return false;
    }
    ScriptComponentTypes types;
    if (!writer.AddObject(kBuiltinSkinIdentifier, component, flags, types.TypeIDOf(component)))
    {
        error = "could not write the skin GameSkin/GameSkin.guiskin";
        return false;
    }
    return true;
}
