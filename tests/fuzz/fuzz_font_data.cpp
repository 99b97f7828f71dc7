// Arbitrary bytes as the embedded file of a dynamic font: loaded as the font's AfterLoad
// does, then one glyph request and a layout. The first two bytes pick the character.
// Invariants: refused bytes only log; a request never writes outside the texture.
#include <cstdint>
#include <cstring>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontFaces.h"
#include "Runtime/Text/RichText.h"
#include "Runtime/Text/TextLibraryRegistration.h"
#include "Runtime/Text/TextMeshGenerator.h"

using TextRenderingPrivate::Font;

namespace
{
struct Setup
{
    GfxDeviceNull device;
    Setup()
    {
        RegisterTextLibrary();
        Object::InitializeAllClasses();
        SetActiveGraphicsDevice(&device);
        GetGraphicsCaps().maxTextureSize = 1024;
        GetGraphicsCaps().updatesTexturesThroughImage = true;
        InitializeFontFreeType();
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup setup;
    if (size < 2)
        return 0;
    const uint16_t character = uint16_t(data[0] | (data[1] << 8));
    Font* font = static_cast<Font*>(Object::Produce(ClassID(Font), 0, kMemFont, ObjectCreationMode::Default));
    Texture2D* texture =
        static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D), 0, kMemTexture, ObjectCreationMode::Default));
    font->Reset();
    texture->Reset();
    font->SetConvertCase(kDynamicFontConvertCase);
    font->SetFontSize(16);
    font->GetFontData().resize(size - 2);
    if (size > 2)
        std::memcpy(font->GetFontData().data(), data + 2, size - 2);
    font->GetFontNames().assign(1, "Orvex Fuzz Font");
    font->SetTexture(PPtr<Texture>(texture));
    font->AfterLoad(AfterLoadMode::CreatedFromCode);

    const uint16_t text[3] = {character, 'A', ' '};
    font->CacheFontForText(text, 1, 0, 0, std::vector<TextFormatTag>());
    dynamic_array<UIVertex> vertices(kMemTempAlloc);
    vertices.resize(16);
    TextGeneratorSettings settings;
    settings.boxHeight = 1000.0f;
    settings.boxWidth = 100.0f;
    TextMeshGenerator generator(text, 3, font, settings, vertices);
    generator.Prepare();
    generator.Generate();

    DestroySingleObject(font);
    DestroySingleObject(texture);
    return 0;
}
