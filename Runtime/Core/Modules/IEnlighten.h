#pragma once
// The global illumination runtime's services to the renderers.
// Reached through the module interface registry (ModuleInterfaces.h); its operations are
// the ones the providing module offers.
class IEnlighten
{
public:
    virtual ~IEnlighten() = 0;
};

inline IEnlighten::~IEnlighten() {}
