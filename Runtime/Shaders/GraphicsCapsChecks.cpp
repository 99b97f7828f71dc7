#include "Runtime/Shaders/GraphicsCapsChecks.h"
#include <cstdio>
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace
{
std::string Format(const char* format, const GraphicsCaps& caps)
{
    char message[512];
    std::snprintf(message, sizeof(message), format, caps.rendererString.c_str(), caps.apiVersionMajor,
                  caps.apiVersionMinor);
    return message;
}
} // namespace

std::string GetGPURequirementMessage(const GraphicsCaps& caps, GfxDeviceRenderer renderer)
{
    const int version = caps.apiVersionMajor * 10 + caps.apiVersionMinor;
    if (renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES3x)
    {
        const int level = caps.glesLevel;
        if (level >= 3 && level <= 5 && version <= 30)
            return Format("OpenGL ES 3.1 is required. Your GPU (%s) or OpenGL ES drivers only supports OpenGL %i.%i",
                          caps);
        if (level == 1 && version < 20)
            return Format("OpenGL ES 2.0 is required. Your GPU (%s) or OpenGL ES drivers only supports OpenGL %i.%i",
                          caps);
        if (level == 2 && version == 0)
            return Format("Your GPU (%s) or driver doesn't support OpenGL ES 3", caps);
        if (level == 2 && version < 30)
            return Format("OpenGL ES 3.0 is required. Your GPU (%s) or OpenGL ES drivers only supports OpenGL %i.%i",
                          caps);
        return std::string();
    }
    if (renderer == kGfxRendererOpenGLCore && version < 32)
        return Format("OpenGL 3.2 is required. Your GPU (%s) or OpenGL drivers only supports OpenGL %i.%i", caps);
    return std::string();
}

int UpdateDerivedGraphicsCaps(GraphicsCaps& caps, int physicalMemoryMB)
{
    caps.hasDerivedHighEnd = caps.shaderLevel >= 30 && caps.supportsRenderTextureFormat[1] != 0 &&
                             caps.hasDeviceFlagA && caps.hasDeviceFlagB && caps.hasDeviceFlagC &&
                             (physicalMemoryMB == 0 || physicalMemoryMB >= 450);
    caps.hasDerivedSecondary = false;
    return physicalMemoryMB;
}
