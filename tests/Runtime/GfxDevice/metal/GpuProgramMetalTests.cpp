#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>
#include "Platform/Metal/MetalResources.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramText.h"
#include "Runtime/GfxDevice/ShaderPropertyDescriptor.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/threaded/GfxShaderAccess.h"
#include "tests/Runtime/GfxDevice/metal/MetalTestSupport.h"

namespace
{
struct ValueCase
{
    const char* name;
    int dataType; // 0 float, 1 int, 2 bool, 3 half, 4 short
    int columns;
    bool matrix;
    std::vector<float> source;
    std::vector<uint8_t> expected;
};

std::vector<uint8_t> Bytes(const void* data, size_t size)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(p, p + size);
}

template <class T>
std::vector<uint8_t> BytesOf(std::initializer_list<T> values)
{
    std::vector<T> v(values);
    return Bytes(v.data(), v.size() * sizeof(T));
}

TEST(WriteParameterValue, WritesEachTypeInItsOwnWidth)
{
    std::vector<float> matrix(16);
    for (int i = 0; i < 16; ++i)
        matrix[size_t(i)] = float(i) * 0.5f;
    std::vector<uint16_t> halfMatrix(16);
    for (int i = 0; i < 16; ++i)
        halfMatrix[size_t(i)] = 0; // filled below from known encodings
    const float inf = std::numeric_limits<float>::infinity();
    const ValueCase cases[] = {
        {"float3", 0, 3, false, {1.5f, -2.0f, 3.25f, 9.0f}, BytesOf<float>({1.5f, -2.0f, 3.25f})},
        {"int2 toward zero", 1, 2, false, {-1.7f, 3.9f}, BytesOf<int32_t>({-1, 3})},
        {"int out of range saturates", 1, 3, false, {1e20f, -inf, std::nanf("")},
         BytesOf<int32_t>({std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), 0})},
        {"bool4", 2, 4, false, {1.0f, 0.0f, 2.0f, -0.0f}, {1, 0, 1, 0}},
        {"half3", 3, 3, false, {1.0f, -2.0f, 0.5f}, BytesOf<uint16_t>({0x3C00, 0xC000, 0x3800})},
        {"short2 saturates", 4, 2, false, {-3.5f, 70000.0f}, BytesOf<int16_t>({-3, 32767})},
        {"columns past 4 write 4", 0, 7, false, {1, 2, 3, 4, 5, 6, 7}, BytesOf<float>({1, 2, 3, 4})},
        {"float matrix", 0, 4, true, matrix, Bytes(matrix.data(), 64)},
    };
    for (const ValueCase& c : cases)
    {
        uint8_t destination[80];
        std::memset(destination, 0xEE, sizeof(destination));
        const size_t written =
            WriteParameterValue(destination, destination + sizeof(destination), c.dataType, c.columns, c.matrix,
                                c.source.data());
        ASSERT_EQ(written, c.expected.size()) << c.name;
        EXPECT_EQ(Bytes(destination, written), c.expected) << c.name;
        EXPECT_EQ(destination[written], 0xEE) << c.name << ": wrote past its value";
    }

    // A half matrix is 32 bytes of halves.
    uint8_t halves[32];
    const std::vector<float> ones(16, 1.0f);
    ASSERT_EQ(WriteParameterValue(halves, halves + 32, 3, 4, true, ones.data()), 32u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(halves[i * 2] | halves[i * 2 + 1] << 8, 0x3C00);
}

TEST(WriteParameterValue, NothingIsWrittenPastTheEndOfTheBlock)
{
    uint8_t destination[16];
    std::memset(destination, 0xEE, sizeof(destination));
    const float values[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(WriteParameterValue(destination, destination + 12, 0, 4, false, values), 0u);
    EXPECT_EQ(WriteParameterValue(destination, destination + 16, 0, 4, true, values), 0u);
    EXPECT_EQ(WriteParameterValue(nullptr, nullptr, 0, 1, false, values), 0u);
    for (uint8_t b : destination)
        EXPECT_EQ(b, 0xEE);
    EXPECT_EQ(WriteParameterValue(destination, destination + 16, 0, 4, false, values), 16u);
}

class MetalProgramText : public MetalDeviceTest
{
};

TEST_F(MetalProgramText, TheTagChoosesTheStageAndFailuresAreLoggedWithTheSource)
{
    std::unique_ptr<GpuProgramMetal> vertexProgram(CreateGpuProgramMetalFromText(*device, kTestVertexProgramText));
    std::unique_ptr<GpuProgramMetal> fragmentProgram(CreateGpuProgramMetalFromText(*device, kTestFragmentProgramText));
    EXPECT_EQ(vertexProgram->GetKind(), 1);
    EXPECT_EQ(fragmentProgram->GetKind(), 2);
    EXPECT_TRUE(vertexProgram->IsSupported());
    ASSERT_TRUE(fragmentProgram->GetFunction());
    EXPECT_EQ(fragmentProgram->GetFunction()->functionType(), MTLFunctionTypeFragment);
    EXPECT_TRUE(log.messages.empty());

    // Source that does not compile: the compiler's error, then the source line by line.
    std::unique_ptr<GpuProgramMetal> broken(
        CreateGpuProgramMetalFromText(*device, "metal_fs\nfragment half4 xlatMtlMain( {\n return half4(1);\n}\n"));
    EXPECT_FALSE(broken->IsSupported());
    EXPECT_TRUE(log.Contains("Compilation failed\nline 1: '(' is never closed\n\n"));
    EXPECT_TRUE(log.console.find("return half4(1);") != std::string::npos);

    // Source without the entry.
    std::unique_ptr<GpuProgramMetal> unnamed(
        CreateGpuProgramMetalFromText(*device, "metal_fs\nfragment half4 other() { return half4(1); }\n"));
    EXPECT_FALSE(unnamed->IsSupported());
    EXPECT_TRUE(log.Contains("Metal: Failed to get shader entry point 'xlatMtlMain'\n"));

    std::unique_ptr<GpuProgramMetal> empty(CreateGpuProgramMetalFromText(*device, "metal_vs"));
    EXPECT_FALSE(empty->IsSupported());
    EXPECT_EQ(empty->GetKind(), 1);
}
TEST_F(MetalProgramText, TheRunningMetalDeviceBuildsTheMetalVariants)
{
    GfxDevice* previous = ActiveGraphicsDeviceUnchecked();
    SetActiveGraphicsDevice(device);
    CreateGpuProgramOutput output;
    std::unique_ptr<GpuProgram> program(CreateGpuProgramFromText(kTestVertexProgramText, output));
    std::unique_ptr<GpuProgram> other(CreateGpuProgramFromText("!!GLES3\nvoid main() {}\n", output));
    const bool unsupported = IsProgramTextUnsupported(kTestFragmentProgramText);
    SetActiveGraphicsDevice(previous);

    ASSERT_NE(program, nullptr);
    GpuProgramMetal* metal = static_cast<GpuProgramMetal*>(program.get());
    EXPECT_EQ(metal->GetKind(), 1);
    ASSERT_TRUE(metal->GetFunction());
    EXPECT_EQ(metal->GetFunction()->functionType(), MTLFunctionTypeVertex);
    EXPECT_EQ(other, nullptr);
    EXPECT_FALSE(unsupported);
}
} // namespace

namespace
{
// A property block of the double: the colour the programs read, and a name no program has.
const ShaderPropertyDescriptor* gBlockDescriptors = nullptr;
uint32_t gBlockDescriptorCount = 0;
const float* gBlockValues = nullptr;
uint32_t gBlockValueCount = 0;

uint32_t DescribeTestBlock(const ShaderPropertyBlock&, const void** descriptors, uint32_t* count, const float** values)
{
    *descriptors = gBlockDescriptors;
    *count = gBlockDescriptorCount;
    *values = gBlockValues;
    return gBlockValueCount;
}

class MetalPropertyBlock : public MetalDeviceTest
{
protected:
    MetalPropertyBlock() : m_Previous(GetGfxShaderAccess())
    {
        m_Access.describePropertyBlock = DescribeTestBlock;
        SetGfxShaderAccess(&m_Access);
    }
    ~MetalPropertyBlock() override
    {
        SetGfxShaderAccess(m_Previous);
        gBlockDescriptors = nullptr;
        gBlockValues = nullptr;
    }

    Vector4f BlockColor(int kind)
    {
        Vector4f color;
        std::memcpy(&color, device->GetConstantRing().BlockPointer(kind) + 64, sizeof(color));
        return color;
    }

private:
    GfxShaderAccess m_Access{};
    const GfxShaderAccess* m_Previous;
};

TEST_F(MetalPropertyBlock, ABlockOverridesTheValuesOfEveryBoundStage)
{
    MakePrograms();
    MakeQuad();
    BeginShellFrameWithDefaultStates();
    SetShaders(1, 0, 0, 1);
    // Two entries of the colour: the first holds; a short one fills the first components.
    const float values[] = {0.25f, 0.5f, 0.75f, 1.0f, 9.0f, 9.0f, 0.125f};
    const ShaderPropertyDescriptor descriptors[] = {
        {PropertyNameToIndex("_TestColor"), 1, 4, 0, 0, 1, 0},
        {PropertyNameToIndex("_TestColor"), 1, 2, 0, 0, 1, 4},
        {PropertyNameToIndex("_NotInTheProgram"), 1, 1, 0, 0, 1, 6},
    };
    gBlockDescriptors = descriptors;
    gBlockDescriptorCount = 3;
    gBlockValues = values;
    gBlockValueCount = 7;
    alignas(8) static const uint8_t kOpaqueBlock[8] = {};
    device->SetShaderProperties(*reinterpret_cast<const ShaderPropertyBlock*>(kOpaqueBlock));
    for (int kind : {int(kShaderVertex), int(kShaderFragment)})
    {
        const Vector4f color = BlockColor(kind);
        EXPECT_EQ(color.x, 0.25f) << "kind " << kind;
        EXPECT_EQ(color.y, 0.5f);
        EXPECT_EQ(color.z, 0.75f);
        EXPECT_EQ(color.w, 1.0f);
    }

    // A descriptor reaching past the values is skipped.
    const ShaderPropertyDescriptor outside[] = {{PropertyNameToIndex("_TestColor"), 1, 4, 0, 0, 1, 5}};
    gBlockDescriptors = outside;
    gBlockDescriptorCount = 1;
    device->SetShaderProperties(*reinterpret_cast<const ShaderPropertyBlock*>(kOpaqueBlock));
    EXPECT_EQ(BlockColor(kShaderFragment).x, 0.25f);
    DrawQuad();
    EXPECT_TRUE(Errors().empty());
}
} // namespace
