#pragma once
// Program parameters read their values through a sheet and the global state.
#include "Runtime/GfxDevice/ShaderPropertyLookup.h"

struct GlobalShaderState;
namespace Veltrace
{
class PropertySheet;
}

class PropertySheetLookup : public ShaderPropertyLookup
{
public:
    PropertySheetLookup(const Veltrace::PropertySheet* sheet, const GlobalShaderState& global)
        : m_Sheet(sheet), m_Global(global)
    {
    }
    const float* FindFloat(int32_t nameID, Source& source) const override;
    const Vector4f* FindVector(int32_t nameID, Source& source) const override;
    const Matrix4x4f* FindMatrix(int32_t nameID, Source& source) const override;
    const int32_t* FindBuffer(int32_t nameID, Source& source) const override;
    const void* PrepareTextureBinding(int32_t nameID, GfxTextureBinding& binding, Source& source) const override;

private:
    const Veltrace::PropertySheet* m_Sheet;
    const GlobalShaderState& m_Global;
};
