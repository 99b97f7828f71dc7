#pragma once
// The animation clips module's network state of legacy animation components.
// Reached through the module interface registry (ModuleInterfaces.h); its operations are
// the ones the providing module offers.
class IAnimationStateNetworkProvider
{
public:
    virtual ~IAnimationStateNetworkProvider() = 0;
};

inline IAnimationStateNetworkProvider::~IAnimationStateNetworkProvider() {}
