#pragma once
// Script-side text layout: a string and a settings record in, vertices, characters and lines
// out. The last result is kept and reused while string and settings compare equal.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptList.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Modules/TextValueTypes.h"

// The native half: the arrays and values of the last layout.
class TextGeneratorData;

namespace OrvexEngine
{
class Font;

struct TextGenerationSettings
{
    Ref<Font> font;
    Color color;
    int32_t fontSize = 0;
    float lineSpacing = 0.0f;
    bool richText = false;
    float scaleFactor = 0.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    bool resizeTextForBestFit = false;
    int32_t resizeTextMinSize = 0;
    int32_t resizeTextMaxSize = 0;
    bool updateBounds = false;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    Vector2 generationExtents;
    Vector2 pivot;
    bool generateOutOfBounds = false;

    // generateOutOfBounds takes no part.
    bool Equals(const TextGenerationSettings& other) const;

private:
    static bool CompareColors(const Color& left, const Color& right);
    static bool CompareVector2(const Vector2& left, const Vector2& right);
};

class TextGenerator final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(TextGenerator)
public:
    TextGenerator();
    explicit TextGenerator(int32_t initialCapacity);
    TextGenerator(const TextGenerator&) = delete;
    TextGenerator& operator=(const TextGenerator&) = delete;
    ~TextGenerator() override;

    void Dispose();
    bool Populate(const ScriptString& str, const TextGenerationSettings& settings);
    void Invalidate() { m_HasGenerated = false; }
    float GetPreferredWidth(const ScriptString& str, const TextGenerationSettings& settings);
    float GetPreferredHeight(const ScriptString& str, const TextGenerationSettings& settings);

    Rect get_rectExtents() const;
    int32_t get_vertexCount() const;
    int32_t get_characterCount() const;
    int32_t get_lineCount() const;
    int32_t get_fontSizeUsedForBestFit() const;
    int32_t get_characterCountVisible() const;

    ScriptList<UIVertex> get_verts();
    ScriptList<UICharInfo> get_characters();
    ScriptList<UILineInfo> get_lines();
    // A null list raises ArgumentException "The results list cannot be null".
    void GetVertices(const ScriptList<UIVertex>& vertices);
    void GetCharacters(const ScriptList<UICharInfo>& characters);
    void GetLines(const ScriptList<UILineInfo>& lines);
    ScriptArray<UIVertex> GetVerticesArray() const;
    ScriptArray<UICharInfo> GetCharactersArray() const;
    ScriptArray<UILineInfo> GetLinesArray() const;

    bool Populate_Internal(const ScriptString& str, const Ref<Font>& font, const Color& color, int32_t fontSize,
                           float scaleFactor, float lineSpacing, FontStyle style, bool richText,
                           bool resizeTextForBestFit, int32_t resizeTextMinSize, int32_t resizeTextMaxSize,
                           VerticalWrapMode verticalOverFlow, HorizontalWrapMode horizontalOverflow, bool updateBounds,
                           TextAnchor anchor, const Vector2& extents, const Vector2& pivot, bool generateOutOfBounds);
    bool Populate_Internal_cpp(const ScriptString& str, const Ref<Font>& font, const Color& color, int32_t fontSize,
                               float scaleFactor, float lineSpacing, FontStyle style, bool richText,
                               bool resizeTextForBestFit, int32_t resizeTextMinSize, int32_t resizeTextMaxSize,
                               int32_t verticalOverFlow, int32_t horizontalOverflow, bool updateBounds,
                               TextAnchor anchor, float extentsX, float extentsY, float pivotX, float pivotY,
                               bool generateOutOfBounds);

    ::TextGeneratorData* m_Ptr = nullptr;

private:
    void Init();
    void Dispose_cpp();
    bool PopulateAlways(const ScriptString& str, const TextGenerationSettings& settings);
    TextGenerationSettings ValidatedSettings(TextGenerationSettings settings) const;

    ScriptString m_LastString;
    TextGenerationSettings m_LastSettings;
    bool m_HasGenerated = false;
    bool m_LastValid = false;
    ScriptList<UIVertex> m_Verts;
    ScriptList<UICharInfo> m_Characters;
    ScriptList<UILineInfo> m_Lines;
    bool m_CachedVerts = false;
    bool m_CachedCharacters = false;
    bool m_CachedLines = false;
};
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::TextGenerationSettings)
