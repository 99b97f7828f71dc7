// The seeds of the kit's fuzz target: assemblies (first byte 0) and the binaries they link
// to (first byte 1). With ORVEX_WRITE_FUZZ_SEEDS set they are written into that folder.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "Platform/ProceduralTextureKit/ProceduralTextureKit.h"

TEST(KitFuzzSeeds, AssembliesLinkAndTheirBinariesRead)
{
    const std::vector<std::pair<std::string, std::string>> assemblies = {
        {"fills", "procedural-assembly 1\n# flat, ramp and board\ngraph Fills\nsize 2 2\n"
                  "input 1 tint float4 1 0.5 0 1\ninput 2 cells int1 2\ninput 3 grey float1 0.25\n"
                  "output 10 flat colour tint\noutput 11 ramp gradient #000000ff #ff00ff00 horizontal\n"
                  "output 12 board checker cells grey #ffffffff  # squares\nend\n"},
        {"sized", "procedural-assembly 1\ngraph Sized\ninput 1 $outputsize int2 3 2\ninput 2 $randomseed int1 0\n"
                  "input 3 $time float1 0\ninput 4 photo image\noutput 10 picture image photo\n"
                  "output 11 pulse colour $time\nend\ngraph Second\nsize 1 1\ninput 5 c float3 0 1 0\n"
                  "output 20 green gradient c #ffffff vertical\nend\n"},
    };
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    for (const auto& assembly : assemblies)
    {
        SCOPED_TRACE(assembly.first);
        std::vector<uint8_t> seed(1, 0);
        seed.insert(seed.end(), assembly.second.begin(), assembly.second.end());
        seeds.emplace_back(assembly.first, seed);

        ptkLinkerContext* context = nullptr;
        ASSERT_EQ(ptkCreateLinkerContext(&context, kPtkApiVersion, kPtkTarget), ptkOk);
        ptkLinkerHandle* linker = nullptr;
        ASSERT_EQ(ptkCreateLinkerHandle(&linker, context), ptkOk);
        ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(linker, assembly.second.data(), assembly.second.size()), ptkOk)
            << ptkLinkerLastError(linker);
        ptkChannelDescription d{};
        for (int i = 0; i < 4; ++i)
            d.channels[i] = {10, i, 0.0f, 1.0f};
        uint32_t uid = 0;
        ASSERT_EQ(ptkCreateShuffledOutput(linker, &uid, ptkFormatCompressed4, 0, kPtkChannelLayoutVersion, &d), ptkOk);
        ASSERT_EQ(substanceLinkerHandleSelectOutputs(linker, Substance_Linker_Select_Select, 10), ptkOk);
        ASSERT_EQ(substanceLinkerHandleSelectOutputs(linker, Substance_Linker_Select_Select, 11), ptkOk);
        const void* binary = nullptr;
        size_t length = 0;
        ASSERT_EQ(substanceLinkerHandleLink(linker, &binary, &length), ptkOk);
        std::vector<uint8_t> linked(1, 1);
        linked.insert(linked.end(), static_cast<const uint8_t*>(binary), static_cast<const uint8_t*>(binary) + length);
        seeds.emplace_back(assembly.first + "_linked", linked);

        ptkGeneratorContext* generators = nullptr;
        ASSERT_EQ(ptkCreateGeneratorContext(&generators, nullptr), ptkOk);
        ptkGeneratorHandle* generator = nullptr;
        ASSERT_EQ(substanceHandleInit(&generator, generators, binary, length, 0), ptkOk);
        EXPECT_EQ(ptkGeneratorOutputCount(generator), 2u);
        ptkReleaseGenerator(generator);
        ptkReleaseGeneratorContext(generators);
        ptkReleaseLinkerHandle(linker);
        ptkReleaseLinkerContext(context);
    }
    if (const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS"))
    {
        std::filesystem::create_directories(folder);
        for (const auto& seed : seeds)
        {
            std::ofstream out(std::filesystem::path(folder) / seed.first, std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.second.data()), std::streamsize(seed.second.size()));
        }
    }
}
