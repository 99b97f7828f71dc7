#pragma once
// Which shader properties a program reads, where, and how they are packed into the one value
// buffer written each time the program is bound.
#include <cstdint>
#include <set>
#include <vector>
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"

class ShaderPropertyLookup;

// Property names a shader reads, with the bytes their values take.
struct PropertyNamesSet
{
    std::set<int32_t> names;
    int32_t valueSize = 0;
};

// Where prepared values came from a sheet that may change, so a recorded buffer can be
// patched instead of prepared again.
struct GpuProgramParametersPatches
{
    struct Patch
    {
        int32_t nameID;
        const void* source; // null when the property was not found
        int32_t offset;
    };
    std::vector<Patch> floats;
    std::vector<Patch> vectors;
    std::vector<Patch> matrices;
    std::vector<Patch> textures;
    std::vector<Patch> buffers;
};

class GpuProgramParameters
{
public:
    struct ValueParameter
    {
        int32_t nameID;
        int32_t index;
        int32_t arraySize;
        int32_t dataType;
        uint8_t rowCount;
        uint8_t colCount;
        uint8_t isMatrix;
    };
    struct NameLookup
    {
        int32_t nameID;
        uint32_t location; // low 16 bits: constant buffer (0xFFFF global), high 16: index in its set
    };
    struct TextureParameter
    {
        int32_t nameID;
        int32_t index;
        int32_t samplerUnit;
        int32_t dimension;
    };
    struct BufferParameter
    {
        int32_t nameID;
        int32_t index;
        int32_t value;
    };
    struct ConstantBuffer
    {
        int32_t nameID;
        std::vector<ValueParameter> valueParams;
        int32_t size;
    };
    typedef ::BuiltinMatrixBinding BuiltinMatrixBinding;
    enum State
    {
        kStateFresh = 0,
        kStateChanged = 1,
        kStateReady = 2,
    };
    enum
    {
        kGlobalConstantBuffer = 0xFFFF,
    };

    GpuProgramParameters();

    void AddVectorParam(int index, int dataType, int dimension, int32_t nameID, int constantBufferIndex,
                        PropertyNamesSet* names);
    void AddMatrixParam(int index, int dataType, int32_t nameID, int rows, int cols, int constantBufferIndex,
                        PropertyNamesSet* names);
    void AddTextureParam(int index, int samplerUnit, int32_t nameID, int dimension, PropertyNamesSet* names);
    void AddBufferParam(int index, int32_t nameID, PropertyNamesSet* names, int value);
    // Adds an empty constant buffer and returns its index.
    int AddConstantBuffer(int32_t nameID, int size);

    void MakeReady();
    const ValueParameter* FindValueParam(int32_t nameID, int* constantBufferIndex) const;
    const TextureParameter* FindTextureParam(int32_t nameID, int dimension) const;

    // Writes the value buffer and returns the end of what was written.
    uint8_t* PrepareValues(const ShaderPropertyLookup& properties, uint8_t* buffer,
                           GpuProgramParametersPatches* patches);

    const std::vector<ValueParameter>& GetValueParams() const { return m_ValueParams; }
    const std::vector<NameLookup>& GetNameLookup() const { return m_NameLookup; }
    const std::vector<TextureParameter>& GetTextureParams() const { return m_TextureParams; }
    const std::vector<BufferParameter>& GetBufferParams() const { return m_BufferParams; }
    const std::vector<ConstantBuffer>& GetConstantBuffers() const { return m_ConstantBuffers; }
    const BuiltinMatrixBinding& GetBuiltinMatrixBinding(int slot) const { return m_BuiltinMatrices[slot]; }
    int GetValuesSize() const { return m_ValuesSize; }
    State GetState() const { return m_State; }

private:
    std::vector<ValueParameter>& ValueSet(int constantBufferIndex);
    void Changed() { m_State = kStateChanged; }

    std::vector<ValueParameter> m_ValueParams;
    std::vector<NameLookup> m_NameLookup;
    std::vector<TextureParameter> m_TextureParams;
    std::vector<BufferParameter> m_BufferParams;
    std::vector<ConstantBuffer> m_ConstantBuffers;
    BuiltinMatrixBinding m_BuiltinMatrices[kShaderInstanceMatCount];
    int32_t m_ValuesSize;
    State m_State;
};
