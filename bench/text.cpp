// Dynamic font caching and text layout, each beside FreeType doing the glyph work alone:
// (a) the 95 printable ASCII characters cached at sizes 12 to 48 in a fresh font, against
//     FreeType rendering the same glyphs in a fresh face (also both in turn in one benchmark);
// (b) 1,000 characters laid out from a font that holds them already, against FreeType
//     rendering those 1,000 glyphs.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <ft2build.h>
#include FT_FREETYPE_H
#include "Platform/Host/FontLookup.h"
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
struct TextBenchSetup
{
    GfxDeviceNull device;
    std::vector<char> bytes;
    std::string path;
    TextBenchSetup()
    {
        RegisterTextLibrary();
        Object::InitializeAllClasses();
        if (!HasActiveGraphicsDevice())
            SetActiveGraphicsDevice(&device);
        GetGraphicsCaps().maxTextureSize = 4096;
        InitializeFontFreeType();
        path = FindSystemFontFile("DejaVu Sans");
        std::ifstream file(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
};

TextBenchSetup& Setup()
{
    static TextBenchSetup setup;
    return setup;
}

std::vector<uint16_t> Printable()
{
    std::vector<uint16_t> chars;
    for (uint16_t c = 32; c < 127; ++c)
        chars.push_back(c);
    return chars;
}

Font* NewFont()
{
    TextBenchSetup& setup = Setup();
    Font* font = static_cast<Font*>(Object::Produce(ClassID(Font), 0, kMemFont, ObjectCreationMode::Default));
    Texture2D* texture =
        static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D), 0, kMemTexture, ObjectCreationMode::Default));
    font->Reset();
    texture->Reset();
    font->SetConvertCase(kDynamicFontConvertCase);
    font->SetFontSize(16);
    // Taken over as the stored-font reader does (storage not cleared first): a font owns its
    // bytes, but clearing them before the copy is work only this side would do.
    font->GetFontData().resize_uninitialized(setup.bytes.size());
    std::memcpy(font->GetFontData().data(), setup.bytes.data(), setup.bytes.size());
    font->GetFontNames().assign(1, "Arial");
    font->SetTexture(PPtr<Texture>(texture));
    font->AfterLoad(AfterLoadMode::CreatedFromCode);
    return font;
}

void DestroyFont(Font* font)
{
    Texture* texture = font->GetTexturePPtr().Get();
    DestroySingleObject(font);
    if (texture != nullptr)
        DestroySingleObject(texture);
}

// A fresh font caching the printable characters at every size; the font is left to destroy.
Font* CachePrintableSizesInNewFont(const std::vector<uint16_t>& chars)
{
    Font* font = NewFont();
    for (int size = 12; size <= 48; ++size)
        font->CacheFontForText(chars.data(), int(chars.size()), size, 0, std::vector<TextFormatTag>());
    return font;
}

// FreeType alone rendering the same glyphs in a fresh face.
void RenderPrintableSizesWithFreeType(FT_Library library)
{
    TextBenchSetup& setup = Setup();
    FT_Face face = nullptr;
    FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(setup.bytes.data()), FT_Long(setup.bytes.size()), 0,
                       &face);
    for (int size = 12; size <= 48; ++size)
    {
        FT_Set_Char_Size(face, 0, size * 64, 72, 72);
        for (uint16_t c = 32; c < 127; ++c)
        {
            FT_Load_Char(face, c, FT_LOAD_NO_HINTING | FT_LOAD_RENDER);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
    }
    FT_Done_Face(face);
}

void BM_FontCachePrintableSizes12To48(benchmark::State& state)
{
    const std::vector<uint16_t> chars = Printable();
    for (auto _ : state)
    {
        Font* font = CachePrintableSizesInNewFont(chars);
        state.PauseTiming();
        DestroyFont(font);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 95 * 37);
}
BENCHMARK(BM_FontCachePrintableSizes12To48)->Unit(benchmark::kMillisecond);

void BM_FreeTypeRenderPrintableSizes12To48(benchmark::State& state)
{
    Setup();
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    for (auto _ : state)
        RenderPrintableSizesWithFreeType(library);
    FT_Done_FreeType(library);
    state.SetItemsProcessed(int64_t(state.iterations()) * 95 * 37);
}
BENCHMARK(BM_FreeTypeRenderPrintableSizes12To48)->Unit(benchmark::kMillisecond);

// The two above in turn within each iteration, the order swapped every iteration, so a change
// in the machine's load falls on both sides alike: the counters give each side's milliseconds a
// run and the font's time over FreeType's. The font's destruction is timed on neither side.
void BM_FontCacheBesideFreeTypeInTurn(benchmark::State& state)
{
    const std::vector<uint16_t> chars = Printable();
    Setup();
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    typedef std::chrono::steady_clock Clock;
    double fontSeconds = 0.0, freeTypeSeconds = 0.0;
    bool fontFirst = true;
    for (auto _ : state)
    {
        double font = 0.0, freeType = 0.0;
        for (int side = 0; side < 2; ++side)
        {
            const Clock::time_point start = Clock::now();
            if ((side == 0) == fontFirst)
            {
                Font* cached = CachePrintableSizesInNewFont(chars);
                font = std::chrono::duration<double>(Clock::now() - start).count();
                DestroyFont(cached);
            }
            else
            {
                RenderPrintableSizesWithFreeType(library);
                freeType = std::chrono::duration<double>(Clock::now() - start).count();
            }
        }
        fontFirst = !fontFirst;
        fontSeconds += font;
        freeTypeSeconds += freeType;
        state.SetIterationTime(font + freeType);
    }
    FT_Done_FreeType(library);
    const double runs = double(state.iterations());
    state.counters["font_ms"] = fontSeconds * 1000.0 / runs;
    state.counters["freetype_ms"] = freeTypeSeconds * 1000.0 / runs;
    state.counters["ratio"] = freeTypeSeconds > 0.0 ? fontSeconds / freeTypeSeconds : 0.0;
}
BENCHMARK(BM_FontCacheBesideFreeTypeInTurn)->UseManualTime()->Unit(benchmark::kMillisecond);

std::vector<uint16_t> ThousandCharacters()
{
    const std::vector<uint16_t> printable = Printable();
    std::vector<uint16_t> text;
    for (int i = 0; i < 1000; ++i)
        text.push_back(printable[size_t(1 + i % 94)]);
    return text;
}

void BM_LayoutThousandCachedCharacters(benchmark::State& state)
{
    Font* font = NewFont();
    const std::vector<uint16_t> text = ThousandCharacters();
    font->CacheFontForText(text.data(), int(text.size()), 0, 0, std::vector<TextFormatTag>());
    dynamic_array<UIVertex> vertices(kMemTempAlloc);
    TextGeneratorSettings settings;
    settings.pixelCorrect = true;
    settings.boxWidth = 400.0f;
    settings.boxHeight = 1e9f;
    for (auto _ : state)
    {
        vertices.resize(4 * (text.size() + 1));
        TextMeshGenerator generator(text.data(), int(text.size()), font, settings, vertices);
        generator.Prepare();
        benchmark::DoNotOptimize(generator.Generate());
    }
    DestroyFont(font);
    state.SetItemsProcessed(int64_t(state.iterations()) * 1000);
}
BENCHMARK(BM_LayoutThousandCachedCharacters)->Unit(benchmark::kMicrosecond);

void BM_FreeTypeRenderThousandCharacters(benchmark::State& state)
{
    TextBenchSetup& setup = Setup();
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(setup.bytes.data()), FT_Long(setup.bytes.size()), 0,
                       &face);
    FT_Set_Char_Size(face, 0, 16 * 64, 72, 72);
    const std::vector<uint16_t> text = ThousandCharacters();
    for (auto _ : state)
    {
        for (uint16_t c : text)
        {
            FT_Load_Char(face, c, FT_LOAD_NO_HINTING | FT_LOAD_RENDER);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    state.SetItemsProcessed(int64_t(state.iterations()) * 1000);
}
BENCHMARK(BM_FreeTypeRenderThousandCharacters)->Unit(benchmark::kMicrosecond);
} // namespace
