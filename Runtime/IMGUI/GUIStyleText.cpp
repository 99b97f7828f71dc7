#include "Runtime/IMGUI/GUIStyleText.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/GraphicsHelper.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUITextMeshes.h"
#include "Runtime/IMGUI/UTF16String.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshCache.h"

namespace
{
TextRenderingPrivate::Font* FontOf(Object* object)
{
    if (object == nullptr || !object->IsDerivedFrom(ClassID(Font)))
        return nullptr;
    return static_cast<TextRenderingPrivate::Font*>(object);
}

CachedTextMesh* MeshFor(const GUITextSettings& s)
{
    TextMeshSettings settings;
    settings.anchor = s.anchor;
    settings.alignment = 3;
    settings.wrapWidth = s.wordWrapWidth > 0 ? s.wordWrapWidth : 0.0f;
    settings.tabSize = 16;
    settings.lineSpacing = 1;
    settings.richText = s.richText;
    settings.pixelCorrect = true;
    settings.color = s.color;
    settings.fontSize = s.fontSize;
    settings.fontStyle = s.fontStyle;
    return TextMeshCache::Get(s.text->text, s.text->length, FontOf(s.font), settings);
}

class CachedGUITextMeshes final : public GUITextMeshes
{
public:
    bool GetTextSize(const GUITextSettings& settings, Vector2f& size) override
    {
        if (FontOf(settings.font) == nullptr)
            return false;
        const Rectf& bounds = MeshFor(settings)->GetBounds();
        size = Vector2f(bounds.width, bounds.height);
        return true;
    }

    void DrawText(const GUITextSettings& settings, const Rectf& textRect) override
    {
        TextRenderingPrivate::Font* font = FontOf(settings.font);
        Material* material = GetGUITextClipMaterial();
        if (font == nullptr || material == nullptr || !HasActiveGraphicsDevice())
            return;
        CachedTextMesh* cached = MeshFor(settings);
        Mesh* mesh = cached->GetMesh();
        if (mesh == nullptr)
            return;
        static const int32_t colorName = PropertyNameToIndex("_Color");
        static const int32_t mainTexName = PropertyNameToIndex("_MainTex");
        material->SetColor(colorName, ColorRGBAf(1, 1, 1, 1));
        material->SetTexture(mainTexName, font->GetTexture());
        GfxDevice& device = *ActiveGraphicsDevice();
        const Matrix4x4f world = device.GetWorldMatrix();
        const Matrix4x4f view = device.GetViewMatrix();
        const Vector2f offset = cached->GetTextOffset(textRect);
        Matrix4x4f translation;
        translation.SetTranslate(Vector3f(offset.x, offset.y, 0));
        device.SetViewMatrix(translation);
        device.SetWorldMatrix(Matrix4x4f::identity);
        const int passes = material->GetPassCount();
        for (int pass = 0; pass < passes; ++pass)
            if (const ChannelAssigns* channels = material->SetPass(pass, GetGlobalShaderState()))
                DrawMeshRaw(*channels, *mesh, 0, nullptr, nullptr);
        device.SetWorldMatrix(world);
        device.SetViewMatrix(view);
    }

    Vector2f GetCursorPosition(const GUITextSettings& settings, const Rectf& rect, int index) override
    {
        if (FontOf(settings.font) == nullptr)
            return Vector2f(0, 0);
        return MeshFor(settings)->GetCursorPosition(rect, index);
    }

    float GetLineHeight(Object* object, int fontSize) override
    {
        TextRenderingPrivate::Font* font = FontOf(object);
        if (font == nullptr)
            return 0;
        const float spacing = font->GetLineSpacing();
        if (fontSize != 0 && font->GetFontSize() != 0)
            return spacing * float(fontSize) / float(font->GetFontSize());
        return spacing;
    }

    Object* GetBuiltinFont() override
    {
        Object* font = TextRenderingPrivate::GetBuiltinFont();
        if (font == nullptr)
            DebugLogMessage("Couldn't load default font or font material!", 0, "", 0, kLogModeLog);
        return font;
    }
};
} // namespace

GUITextMeshes& GetCachedGUITextMeshes()
{
    static CachedGUITextMeshes meshes;
    return meshes;
}
