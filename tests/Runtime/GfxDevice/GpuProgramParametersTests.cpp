#include <gtest/gtest.h>
#include <cstring>
#include <map>
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/ShaderPropertyLookup.h"

namespace
{
// Property values by name ID, each with the source the sheets would report.
class FakeProperties : public ShaderPropertyLookup
{
public:
    template <typename T>
    struct Entry
    {
        T value;
        Source source;
    };

    const float* FindFloat(int32_t nameID, Source& source) const override { return Find(floats, nameID, source, m_Zero); }
    const Vector4f* FindVector(int32_t nameID, Source& source) const override
    {
        return Find(vectors, nameID, source, m_ZeroVector);
    }
    const Matrix4x4f* FindMatrix(int32_t nameID, Source& source) const override
    {
        return Find(matrices, nameID, source, Matrix4x4f::identity);
    }
    const int32_t* FindBuffer(int32_t nameID, Source& source) const override
    {
        return Find(buffers, nameID, source, m_NoBuffer);
    }
    const void* PrepareTextureBinding(int32_t nameID, GfxTextureBinding& binding, Source& source) const override
    {
        auto it = textures.find(nameID);
        if (it == textures.end())
        {
            source = kSourceNotFound;
            return nullptr;
        }
        source = it->second.source;
        binding = it->second.value;
        return &it->second.value;
    }

    std::map<int32_t, Entry<float>> floats;
    std::map<int32_t, Entry<Vector4f>> vectors;
    std::map<int32_t, Entry<Matrix4x4f>> matrices;
    std::map<int32_t, Entry<int32_t>> buffers;
    std::map<int32_t, Entry<GfxTextureBinding>> textures;

private:
    template <typename T>
    static const T* Find(const std::map<int32_t, Entry<T>>& map, int32_t nameID, Source& source, const T& fallback)
    {
        auto it = map.find(nameID);
        if (it == map.end())
        {
            source = kSourceNotFound;
            return &fallback;
        }
        source = it->second.source;
        return &it->second.value;
    }

    float m_Zero = 0.0f;
    Vector4f m_ZeroVector;
    int32_t m_NoBuffer = 0;
};

int32_t Name(const char* text)
{
    return PropertyNameToIndex(text);
}

template <typename T>
T ReadAt(const std::vector<uint8_t>& buffer, size_t offset)
{
    T value;
    std::memcpy(&value, buffer.data() + offset, sizeof(T));
    return value;
}

TEST(GpuProgramParametersTest, ValueBufferSizePerKind)
{
    GpuProgramParameters params;
    params.AddVectorParam(0, 0, 1, Name("_Cutoff"), -1, nullptr);
    params.AddMatrixParam(1, 0, Name("_MyMatrix"), 4, 4, -1, nullptr);
    params.AddTextureParam(2, 0, Name("_MainTex"), kTexDim2D, nullptr);
    EXPECT_EQ(params.GetValuesSize(), 16 + 68 + 12);
    EXPECT_EQ(params.GetState(), GpuProgramParameters::kStateChanged);

    params.AddBufferParam(2, Name("_Data"), nullptr, 5);
    EXPECT_EQ(params.GetValuesSize(), 96 + 3 * 4);
    ASSERT_EQ(params.GetBufferParams().size(), 3u);
    EXPECT_EQ(params.GetBufferParams()[0].nameID, -1);
    EXPECT_EQ(params.GetBufferParams()[0].value, -1);
    EXPECT_EQ(params.GetBufferParams()[2].value, 5);
}

TEST(GpuProgramParametersTest, BuiltinInstanceMatrixFillsItsBindingSlotOnly)
{
    GpuProgramParameters params;
    const int cb = params.AddConstantBuffer(Name("PerDraw"), 256);
    params.AddMatrixParam(3, 0, Name("glstate_matrix_mvp"), 4, 4, -1, nullptr);
    params.AddMatrixParam(7, 0, Name("_World2Object"), 4, 3, cb, nullptr);
    EXPECT_EQ(params.GetValuesSize(), 0);
    EXPECT_TRUE(params.GetValueParams().empty());
    EXPECT_TRUE(params.GetConstantBuffers()[0].valueParams.empty());

    const GpuProgramParameters::BuiltinMatrixBinding& mvp = params.GetBuiltinMatrixBinding(0);
    EXPECT_EQ(mvp.location, 3);
    EXPECT_EQ(mvp.rows, 4);
    EXPECT_EQ(mvp.cols, 4);
    EXPECT_EQ(mvp.constantBuffer, 0);
    const GpuProgramParameters::BuiltinMatrixBinding& inverse = params.GetBuiltinMatrixBinding(3);
    EXPECT_EQ(inverse.location, 7);
    EXPECT_EQ(inverse.cols, 3);
    EXPECT_EQ(uint32_t(inverse.constantBuffer), (uint32_t(Name("PerDraw")) & 0xFFFF) | (256u << 16));
    EXPECT_EQ(params.GetBuiltinMatrixBinding(1).location, -1);
}

TEST(GpuProgramParametersTest, MakeReadySortsTheLookupAndFindsAcrossSets)
{
    const int32_t zeta = Name("zz_GpuParamZeta");
    const int32_t alpha = Name("zz_GpuParamAlpha");
    const int32_t beta = Name("zz_GpuParamBeta");
    GpuProgramParameters params;
    const int cb = params.AddConstantBuffer(Name("zz_GpuParamBuffer"), 64);
    params.AddVectorParam(10, 0, 4, zeta, -1, nullptr);
    params.AddVectorParam(11, 0, 4, alpha, -1, nullptr);
    params.AddVectorParam(12, 0, 2, beta, cb, nullptr);
    params.MakeReady();
    EXPECT_EQ(params.GetState(), GpuProgramParameters::kStateReady);

    const std::vector<GpuProgramParameters::NameLookup>& lookup = params.GetNameLookup();
    ASSERT_EQ(lookup.size(), 3u);
    for (size_t i = 1; i < lookup.size(); ++i)
        EXPECT_LT(lookup[i - 1].nameID, lookup[i].nameID);

    int cbIndex = 99;
    const GpuProgramParameters::ValueParameter* found = params.FindValueParam(beta, &cbIndex);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->index, 12);
    EXPECT_EQ(cbIndex, cb);
    found = params.FindValueParam(zeta, &cbIndex);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->index, 10);
    EXPECT_EQ(cbIndex, -1);
    EXPECT_EQ(params.FindValueParam(Name("zz_GpuParamMissing"), nullptr), nullptr);

    params.AddTextureParam(0, 1, alpha, kTexDimCUBE, nullptr);
    EXPECT_NE(params.FindTextureParam(alpha, kTexDimCUBE), nullptr);
    EXPECT_EQ(params.FindTextureParam(alpha, kTexDim2D), nullptr);
}

TEST(GpuProgramParametersTest, NameCollectorCountsOrdinaryNamesOnce)
{
    PropertyNamesSet names;
    GpuProgramParameters first;
    first.AddVectorParam(0, 0, 4, Name("_Color"), -1, &names);
    first.AddTextureParam(0, 0, Name("_MainTex"), kTexDim2D, &names);
    first.AddVectorParam(1, 0, 4, -1, -1, &names);
    first.AddVectorParam(2, 0, 4, int32_t(0x40000000 + 32), -1, &names);
    GpuProgramParameters second;
    second.AddVectorParam(0, 0, 4, Name("_Color"), -1, &names);
    second.AddBufferParam(0, Name("_Points"), &names, 0);
    EXPECT_EQ(names.names.size(), 3u);
    EXPECT_EQ(names.valueSize, 16 + 12 + 4);
}

TEST(GpuProgramParametersTest, PrepareValuesWritesTheLayoutAndPatches)
{
    const int32_t cutoff = Name("zz_PrepCutoff");
    const int32_t tint = Name("zz_PrepTint");
    const int32_t transform = Name("zz_PrepTransform");
    const int32_t mainTex = Name("zz_PrepMainTex");
    const int32_t points = Name("zz_PrepPoints");
    const int32_t missing = Name("zz_PrepMissing");

    GpuProgramParameters params;
    params.AddVectorParam(0, 0, 1, cutoff, -1, nullptr);
    params.AddVectorParam(1, 0, 4, tint, -1, nullptr);
    params.AddMatrixParam(2, 0, transform, 4, 4, -1, nullptr);
    params.AddVectorParam(3, 0, 4, missing, -1, nullptr);
    params.AddTextureParam(0, 0, mainTex, kTexDim2D, nullptr);
    params.AddBufferParam(0, points, nullptr, 0);

    FakeProperties properties;
    properties.floats[cutoff] = {0.75f, ShaderPropertyLookup::kSourceMaterial};
    properties.vectors[tint] = {Vector4f(1, 2, 3, 4), ShaderPropertyLookup::kSourceGlobal};
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
        m[i] = float(i) + 0.5f;
    properties.matrices[transform] = {m, ShaderPropertyLookup::kSourceBuiltin};
    GfxTextureBinding binding;
    binding.textureID = 42;
    binding.mipBias = -0.5f;
    binding.dimension = kTexDim2D;
    properties.textures[mainTex] = {binding, ShaderPropertyLookup::kSourceMaterial};
    properties.buffers[points] = {17, ShaderPropertyLookup::kSourceGlobal};

    std::vector<uint8_t> buffer(params.GetValuesSize() + 32, 0xCD);
    GpuProgramParametersPatches patches;
    uint8_t* end = params.PrepareValues(properties, buffer.data(), &patches);
    ASSERT_EQ(end - buffer.data(), params.GetValuesSize());
    EXPECT_EQ(params.GetValuesSize(), 16 * 3 + 68 + 12 + 4);
    EXPECT_EQ(buffer[params.GetValuesSize()], 0xCD) << "nothing past the value buffer";

    // The global set in name order; every name here was registered in this order.
    std::map<int32_t, size_t> offsets;
    size_t offset = 0;
    for (const GpuProgramParameters::ValueParameter& p : params.GetValueParams())
    {
        offsets[p.nameID] = offset;
        offset += p.isMatrix ? 68 : 16;
    }
    EXPECT_FLOAT_EQ(ReadAt<float>(buffer, offsets[cutoff]), 0.75f);
    EXPECT_EQ(ReadAt<int32_t>(buffer, offsets[cutoff] + 4), 0);
    EXPECT_EQ(ReadAt<int32_t>(buffer, offsets[cutoff] + 12), 0);
    EXPECT_FLOAT_EQ(ReadAt<float>(buffer, offsets[tint] + 8), 3.0f);
    EXPECT_EQ(ReadAt<int32_t>(buffer, offsets[transform]), 16);
    EXPECT_FLOAT_EQ(ReadAt<float>(buffer, offsets[transform] + 4 + 15 * 4), 15.5f);
    EXPECT_FLOAT_EQ(ReadAt<float>(buffer, offsets[missing]), 0.0f);
    const GfxTextureBinding written = ReadAt<GfxTextureBinding>(buffer, offset);
    EXPECT_EQ(written.textureID, 42);
    EXPECT_EQ(written.mipBias, -0.5f);
    EXPECT_EQ(ReadAt<int32_t>(buffer, offset + 12), 17);

    // Material values are fixed once recorded; the global, built-in and missing ones may change.
    EXPECT_TRUE(patches.floats.empty());
    EXPECT_TRUE(patches.textures.empty());
    ASSERT_EQ(patches.vectors.size(), 2u);
    ASSERT_EQ(patches.matrices.size(), 1u);
    EXPECT_EQ(patches.matrices[0].nameID, transform);
    EXPECT_EQ(size_t(patches.matrices[0].offset), offsets[transform]);
    EXPECT_EQ(patches.matrices[0].source, &properties.matrices[transform].value);
    for (const GpuProgramParametersPatches::Patch& patch : patches.vectors)
    {
        if (patch.nameID == missing)
            EXPECT_EQ(patch.source, nullptr);
        else
            EXPECT_EQ(patch.nameID, tint);
    }
    ASSERT_EQ(patches.buffers.size(), 1u);
    EXPECT_EQ(size_t(patches.buffers[0].offset), offset + 12);
}

TEST(GpuProgramParametersTest, ConstantBufferValuesFollowTheGlobalSet)
{
    const int32_t a = Name("zz_CbA");
    const int32_t b = Name("zz_CbB");
    GpuProgramParameters params;
    const int cb = params.AddConstantBuffer(Name("zz_CbBuffer"), 32);
    params.AddVectorParam(0, 0, 4, b, cb, nullptr);
    params.AddVectorParam(0, 0, 4, a, -1, nullptr);
    FakeProperties properties;
    properties.vectors[a] = {Vector4f(1, 1, 1, 1), ShaderPropertyLookup::kSourceMaterial};
    properties.vectors[b] = {Vector4f(2, 2, 2, 2), ShaderPropertyLookup::kSourceMaterial};
    std::vector<uint8_t> buffer(params.GetValuesSize());
    params.PrepareValues(properties, buffer.data(), nullptr);
    EXPECT_EQ(params.GetState(), GpuProgramParameters::kStateReady);
    EXPECT_FLOAT_EQ(ReadAt<float>(buffer, 0), 1.0f);
    EXPECT_FLOAT_EQ(ReadAt<float>(buffer, 16), 2.0f);
}

TEST(CreateGpuProgramOutputTest, RecordsAreMadeOnceOnDemand)
{
    CreateGpuProgramOutput output;
    EXPECT_EQ(output.GetParams(), nullptr);
    EXPECT_EQ(output.GetChannelAssigns(), nullptr);
    GpuProgramParameters& params = output.CreateParams();
    EXPECT_EQ(&output.CreateParams(), &params);
    output.CreateChannelAssigns();
    EXPECT_NE(output.GetChannelAssigns(), nullptr);
}
} // namespace
