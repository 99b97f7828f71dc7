#pragma once
// One laid-out, ready-to-draw mesh per distinct text and settings, so a string is laid out
// only when something about it changes; entries not asked for during five frames go away.
// Also answers the cursor queries of text fields.
#include <cstdint>
#include <vector>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"

class Mesh;
namespace TextRenderingPrivate
{
class Font;
}

struct TextMeshSettings
{
    int anchor = 0; // TextAnchor 0-8; 9 matches any anchor and alignment
    int alignment = 0; // 3: follows the anchor's column
    float wrapWidth = 0.0f;
    float tabSize = 4.0f;
    float lineSpacing = 1.0f;
    bool richText = false;
    bool pixelCorrect = false;
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    int fontSize = 0;
    int fontStyle = 0;
};

class CachedTextMesh
{
public:
    ~CachedTextMesh();

    Mesh* GetMesh() const { return m_Mesh; }
    int GetFontID() const { return m_Font; }
    TextRenderingPrivate::Font* GetFont() const;
    const Rectf& GetBounds() const { return m_Bounds; }
    const TextMeshSettings& GetSettings() const { return m_Settings; }
    const std::vector<uint16_t>& GetText() const { return m_Text; }
    const std::vector<Vector2f>& GetCursorPositions() const { return m_Cursors; }
    int GetLastUsedFrame() const { return m_LastUsedFrame; }

    // Where the generator's origin goes inside rect (generator frame, y down).
    Vector2f GetTextOffset(const Rectf& rect) const;
    Vector2f GetCursorPosition(const Rectf& rect, int index) const;
    int GetCursorIndexAtPosition(const Rectf& rect, const Vector2f& point) const;

private:
    friend class TextMeshCache;
    void Generate();

    Mesh* m_Mesh = nullptr;
    int m_Font = 0;
    Rectf m_Bounds = Rectf(0, 0, 0, 0);
    TextMeshSettings m_Settings;
    std::vector<uint16_t> m_Text;
    std::vector<Vector2f> m_Cursors;
    int m_LastUsedFrame = 0;
};

class TextMeshCache
{
public:
    // Never null. A null font means the built-in "Arial.ttf".
    static CachedTextMesh* Get(const uint16_t* text, int length, TextRenderingPrivate::Font* font,
                               const TextMeshSettings& settings);
    // Destroys the entries not asked for in the last five frames.
    static void GarbageCollect();
    static void Flush();
    static size_t GetEntryCount();
};
