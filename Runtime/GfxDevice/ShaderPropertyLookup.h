#pragma once
// How program parameters read shader property values: the material's sheet first, then the
// global one. The materials code implements it over its property sheets.
#include <cstdint>

struct Vector4f;
class Matrix4x4f;
struct GfxTextureBinding;

class ShaderPropertyLookup
{
public:
    enum Source
    {
        kSourceMaterial = 0,
        kSourceGlobal = 1,
        kSourceBuiltin = 2,
        kSourceNoName = 3,
        kSourceNotFound = 4, // the value is the sheet's default
    };

    virtual ~ShaderPropertyLookup() {}
    // Each returns the value (a default when not found) and where it came from.
    virtual const float* FindFloat(int32_t nameID, Source& source) const = 0;
    virtual const Vector4f* FindVector(int32_t nameID, Source& source) const = 0;
    virtual const Matrix4x4f* FindMatrix(int32_t nameID, Source& source) const = 0;
    virtual const int32_t* FindBuffer(int32_t nameID, Source& source) const = 0;
    // Writes the binding of the texture property and returns the texture environment it came
    // from (null when not found).
    virtual const void* PrepareTextureBinding(int32_t nameID, GfxTextureBinding& binding, Source& source) const = 0;
};
