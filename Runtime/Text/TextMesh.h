#pragma once
// Text that lives in the scene as a mesh: it owns a mesh kept in step with its settings and
// hands it (and the font's material when the renderer has none) to the mesh renderer of its
// game object.
#include <string>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/Core/Math/Color.h"

class Mesh;

namespace TextRenderingPrivate
{
class Font;

class TextMesh : public Orvex::Component
{
    REGISTER_DERIVED_CLASS(TextMesh, Orvex::Component)
public:
    explicit TextMesh(MemoryLabel label);
    ~TextMesh() override;

    static void InitializeClass();

    void CleanupBeforeDelete() override;
    void AfterLoad(AfterLoadMode mode) override;
    void Reset() override;

    // m_Font when it resolves, else the default font.
    Font* GetFont() const;
    Mesh* GetMesh();
    void ApplyToMesh();
    void ApplyToMeshRenderer();
    // How many times ApplyToMesh rebuilt the mesh.
    int GetRebuildCount() const { return m_RebuildCount; }

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text);
    void SetFont(Font* font);
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size);
    int GetFontStyle() const { return m_FontStyle; }
    void SetFontStyle(int style);
    int GetAlignment() const { return m_Alignment; }
    void SetAlignment(int alignment);
    int GetAnchor() const { return m_Anchor; }
    void SetAnchor(int anchor);
    ColorRGBA32 GetColor() const { return m_Color; }
    void SetColor(const ColorRGBA32& color);
    float GetOffsetZ() const { return m_OffsetZ; }
    void SetOffsetZ(float value) { m_OffsetZ = value; }
    float GetCharacterSize() const { return m_CharacterSize; }
    void SetCharacterSize(float value) { m_CharacterSize = value; }
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float value) { m_LineSpacing = value; }
    float GetTabSize() const { return m_TabSize; }
    void SetTabSize(float value) { m_TabSize = value; }
    bool GetRichText() const { return m_RichText; }
    void SetRichText(bool value) { m_RichText = value; }
    PPtr<Font> GetFontPPtr() const { return m_Font; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    std::string m_Text;
    float m_OffsetZ = 0.0f;
    float m_CharacterSize = 1.0f;
    float m_LineSpacing = 1.0f;
    int16_t m_Anchor = 0;
    int16_t m_Alignment = 0;
    float m_TabSize = 4.0f;
    int m_FontSize = 0;
    int m_FontStyle = 0;
    bool m_RichText = true;
    PPtr<Font> m_Font;
    ColorRGBA32 m_Color = ColorRGBA32(255, 255, 255, 255);
    Mesh* m_Mesh = nullptr;
    int m_RebuildCount = 0;
};

// Re-applies every live text mesh (after a font texture rebuild).
void ApplyAllTextMeshes();
} // namespace TextRenderingPrivate
