#include "ScriptAPI/Modules/TextGenerator.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Color32.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Modules/Font.h"

#define ORVEX_TEXT_GENERATOR_CALL(name) "OrvexEngine.TextGenerator::" name

namespace OrvexEngine
{
namespace
{
InternalCallBinding<void(ScriptingObject*)> gInit(ORVEX_TEXT_GENERATOR_CALL("Init()"));
InternalCallBinding<void(ScriptingObject*)> gDispose(ORVEX_TEXT_GENERATOR_CALL("Dispose_cpp()"));
InternalCallBinding<bool(ScriptingObject*, const ScriptString&, ScriptingObject*, const Color&, int32_t, float, float,
                         int32_t, bool, bool, int32_t, int32_t, int32_t, int32_t, bool, int32_t, float, float, float,
                         float, bool)>
    gPopulate(ORVEX_TEXT_GENERATOR_CALL(
        "INTERNAL_CALL_Populate_Internal_cpp(OrvexEngine.TextGenerator,string,OrvexEngine.Font,OrvexEngine.Color&,int,"
        "float,float,OrvexEngine.FontStyle,bool,bool,int,int,int,int,bool,OrvexEngine.TextAnchor,float,float,float,"
        "float,bool)"));
InternalCallBinding<void(const ScriptingObject*, Rect&)> gGetRectExtents(ORVEX_TEXT_GENERATOR_CALL("get_rectExtents()"));
InternalCallBinding<int32_t(const ScriptingObject*)> gGetVertexCount(ORVEX_TEXT_GENERATOR_CALL("get_vertexCount()"));
InternalCallBinding<int32_t(const ScriptingObject*)> gGetCharacterCount(ORVEX_TEXT_GENERATOR_CALL("get_characterCount()"));
InternalCallBinding<int32_t(const ScriptingObject*)> gGetLineCount(ORVEX_TEXT_GENERATOR_CALL("get_lineCount()"));
InternalCallBinding<int32_t(const ScriptingObject*)> gGetFontSizeUsedForBestFit(
    ORVEX_TEXT_GENERATOR_CALL("get_fontSizeUsedForBestFit()"));
InternalCallBinding<void(ScriptingObject*, ScriptingList*)> gGetVerticesInternal(
    ORVEX_TEXT_GENERATOR_CALL("GetVerticesInternal(object)"));
InternalCallBinding<void(ScriptingObject*, ScriptingList*)> gGetCharactersInternal(
    ORVEX_TEXT_GENERATOR_CALL("GetCharactersInternal(object)"));
InternalCallBinding<void(ScriptingObject*, ScriptingList*)> gGetLinesInternal(
    ORVEX_TEXT_GENERATOR_CALL("GetLinesInternal(object)"));
InternalCallBinding<Ref<ScriptingObject>(const ScriptingObject*)> gGetVerticesArray(
    ORVEX_TEXT_GENERATOR_CALL("GetVerticesArray()"));
InternalCallBinding<Ref<ScriptingObject>(const ScriptingObject*)> gGetCharactersArray(
    ORVEX_TEXT_GENERATOR_CALL("GetCharactersArray()"));
InternalCallBinding<Ref<ScriptingObject>(const ScriptingObject*)> gGetLinesArray(ORVEX_TEXT_GENERATOR_CALL("GetLinesArray()"));
} // namespace

bool TextGenerationSettings::CompareColors(const Color& left, const Color& right)
{
    const Color32 a(left);
    const Color32 b(right);
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool TextGenerationSettings::CompareVector2(const Vector2& left, const Vector2& right)
{
    return Mathf::Approximately(left.x, right.x) && Mathf::Approximately(left.y, right.y);
}

bool TextGenerationSettings::Equals(const TextGenerationSettings& other) const
{
    return CompareColors(color, other.color) && fontSize == other.fontSize &&
           Mathf::Approximately(scaleFactor, other.scaleFactor) && resizeTextMinSize == other.resizeTextMinSize &&
           resizeTextMaxSize == other.resizeTextMaxSize && Mathf::Approximately(lineSpacing, other.lineSpacing) &&
           fontStyle == other.fontStyle && richText == other.richText && textAnchor == other.textAnchor &&
           resizeTextForBestFit == other.resizeTextForBestFit && updateBounds == other.updateBounds &&
           horizontalOverflow == other.horizontalOverflow && verticalOverflow == other.verticalOverflow &&
           CompareVector2(generationExtents, other.generationExtents) && CompareVector2(pivot, other.pivot) &&
           Object::op_Equality(RefAs<Object>(font), RefAs<Object>(other.font));
}

TextGenerator::TextGenerator() : TextGenerator(50) {}

// Four vertices and one character record for each expected character, and one more.
TextGenerator::TextGenerator(int32_t initialCapacity)
    : m_Verts(ScriptList<UIVertex>::New((initialCapacity + 1) * 4)),
      m_Characters(ScriptList<UICharInfo>::New(initialCapacity + 1)), m_Lines(ScriptList<UILineInfo>::New(20))
{
    Init();
}

TextGenerator::~TextGenerator()
{
    Dispose();
}

void TextGenerator::Init()
{
    gInit(this);
}

void TextGenerator::Dispose()
{
    Dispose_cpp();
}

void TextGenerator::Dispose_cpp()
{
    gDispose(this);
}

bool TextGenerator::Populate(const ScriptString& str, const TextGenerationSettings& settings)
{
    if (m_HasGenerated && str == m_LastString && settings.Equals(m_LastSettings))
        return m_LastValid;
    return PopulateAlways(str, settings);
}

bool TextGenerator::PopulateAlways(const ScriptString& str, const TextGenerationSettings& settings)
{
    m_LastString = str;
    m_HasGenerated = true;
    m_CachedVerts = false;
    m_CachedCharacters = false;
    m_CachedLines = false;
    m_LastSettings = settings;
    const TextGenerationSettings v = ValidatedSettings(settings);
    m_LastValid = Populate_Internal(str, v.font, v.color, v.fontSize, v.scaleFactor, v.lineSpacing, v.fontStyle,
                                    v.richText, v.resizeTextForBestFit, v.resizeTextMinSize, v.resizeTextMaxSize,
                                    v.verticalOverflow, v.horizontalOverflow, v.updateBounds, v.textAnchor,
                                    v.generationExtents, v.pivot, v.generateOutOfBounds);
    return m_LastValid;
}

TextGenerationSettings TextGenerator::ValidatedSettings(TextGenerationSettings settings) const
{
    if (settings.font.Get() != nullptr && Object::op_Implicit(RefAs<Object>(settings.font)) &&
        settings.font->get_dynamic())
        return settings;
    if (settings.fontSize != 0 || settings.fontStyle != FontStyle::Normal)
    {
        Debug::LogWarning(ScriptString("Font size and style overrides are only supported for dynamic fonts."));
        settings.fontSize = 0;
        settings.fontStyle = FontStyle::Normal;
    }
    if (settings.resizeTextForBestFit)
    {
        Debug::LogWarning(ScriptString("BestFit is only suppoerted for dynamic fonts."));
        settings.resizeTextForBestFit = false;
    }
    return settings;
}

float TextGenerator::GetPreferredWidth(const ScriptString& str, const TextGenerationSettings& settings)
{
    TextGenerationSettings copy = settings;
    copy.horizontalOverflow = HorizontalWrapMode::Overflow;
    copy.verticalOverflow = VerticalWrapMode::Overflow;
    copy.updateBounds = true;
    Populate(str, copy);
    return get_rectExtents().m_Width;
}

float TextGenerator::GetPreferredHeight(const ScriptString& str, const TextGenerationSettings& settings)
{
    TextGenerationSettings copy = settings;
    copy.verticalOverflow = VerticalWrapMode::Overflow;
    copy.updateBounds = true;
    Populate(str, copy);
    return get_rectExtents().m_Height;
}

bool TextGenerator::Populate_Internal(const ScriptString& str, const Ref<Font>& font, const Color& color,
                                      int32_t fontSize, float scaleFactor, float lineSpacing, FontStyle style,
                                      bool richText, bool resizeTextForBestFit, int32_t resizeTextMinSize,
                                      int32_t resizeTextMaxSize, VerticalWrapMode verticalOverFlow,
                                      HorizontalWrapMode horizontalOverflow, bool updateBounds, TextAnchor anchor,
                                      const Vector2& extents, const Vector2& pivot, bool generateOutOfBounds)
{
    return Populate_Internal_cpp(str, font, color, fontSize, scaleFactor, lineSpacing, style, richText,
                                 resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize, int32_t(verticalOverFlow),
                                 int32_t(horizontalOverflow), updateBounds, anchor, extents.x, extents.y, pivot.x,
                                 pivot.y, generateOutOfBounds);
}

bool TextGenerator::Populate_Internal_cpp(const ScriptString& str, const Ref<Font>& font, const Color& color,
                                          int32_t fontSize, float scaleFactor, float lineSpacing, FontStyle style,
                                          bool richText, bool resizeTextForBestFit, int32_t resizeTextMinSize,
                                          int32_t resizeTextMaxSize, int32_t verticalOverFlow,
                                          int32_t horizontalOverflow, bool updateBounds, TextAnchor anchor,
                                          float extentsX, float extentsY, float pivotX, float pivotY,
                                          bool generateOutOfBounds)
{
    return gPopulate(this, str, font.Get(), color, fontSize, scaleFactor, lineSpacing, int32_t(style), richText,
                     resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize, verticalOverFlow, horizontalOverflow,
                     updateBounds, int32_t(anchor), extentsX, extentsY, pivotX, pivotY, generateOutOfBounds);
}

Rect TextGenerator::get_rectExtents() const
{
    Rect extents;
    gGetRectExtents(this, extents);
    return extents;
}

int32_t TextGenerator::get_vertexCount() const { return gGetVertexCount(this); }
int32_t TextGenerator::get_characterCount() const { return gGetCharacterCount(this); }
int32_t TextGenerator::get_lineCount() const { return gGetLineCount(this); }
int32_t TextGenerator::get_fontSizeUsedForBestFit() const { return gGetFontSizeUsedForBestFit(this); }

int32_t TextGenerator::get_characterCountVisible() const
{
    if (m_LastString.IsNull() || m_LastString.Utf16Length() == 0)
        return 0;
    return Mathf::Min(m_LastString.Utf16Length(), Mathf::Max(0, (get_vertexCount() - 4) / 4));
}

ScriptList<UIVertex> TextGenerator::get_verts()
{
    if (!m_CachedVerts)
    {
        GetVertices(m_Verts);
        m_CachedVerts = true;
    }
    return m_Verts;
}

ScriptList<UICharInfo> TextGenerator::get_characters()
{
    if (!m_CachedCharacters)
    {
        GetCharacters(m_Characters);
        m_CachedCharacters = true;
    }
    return m_Characters;
}

ScriptList<UILineInfo> TextGenerator::get_lines()
{
    if (!m_CachedLines)
    {
        GetLines(m_Lines);
        m_CachedLines = true;
    }
    return m_Lines;
}

void TextGenerator::GetVertices(const ScriptList<UIVertex>& vertices) { gGetVerticesInternal(this, vertices.GetObject()); }
void TextGenerator::GetCharacters(const ScriptList<UICharInfo>& characters)
{
    gGetCharactersInternal(this, characters.GetObject());
}
void TextGenerator::GetLines(const ScriptList<UILineInfo>& lines) { gGetLinesInternal(this, lines.GetObject()); }

ScriptArray<UIVertex> TextGenerator::GetVerticesArray() const
{
    return ScriptArray<UIVertex>(static_cast<ScriptingArray*>(gGetVerticesArray(this).Get()));
}
ScriptArray<UICharInfo> TextGenerator::GetCharactersArray() const
{
    return ScriptArray<UICharInfo>(static_cast<ScriptingArray*>(gGetCharactersArray(this).Get()));
}
ScriptArray<UILineInfo> TextGenerator::GetLinesArray() const
{
    return ScriptArray<UILineInfo>(static_cast<ScriptingArray*>(gGetLinesArray(this).Get()));
}
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::TextGenerationSettings, "OrvexEngine.dll", "OrvexEngine", "TextGenerationSettings")
{
    ORVEX_FIELD(font);
    ORVEX_FIELD(color);
    ORVEX_FIELD(fontSize);
    ORVEX_FIELD(lineSpacing);
    ORVEX_FIELD(richText);
    ORVEX_FIELD(scaleFactor);
    ORVEX_FIELD(fontStyle);
    ORVEX_FIELD(textAnchor);
    ORVEX_FIELD(resizeTextForBestFit);
    ORVEX_FIELD(resizeTextMinSize);
    ORVEX_FIELD(resizeTextMaxSize);
    ORVEX_FIELD(updateBounds);
    ORVEX_FIELD(verticalOverflow);
    ORVEX_FIELD(horizontalOverflow);
    ORVEX_FIELD(generationExtents);
    ORVEX_FIELD(pivot);
    ORVEX_FIELD(generateOutOfBounds);
}

ORVEX_SCRIPT_CLASS(OrvexEngine::TextGenerator, "OrvexEngine.dll", "OrvexEngine", "TextGenerator", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(Dispose);
    ORVEX_METHOD(Populate);
    ORVEX_METHOD(Invalidate);
    ORVEX_METHOD(GetPreferredWidth);
    ORVEX_METHOD(GetPreferredHeight);
    ORVEX_METHOD(get_rectExtents);
    ORVEX_METHOD(get_vertexCount);
    ORVEX_METHOD(get_characterCount);
    ORVEX_METHOD(get_lineCount);
    ORVEX_METHOD(get_fontSizeUsedForBestFit);
    ORVEX_METHOD(get_characterCountVisible);
    ORVEX_METHOD(get_verts);
    ORVEX_METHOD(get_characters);
    ORVEX_METHOD(get_lines);
    ORVEX_METHOD(GetVertices);
    ORVEX_METHOD(GetCharacters);
    ORVEX_METHOD(GetLines);
    ORVEX_METHOD(GetVerticesArray);
    ORVEX_METHOD(GetCharactersArray);
    ORVEX_METHOD(GetLinesArray);
}
