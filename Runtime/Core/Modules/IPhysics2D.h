#pragma once
// The 2D physics module's services.
// Reached through the module interface registry (ModuleInterfaces.h); its operations are
// the ones the providing module offers.
class IPhysics2D
{
public:
    virtual ~IPhysics2D() = 0;
};

inline IPhysics2D::~IPhysics2D() {}
