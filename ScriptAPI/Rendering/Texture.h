#pragma once
// The common base of the scripts' textures: size, filter and wrap modes; and the engine's
// colour space as new render textures read it.
#include <cstdint>
#include "ScriptAPI/Object.h"

namespace OrvexEngine
{
enum class FilterMode : int32_t
{
    Point = 0,
    Bilinear = 1,
    Trilinear = 2,
};

enum class TextureWrapMode : int32_t
{
    Repeat = 0,
    Clamp = 1,
};

enum class ColorSpace : int32_t
{
    Uninitialized = -1,
    Gamma = 0,
    Linear = 1,
};

class Texture : public Object
{
    ORVEX_SCRIPT_CLASS_BODY(Texture)
public:
    // The size of the texture data; each texture kind answers for itself.
    virtual int32_t get_width() const;
    // Raises Exception "not implemented" unless a texture kind can resize.
    virtual void set_width(int32_t value);
    virtual int32_t get_height() const;
    virtual void set_height(int32_t value);
    void set_filterMode(FilterMode value);
    void set_wrapMode(TextureWrapMode value);

private:
    static int32_t Internal_GetWidth(const Texture* texture);
    static int32_t Internal_GetHeight(const Texture* texture);
};

class QualitySettings final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(QualitySettings)
public:
    // Linear only where the device renders in linear space.
    static ColorSpace get_activeColorSpace();
};
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::FilterMode)
ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::TextureWrapMode)
ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::ColorSpace)
