#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include <algorithm>
#include <cstring>
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/BuiltinShaderParamLookup.h"
#include "Runtime/GfxDevice/ShaderPropertyLookup.h"

namespace
{
enum
{
    kVectorValueSize = 16,
    kMatrixValueSize = 68,
    kTextureValueSize = 12,
    kBufferValueSize = 4,
};

void CollectName(PropertyNamesSet* names, int32_t nameID, int size)
{
    if (names == nullptr)
        return;
    FastPropertyName name;
    name.index = nameID;
    if (!name.IsMaterialProperty())
        return;
    if (names->names.insert(nameID).second)
        names->valueSize += size;
}

bool ByName(const GpuProgramParameters::ValueParameter& a, const GpuProgramParameters::ValueParameter& b)
{
    return a.nameID < b.nameID;
}

// Sources 1, 2 and 4 may change after recording.
void RecordPatch(std::vector<GpuProgramParametersPatches::Patch>* list, ShaderPropertyLookup::Source source,
                 int32_t nameID, const void* value, const uint8_t* start, const uint8_t* at)
{
    if (list == nullptr)
        return;
    if (source != ShaderPropertyLookup::kSourceGlobal && source != ShaderPropertyLookup::kSourceBuiltin &&
        source != ShaderPropertyLookup::kSourceNotFound)
        return;
    list->push_back({nameID, source == ShaderPropertyLookup::kSourceNotFound ? nullptr : value,
                     int32_t(at - start)});
}
} // namespace

GpuProgramParameters::GpuProgramParameters() : m_ValuesSize(0), m_State(kStateFresh)
{
}

std::vector<GpuProgramParameters::ValueParameter>& GpuProgramParameters::ValueSet(int constantBufferIndex)
{
    if (constantBufferIndex < 0 || size_t(constantBufferIndex) >= m_ConstantBuffers.size())
        return m_ValueParams;
    return m_ConstantBuffers[constantBufferIndex].valueParams;
}

int GpuProgramParameters::AddConstantBuffer(int32_t nameID, int size)
{
    m_ConstantBuffers.push_back(ConstantBuffer{nameID, {}, size});
    Changed();
    return int(m_ConstantBuffers.size()) - 1;
}

void GpuProgramParameters::AddVectorParam(int index, int dataType, int dimension, int32_t nameID,
                                          int constantBufferIndex, PropertyNamesSet* names)
{
    ValueSet(constantBufferIndex)
        .push_back(ValueParameter{nameID, index, 1, dataType, 1, uint8_t(dimension), 0});
    m_ValuesSize += kVectorValueSize;
    CollectName(names, nameID, kVectorValueSize);
    Changed();
}

void GpuProgramParameters::AddMatrixParam(int index, int dataType, int32_t nameID, int rows, int cols,
                                          int constantBufferIndex, PropertyNamesSet* names)
{
    FastPropertyName name;
    name.index = nameID;
    int slot = -1;
    if (IsBuiltinInstanceMatrixParam(name.GetName(), &slot))
    {
        BuiltinMatrixBinding& binding = m_BuiltinMatrices[slot];
        binding.location = index;
        binding.rows = int16_t(rows);
        binding.cols = int16_t(cols);
        binding.constantBuffer = 0;
        if (constantBufferIndex >= 0 && size_t(constantBufferIndex) < m_ConstantBuffers.size())
        {
            const ConstantBuffer& cb = m_ConstantBuffers[constantBufferIndex];
            binding.constantBuffer = int32_t((uint32_t(cb.nameID) & 0xFFFFu) | (uint32_t(cb.size) << 16));
        }
        Changed();
        return;
    }
    ValueSet(constantBufferIndex)
        .push_back(ValueParameter{nameID, index, 1, dataType, uint8_t(rows), uint8_t(cols), 1});
    m_ValuesSize += kMatrixValueSize;
    CollectName(names, nameID, kMatrixValueSize);
    Changed();
}

void GpuProgramParameters::AddTextureParam(int index, int samplerUnit, int32_t nameID, int dimension,
                                           PropertyNamesSet* names)
{
    m_TextureParams.push_back(TextureParameter{nameID, index, samplerUnit, dimension});
    m_ValuesSize += kTextureValueSize;
    CollectName(names, nameID, kTextureValueSize);
    Changed();
}

void GpuProgramParameters::AddBufferParam(int index, int32_t nameID, PropertyNamesSet* names, int value)
{
    if (index < 0)
        return;
    while (m_BufferParams.size() < size_t(index) + 1)
    {
        m_BufferParams.push_back(BufferParameter{-1, 0, -1});
        m_ValuesSize += kBufferValueSize;
    }
    m_BufferParams[index] = BufferParameter{nameID, index, value};
    CollectName(names, nameID, kBufferValueSize);
}

void GpuProgramParameters::MakeReady()
{
    if (m_State != kStateChanged)
        return;
    m_NameLookup.clear();
    std::stable_sort(m_ValueParams.begin(), m_ValueParams.end(), ByName);
    for (size_t i = 0; i < m_ValueParams.size(); ++i)
        m_NameLookup.push_back(NameLookup{m_ValueParams[i].nameID, kGlobalConstantBuffer | uint32_t(i) << 16});
    for (size_t cb = 0; cb < m_ConstantBuffers.size(); ++cb)
    {
        std::vector<ValueParameter>& set = m_ConstantBuffers[cb].valueParams;
        std::stable_sort(set.begin(), set.end(), ByName);
        for (size_t i = 0; i < set.size(); ++i)
            m_NameLookup.push_back(NameLookup{set[i].nameID, uint32_t(cb) | uint32_t(i) << 16});
    }
    std::stable_sort(m_NameLookup.begin(), m_NameLookup.end(),
                     [](const NameLookup& a, const NameLookup& b) { return a.nameID < b.nameID; });
    m_State = kStateReady;
}

const GpuProgramParameters::ValueParameter* GpuProgramParameters::FindValueParam(int32_t nameID,
                                                                                 int* constantBufferIndex) const
{
    for (const NameLookup& entry : m_NameLookup)
    {
        if (entry.nameID != nameID)
            continue;
        uint32_t cb = entry.location & 0xFFFFu;
        uint32_t index = entry.location >> 16;
        if (constantBufferIndex != nullptr)
            *constantBufferIndex = cb == kGlobalConstantBuffer ? -1 : int(cb);
        const std::vector<ValueParameter>& set =
            cb == kGlobalConstantBuffer ? m_ValueParams : m_ConstantBuffers[cb].valueParams;
        return &set[index];
    }
    return nullptr;
}

const GpuProgramParameters::TextureParameter* GpuProgramParameters::FindTextureParam(int32_t nameID,
                                                                                     int dimension) const
{
    for (const TextureParameter& param : m_TextureParams)
        if (param.nameID == nameID && param.dimension == dimension)
            return &param;
    return nullptr;
}

uint8_t* GpuProgramParameters::PrepareValues(const ShaderPropertyLookup& properties, uint8_t* buffer,
                                             GpuProgramParametersPatches* patches)
{
    if (m_State == kStateChanged)
        MakeReady();
    uint8_t* const start = buffer;
    auto writeValues = [&](const std::vector<ValueParameter>& set) {
        for (const ValueParameter& param : set)
        {
            ShaderPropertyLookup::Source source = ShaderPropertyLookup::kSourceNotFound;
            if (param.isMatrix || param.arraySize > 1)
            {
                const int32_t count = 16;
                std::memcpy(buffer, &count, 4);
                const Matrix4x4f* value = properties.FindMatrix(param.nameID, source);
                RecordPatch(patches ? &patches->matrices : nullptr, source, param.nameID, value, start, buffer);
                if (value != nullptr)
                    std::memcpy(buffer + 4, value->GetPtr(), 64);
                else
                    std::memcpy(buffer + 4, Matrix4x4f::identity.GetPtr(), 64);
                buffer += kMatrixValueSize;
            }
            else if (param.colCount == 1)
            {
                const float* value = properties.FindFloat(param.nameID, source);
                RecordPatch(patches ? &patches->floats : nullptr, source, param.nameID, value, start, buffer);
                float words[4] = {value != nullptr ? *value : 0.0f, 0.0f, 0.0f, 0.0f};
                std::memcpy(buffer, words, kVectorValueSize);
                buffer += kVectorValueSize;
            }
            else
            {
                const Vector4f* value = properties.FindVector(param.nameID, source);
                RecordPatch(patches ? &patches->vectors : nullptr, source, param.nameID, value, start, buffer);
                Vector4f v = value != nullptr ? *value : Vector4f();
                std::memcpy(buffer, &v, kVectorValueSize);
                buffer += kVectorValueSize;
            }
        }
    };
    writeValues(m_ValueParams);
    for (const ConstantBuffer& cb : m_ConstantBuffers)
        writeValues(cb.valueParams);

    for (const TextureParameter& param : m_TextureParams)
    {
        ShaderPropertyLookup::Source source = ShaderPropertyLookup::kSourceNotFound;
        GfxTextureBinding binding;
        const void* env = properties.PrepareTextureBinding(param.nameID, binding, source);
        RecordPatch(patches ? &patches->textures : nullptr, source, param.nameID, env, start, buffer);
        std::memcpy(buffer, &binding, kTextureValueSize);
        buffer += kTextureValueSize;
    }
    for (const BufferParameter& param : m_BufferParams)
    {
        ShaderPropertyLookup::Source source = ShaderPropertyLookup::kSourceNotFound;
        const int32_t* value = param.nameID != -1 ? properties.FindBuffer(param.nameID, source) : nullptr;
        if (param.nameID != -1)
            RecordPatch(patches ? &patches->buffers : nullptr, source, param.nameID, value, start, buffer);
        int32_t word = value != nullptr ? *value : 0;
        std::memcpy(buffer, &word, kBufferValueSize);
        buffer += kBufferValueSize;
    }
    return buffer;
}
