// Stored fonts through the read passes, then what a load does with them. The first byte picks
// the pass (bits 0-1: native, byte-swapped, layout-tolerant over the class's own tree,
// layout-tolerant swapped); the rest is the font's stored data.
// Invariants: AfterLoad, a glyph request and a layout run on any values read; a static font's
// lookups only read its own table; a dynamic font's texture size stays within the limit.
#include <cstdint>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontFaces.h"
#include "Runtime/Text/RichText.h"
#include "Runtime/Text/TextLibraryRegistration.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "tests/fuzz/StoredObjectFuzzRead.h"

using TextRenderingPrivate::Font;

namespace
{
struct Setup
{
    GfxDeviceNull device;
    TypeTree tree;
    Setup()
    {
        RegisterTextLibrary();
        Object::InitializeAllClasses();
        SetActiveGraphicsDevice(&device);
        GetGraphicsCaps().maxTextureSize = 1024;
        GetGraphicsCaps().updatesTexturesThroughImage = true;
        InitializeFontFreeType();
        Object* font = Object::Produce(ClassID(Font), 0, kMemFont, ObjectCreationMode::Default);
        TypeTreeBuildTransfer builder(tree, 0);
        font->VirtualRedirectTransfer(builder);
        DestroySingleObject(font);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup* setup = new Setup();
    if (size == 0)
        return 0;
    Font* font = static_cast<Font*>(Object::Produce(ClassID(Font), 0, kMemFont, ObjectCreationMode::Default));
    font->Reset();
    ReadStoredObjectForFuzz(*font, data, size, setup->tree);
    font->AfterLoad(AfterLoadMode::CreatedFromCode);
    FuzzCheck(font->GetTextureWidth() <= 4096 && font->GetTextureHeight() <= 4096, "texture within the limit");

    const uint16_t text[4] = {'A', 'a', 0xe9, ' '};
    font->CacheFontForText(text, 4, 0, 0, std::vector<TextFormatTag>());
    Rectf vert, uv;
    bool flipped = false;
    for (uint16_t c : text)
    {
        font->GetCharacterRenderInfo(c, 0, 0, &vert, &uv, &flipped);
        font->GetCharacterAdvance(c, 0, 0);
    }
    font->GetCharacterIndexAtWidth(text, 4, 100.0f, 0, 0);
    dynamic_array<UIVertex> vertices(kMemTempAlloc);
    vertices.resize(4 * 5);
    TextGeneratorSettings settings;
    settings.boxWidth = 100.0f;
    settings.boxHeight = 1000.0f;
    settings.pixelCorrect = true;
    TextMeshGenerator generator(text, 4, font, settings, vertices);
    generator.Prepare();
    generator.Generate();
    FuzzCheck(generator.GetVertexCount() <= int(vertices.size()), "vertices within the output");
    DestroySingleObject(font);
    return 0;
}
