#pragma once
// Screen-space text drawn by a camera's GUI layer: placed by its transform's x and y in
// viewport units (plus a pixel offset when pixel correct), laid out through the text mesh
// cache on every draw.
#include <string>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/IMGUI/GUIElement.h"

class Material;
class CachedTextMesh;

namespace TextRenderingPrivate
{
class Font;

class GUIText : public GUIElement
{
    REGISTER_DERIVED_CLASS(GUIText, GUIElement)
public:
    explicit GUIText(MemoryLabel label);
    ~GUIText() override;

    void Reset() override;
    void RenderGUIElement(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    // The font and material to draw with (missing ones from the default font); false, with
    // both null, when the default font or its material cannot be had.
    bool GetFontAndMaterial(Font*& font, Material*& material);
    Material* GetMaterial();
    void SetMaterial(Material* material);

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text) { m_Text = text; }
    Vector2f GetPixelOffset() const { return m_PixelOffset; }
    void SetPixelOffset(const Vector2f& offset) { m_PixelOffset = offset; }
    int GetAlignment() const { return m_Alignment; }
    void SetAlignment(int alignment) { m_Alignment = int16_t(alignment); }
    int GetAnchor() const { return m_Anchor; }
    void SetAnchor(int anchor) { m_Anchor = int16_t(anchor); }
    ColorRGBA32 GetColor() const { return m_Color; }
    void SetColor(const ColorRGBA32& color) { m_Color = color; }
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float value) { m_LineSpacing = value; }
    float GetTabSize() const { return m_TabSize; }
    void SetTabSize(float value) { m_TabSize = value; }
    PPtr<Font> GetFontPPtr() const { return m_Font; }
    void SetFont(Font* font);
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size; }
    int GetFontStyle() const { return m_FontStyle; }
    void SetFontStyle(int style) { m_FontStyle = style; }
    bool GetPixelCorrect() const { return m_PixelCorrect; }
    void SetPixelCorrect(bool value) { m_PixelCorrect = value; }
    bool GetRichText() const { return m_RichText; }
    void SetRichText(bool value) { m_RichText = value; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    CachedTextMesh* GetCacheEntry(Font& font);
    Vector2f GetOffset(const CachedTextMesh& entry, bool withAlignment) const;

    std::string m_Text;
    int16_t m_Anchor = 0;
    int16_t m_Alignment = 0;
    Vector2f m_PixelOffset;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    PPtr<Font> m_Font;
    PPtr<Material> m_Material;
    int m_FontSize = 0;
    int m_FontStyle = 0;
    ColorRGBA32 m_Color = ColorRGBA32(255, 255, 255, 255);
    bool m_PixelCorrect = true;
    bool m_RichText = true;
};
} // namespace TextRenderingPrivate
