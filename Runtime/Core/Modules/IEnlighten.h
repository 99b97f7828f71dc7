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
    // A renderer's colour changed: written into its system's albedo; false when it has none.
    virtual bool RendererColorChanged(BaseRenderer&, const ColorRGBAf&) { return false; }
    // A renderer's albedo must be rendered again; false when it belongs to no system.
    virtual bool RendererAlbedoChanged(int rendererInstanceID)
    {
        (void)rendererInstanceID;
        return false;
    }
};

inline IEnlighten::~IEnlighten() {}
