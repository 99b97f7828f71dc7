#pragma once
// The 3D raycast service of the physics module.
// Reached through the module interface registry (ModuleInterfaces.h); its operations are
// the ones the providing module offers.
class IRaycast
{
public:
    virtual ~IRaycast() = 0;
};

inline IRaycast::~IRaycast() {}
