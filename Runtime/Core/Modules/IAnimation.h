#pragma once
// The animation module's services to renderers, skinning and the script host.
// Reached through the module interface registry (ModuleInterfaces.h); its operations are
// the ones the providing module offers.
class IAnimation
{
public:
    virtual ~IAnimation() = 0;
};

inline IAnimation::~IAnimation() {}
