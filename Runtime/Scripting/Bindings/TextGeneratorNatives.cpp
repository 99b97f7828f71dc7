#include <cstring>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptList.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextGeneratorData.h"
#include "Runtime/Scripting/Bindings/TextNatives.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Modules/TextGenerator.h"

namespace
{
static_assert(sizeof(::UIVertex) == sizeof(OrvexEngine::UIVertex), "vertices cross in one layout");
static_assert(sizeof(::UICharInfo) == sizeof(OrvexEngine::UICharInfo), "characters cross in one layout");
static_assert(sizeof(::UILineInfo) == sizeof(OrvexEngine::UILineInfo), "lines cross in one layout");

OrvexEngine::TextGenerator& Generator(const ScriptingObject* self)
{
    if (self == nullptr)
        throw NullReferenceException("");
    return *static_cast<OrvexEngine::TextGenerator*>(const_cast<ScriptingObject*>(self));
}

// After Dispose the generator is gone; every call but Dispose raises.
TextGeneratorData& Data(const ScriptingObject* self)
{
    TextGeneratorData* data = Generator(self).m_Ptr;
    if (data == nullptr)
        throw NullReferenceException("GetRef");
    return *data;
}

void Init(ScriptingObject* self)
{
    OrvexEngine::TextGenerator& generator = Generator(self);
    delete generator.m_Ptr;
    generator.m_Ptr = new TextGeneratorData();
}

void DisposeCpp(ScriptingObject* self)
{
    if (self == nullptr)
        return;
    OrvexEngine::TextGenerator& generator = Generator(self);
    delete generator.m_Ptr;
    generator.m_Ptr = nullptr;
}

bool Populate(ScriptingObject* self, const ScriptString& str, ScriptingObject* font, const OrvexEngine::Color& color,
              int32_t fontSize, float scaleFactor, float lineSpacing, int32_t style, bool richText,
              bool resizeTextForBestFit, int32_t resizeTextMinSize, int32_t resizeTextMaxSize,
              int32_t verticalOverFlow, int32_t horizontalOverflow, bool updateBounds, int32_t anchor, float extentsX,
              float extentsY, float pivotX, float pivotY, bool generateOutOfBounds)
{
    TextGeneratorData& data = Data(self);
    TextPopulateSettings settings;
    settings.color = ScriptColorToColor32(color);
    settings.fontSize = fontSize;
    settings.scaleFactor = scaleFactor;
    settings.lineSpacing = lineSpacing;
    settings.style = style;
    settings.richText = richText;
    settings.resizeTextForBestFit = resizeTextForBestFit;
    settings.resizeTextMinSize = resizeTextMinSize;
    settings.resizeTextMaxSize = resizeTextMaxSize;
    settings.verticalOverflow = verticalOverFlow;
    settings.horizontalOverflow = horizontalOverflow;
    settings.updateBounds = updateBounds;
    settings.anchor = anchor;
    settings.extentsX = extentsX;
    settings.extentsY = extentsY;
    settings.pivotX = pivotX;
    settings.pivotY = pivotY;
    settings.generateOutOfBounds = generateOutOfBounds;
    auto* native = static_cast<TextRenderingPrivate::Font*>(
        OptionalNativeOfClass(font, TextRenderingPrivate::Font::kClassID));
    return data.Populate(std::string(str.View()), native, settings);
}

void GetRectExtents(const ScriptingObject* self, OrvexEngine::Rect& out)
{
    const TextGeneratorData& data = Data(self);
    out = OrvexEngine::Rect(0.0f, 0.0f, data.GetRectWidth(), data.GetRectHeight());
}

int32_t GetVertexCount(const ScriptingObject* self) { return Data(self).GetVertexCount(); }
int32_t GetCharacterCount(const ScriptingObject* self) { return Data(self).GetCharacterCount(); }
int32_t GetLineCount(const ScriptingObject* self) { return Data(self).GetLineCount(); }
int32_t GetFontSizeUsedForBestFit(const ScriptingObject* self) { return Data(self).GetFontSizeUsedForBestFit(); }

// Whatever the arrays hold goes into the list, valid or not.
template <class Script, class Native> void FillList(ScriptingList* list, const dynamic_array<Native>& records)
{
    if (list == nullptr)
        throw ArgumentException("The results list cannot be null");
    ScriptList<Script> view(list);
    view.Clear();
    for (const Native& record : records)
    {
        Script copy;
        std::memcpy(static_cast<void*>(&copy), &record, sizeof(Script));
        view.Add(copy);
    }
}

template <class Script, class Native> Ref<ScriptingObject> NewArray(const dynamic_array<Native>& records, int32_t count)
{
    ScriptArray<Script> array = ScriptArray<Script>::New(count);
    for (int32_t i = 0; i < count; ++i)
        std::memcpy(static_cast<void*>(&array[i]), &records[size_t(i)], sizeof(Script));
    return Ref<ScriptingObject>(array.GetObject());
}

void GetVerticesInternal(ScriptingObject* self, ScriptingList* list)
{
    FillList<OrvexEngine::UIVertex>(list, Data(self).GetVertices());
}

void GetCharactersInternal(ScriptingObject* self, ScriptingList* list)
{
    FillList<OrvexEngine::UICharInfo>(list, Data(self).GetCharacters());
}

void GetLinesInternal(ScriptingObject* self, ScriptingList* list)
{
    FillList<OrvexEngine::UILineInfo>(list, Data(self).GetLines());
}

Ref<ScriptingObject> GetVerticesArray(const ScriptingObject* self)
{
    const TextGeneratorData& data = Data(self);
    return NewArray<OrvexEngine::UIVertex>(data.GetVertices(), data.GetVertexCount());
}

Ref<ScriptingObject> GetCharactersArray(const ScriptingObject* self)
{
    const TextGeneratorData& data = Data(self);
    return NewArray<OrvexEngine::UICharInfo>(data.GetCharacters(), data.GetCharacterCount());
}

Ref<ScriptingObject> GetLinesArray(const ScriptingObject* self)
{
    const TextGeneratorData& data = Data(self);
    return NewArray<OrvexEngine::UILineInfo>(data.GetLines(), data.GetLineCount());
}
} // namespace

void RegisterTextGeneratorNatives()
{
    RegisterInternalCall("OrvexEngine.TextGenerator::Init", &Init);
    RegisterInternalCall("OrvexEngine.TextGenerator::Dispose_cpp", &DisposeCpp);
    RegisterInternalCall("OrvexEngine.TextGenerator::INTERNAL_CALL_Populate_Internal_cpp", &Populate);
    RegisterInternalCall("OrvexEngine.TextGenerator::get_rectExtents", &GetRectExtents);
    RegisterInternalCall("OrvexEngine.TextGenerator::get_vertexCount", &GetVertexCount);
    RegisterInternalCall("OrvexEngine.TextGenerator::GetVerticesInternal", &GetVerticesInternal);
    RegisterInternalCall("OrvexEngine.TextGenerator::GetVerticesArray", &GetVerticesArray);
    RegisterInternalCall("OrvexEngine.TextGenerator::get_characterCount", &GetCharacterCount);
    RegisterInternalCall("OrvexEngine.TextGenerator::GetCharactersInternal", &GetCharactersInternal);
    RegisterInternalCall("OrvexEngine.TextGenerator::GetCharactersArray", &GetCharactersArray);
    RegisterInternalCall("OrvexEngine.TextGenerator::get_lineCount", &GetLineCount);
    RegisterInternalCall("OrvexEngine.TextGenerator::GetLinesInternal", &GetLinesInternal);
    RegisterInternalCall("OrvexEngine.TextGenerator::GetLinesArray", &GetLinesArray);
    RegisterInternalCall("OrvexEngine.TextGenerator::get_fontSizeUsedForBestFit", &GetFontSizeUsedForBestFit);
}
