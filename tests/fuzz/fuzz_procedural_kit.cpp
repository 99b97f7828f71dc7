// The procedural-texture kit's two readers: the first byte chooses the assembly text (0) or a
// linked binary (1). An assembly that reads is pushed twice, given a shuffled copy of every
// output, linked with every output selected and, when small, generated.
#include <cstddef>
#include <cstdint>
#include <string>
#include "Platform/ProceduralTextureKit/KitAssembly.h"
#include "Platform/ProceduralTextureKit/ProceduralTextureKit.h"

namespace
{
void Discard(uint32_t, const GeneratedOutput& output, void* context)
{
    ptkFreePixels(static_cast<ptkGeneratorContext*>(context), output.pixels);
}

void RunGenerator(const void* binary, size_t length, bool generate)
{
    ptkGeneratorContext* context = nullptr;
    if (ptkCreateGeneratorContext(&context, nullptr) != ptkOk)
        return;
    ptkGeneratorHandle* generator = nullptr;
    if (substanceHandleInit(&generator, context, binary, length, 0) == ptkOk)
    {
        SubstanceInputDesc desc;
        for (uint32_t i = 0; ptkDescribeGeneratorInput(generator, i, &desc) == ptkOk; ++i)
        {
            const float small[4] = {2, 2, 2, 2};
            ptkSetGeneratorInput(generator, desc.identifier, small);
        }
        if (generate)
            ptkGenerate(generator, Discard, context);
        ptkReleaseGenerator(generator);
    }
    ptkReleaseGeneratorContext(context);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t* body = data + 1;
    const size_t length = size - 1;
    if (data[0] == 1)
    {
        // The sizes a binary asks for are unknown here: read and describe it only.
        RunGenerator(body, length, false);
        return 0;
    }
    ptk::Assembly assembly;
    std::string error;
    if (!ptk::ReadAssembly(body, length, assembly, error))
        return 0;
    ptkLinkerContext* context = nullptr;
    if (ptkCreateLinkerContext(&context, kPtkApiVersion, kPtkTarget) != ptkOk)
        return 0;
    ptkLinkerHandle* linker = nullptr;
    ptkCreateLinkerHandle(&linker, context);
    // Twice, so that every UID collides.
    substanceLinkerHandlePushAssemblyMemory(linker, body, length);
    substanceLinkerHandlePushAssemblyMemory(linker, body, length);
    size_t pixels = 0;
    for (const ptk::AssemblyGraph& graph : assembly.graphs)
        for (const ptk::AssemblyOutput& output : graph.outputs)
        {
            pixels += output.sizeInputUID ? 16 : size_t(1) << (output.log2Width + output.log2Height);
            ptkChannelDescription d{};
            for (int i = 0; i < 4; ++i)
                d.channels[i] = {output.uid, 3 - i, 1.0f, 0.0f};
            d.levelsUsed = 1;
            uint32_t uid = 0;
            ptkCreateShuffledOutput(linker, &uid, output.uid % 2 ? ptkFormatCompressed4 : ptkFormatRGBA8,
                                    int32_t(output.uid % 4), kPtkChannelLayoutVersion, &d);
            substanceLinkerHandleSelectOutputs(linker, Substance_Linker_Select_Select, output.uid);
        }
    const void* binary = nullptr;
    size_t binaryLength = 0;
    if (substanceLinkerHandleLink(linker, &binary, &binaryLength) == ptkOk)
        RunGenerator(binary, binaryLength, pixels <= 16384);
    ptkReleaseLinkerHandle(linker);
    ptkReleaseLinkerContext(context);
    return 0;
}
