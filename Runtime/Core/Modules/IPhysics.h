#pragma once
// The 3D physics module's services.
// Reached through the module interface registry (ModuleInterfaces.h); its operations are
// the ones the providing module offers.
class IPhysics
{
public:
    virtual ~IPhysics() = 0;
};

inline IPhysics::~IPhysics() {}
