#include "Runtime/Shaders/PropertySheetLookup.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"

using Veltrace::PropertySheet;
using Veltrace::PropertySource;

const float* PropertySheetLookup::FindFloat(int32_t nameID, Source& source) const
{
    PropertySource found;
    const float* value = PropertySheet::FindFloatValue(m_Sheet, m_Global, nameID, found);
    source = Source(found);
    return value;
}

const Vector4f* PropertySheetLookup::FindVector(int32_t nameID, Source& source) const
{
    PropertySource found;
    const Vector4f* value = PropertySheet::FindVectorValue(m_Sheet, m_Global, nameID, found);
    source = Source(found);
    return value;
}

const Matrix4x4f* PropertySheetLookup::FindMatrix(int32_t nameID, Source& source) const
{
    PropertySource found;
    const Matrix4x4f* value = PropertySheet::FindMatrixValue(m_Sheet, m_Global, nameID, found);
    source = Source(found);
    return value;
}

const int32_t* PropertySheetLookup::FindBuffer(int32_t nameID, Source& source) const
{
    PropertySource found;
    const int32_t* value = PropertySheet::FindBufferValue(m_Sheet, m_Global, nameID, found);
    source = Source(found);
    return value;
}

const void* PropertySheetLookup::PrepareTextureBinding(int32_t nameID, GfxTextureBinding& binding,
                                                       Source& source) const
{
    PropertySource found;
    const Veltrace::TexEnv* env = PropertySheet::FindTextureValueAnyDimension(m_Sheet, m_Global, nameID, found);
    env->PrepareTextureBinding(binding);
    source = Source(found);
    return found == Veltrace::kPropertySourceNotFound ? nullptr : env;
}
