#include "Runtime/GI/Enlighten/GIEnvironmentCapture.h"
#include <algorithm>
#include <cstring>
#include <vector>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/GI/Enlighten/GISkyboxCapture.h"
#include "Runtime/GI/RenderSettings.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Shaders/MaterialColorSpace.h"

namespace
{
uint8_t ToByte(float v)
{
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f);
}

bool CaptureFlat(const RenderSettings& settings, int n, float* output)
{
    const ColorRGBAf& sky = settings.GetAmbientSkyColor();
    const float intensity = settings.GetAmbientIntensity();
    const float texel[4] = {GammaToLinearSpace(sky.r * intensity), GammaToLinearSpace(sky.g * intensity),
                            GammaToLinearSpace(sky.b * intensity), sky.a * intensity};
    for (size_t i = 0; i < size_t(6) * size_t(n) * size_t(n); ++i)
        std::memcpy(output + i * 4, texel, sizeof(texel));
    return true;
}

bool CaptureTrilight(const RenderSettings& settings, int n, float* output)
{
    const float intensity = settings.GetAmbientIntensity();
    const ColorRGBAf* faces[6] = {&settings.GetAmbientEquatorColor(), &settings.GetAmbientEquatorColor(),
                                  &settings.GetAmbientSkyColor(),     &settings.GetAmbientGroundColor(),
                                  &settings.GetAmbientEquatorColor(), &settings.GetAmbientEquatorColor()};
    std::vector<uint8_t> pixels(size_t(n) * size_t(n) * 4);
    ImageReference image(n, n, n * 4, kTexFormatARGB32, pixels.data());
    const GIEnvironmentConversion context = {output, 1.0f};
    for (int face = 0; face < 6; ++face)
    {
        const ColorRGBAf& c = *faces[face];
        const uint8_t argb[4] = {ToByte(c.a * intensity), ToByte(c.r * intensity), ToByte(c.g * intensity),
                                 ToByte(c.b * intensity)};
        for (size_t i = 0; i < pixels.size(); i += 4)
            std::memcpy(&pixels[i], argb, 4);
        ConvertGIEnvironmentFace(context, image, face);
    }
    return true;
}
} // namespace

void ConvertGIEnvironmentFace(const GIEnvironmentConversion& context, const ImageReference& image, int face)
{
    const TextureFormat format = image.GetFormat();
    if (format != kTexFormatARGB32 && format != kTexFormatARGBFloat)
        return;
    const float k = GammaToLinearSpace(context.intensity);
    const bool bytes = format == kTexFormatARGB32;
    const bool convert = bytes || GetActiveColorSpace() != 1;
    const int n = image.GetWidth();
    for (int row = 0; row < n; ++row)
    {
        const uint8_t* line = image.GetRowPtr(row);
        for (int column = 0; column < n; ++column)
        {
            float rgb[3];
            for (int c = 0; c < 3; ++c)
            {
                if (bytes)
                    rgb[c] = line[column * 4 + 1 + c] / 255.0f;
                else
                    std::memcpy(&rgb[c], line + column * 16 + (1 + c) * 4, 4);
                if (convert)
                    rgb[c] = GammaToLinearSpace(rgb[c]);
            }
            float* out = context.output + ((size_t(face) * n + row) * n + column) * 4;
            out[0] = rgb[0] * k;
            out[1] = rgb[1] * k;
            out[2] = rgb[2] * k;
            out[3] = 1.0f;
        }
    }
}

bool CaptureGIEnvironment(int resolution, float* output)
{
    RenderSettings* settings = GetRenderSettingsPtr();
    if (output == nullptr || settings == nullptr || resolution <= 0)
        return false;
    const int mode = settings->GetAmbientMode();
    if (mode == 0)
        if (Material* skybox = settings->GetSkyboxMaterial())
            return CaptureSkyboxEnvironment(*skybox, resolution, output);
    if (mode == 1)
        return CaptureTrilight(*settings, resolution, output);
    return CaptureFlat(*settings, resolution, output);
}
