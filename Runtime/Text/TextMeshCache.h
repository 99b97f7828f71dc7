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
#include "Runtime/Core/Math/Vector3.h"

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
    // The laid-out vertices and the index list of each submesh, as the mesh holds them.
    const std::vector<Vector3f>& GetPositions() const { return m_Positions; }
    const std::vector<ColorRGBA32>& GetColors() const { return m_Colors; }
    const std::vector<Vector2f>& GetUVs() const { return m_UVs; }
    const std::vector<std::vector<uint16_t>>& GetSubMeshIndices() const { return m_SubMeshIndices; }
    int GetLastUsedFrame() const { return m_LastUsedFrame; }

    // Where the generator's origin goes inside rect (generator frame, y down).
    Vector2f GetTextOffset(const Rectf& rect) const;
    Vector2f GetCursorPosition(const Rectf& rect, int index) const;
    int GetCursorIndexAtPosition(const Rectf& rect, const Vector2f& point) const;

private:
    friend class TextMeshCache;
    friend class TextMeshKeyTable;
    void Generate();

    Mesh* m_Mesh = nullptr;
    int m_Font = 0;
    Rectf m_Bounds = Rectf(0, 0, 0, 0);
    TextMeshSettings m_Settings;
    std::vector<uint16_t> m_Text;
    std::vector<Vector2f> m_Cursors;
    std::vector<Vector3f> m_Positions;
    std::vector<ColorRGBA32> m_Colors;
    std::vector<Vector2f> m_UVs;
    std::vector<std::vector<uint16_t>> m_SubMeshIndices;
    int m_LastUsedFrame = 0;
    // The lookup key, and the next entry of the same key in creation order.
    uint64_t m_Key = 0;
    CachedTextMesh* m_NextSameKey = nullptr;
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

// Fills a mesh with text vertices (position, colour, first texture coordinate), one submesh
// per index list, and bounds from a rectangle of the generator frame.
void FillTextMesh(Mesh& mesh, const std::vector<Vector3f>& positions, const std::vector<ColorRGBA32>& colors,
                  const std::vector<Vector2f>& uvs, const std::vector<std::vector<uint16_t>>& subMeshes,
                  const Rectf& bounds);
