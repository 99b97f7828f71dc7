#pragma once
// The GI kit's environment: a cube of linear RGB radiance (faces +X, −X, +Y, −Y, +Z, −Z, each
// resolution² texels of four floats) filled from the render settings' ambient light.
class ImageReference;

struct GIEnvironmentConversion
{
    float* output;
    float intensity;
};

// False without an output or when the sky cannot be rendered; the output may then be partly written.
bool CaptureGIEnvironment(int resolution, float* output);
// Writes one face from an 8-bit ARGB or float ARGB image (other formats are ignored), in linear
// colour times ToLinear(intensity), alpha 1.
void ConvertGIEnvironmentFace(const GIEnvironmentConversion& context, const ImageReference& image, int face);
