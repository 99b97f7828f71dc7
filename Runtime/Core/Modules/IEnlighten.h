#pragma once
// The global illumination runtime's services to the renderers.
// Reached through the module interface registry (ModuleInterfaces.h); its operations are
// the ones the providing module offers.
class BaseRenderer;
struct ColorRGBAf;

class IEnlighten
{
public:
    virtual ~IEnlighten() = 0;
    // The renderer's emission colour for the realtime lighting.
    virtual void UpdateRendererEmission(BaseRenderer&, const ColorRGBAf&) {}
};

inline IEnlighten::~IEnlighten() {}
