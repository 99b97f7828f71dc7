#pragma once
// The animation module's services to renderers, skinning and the script host.
// Reached through the module interface registry (ModuleInterfaces.h); its operations are
// the ones the providing module offers.
class IAnimationBinding;

class IAnimation
{
public:
    virtual ~IAnimation() = 0;
    // A custom binding for curves on components of the class (and its subclasses) with that
    // custom binding type; null removes it. The caller keeps the binding alive.
    virtual void RegisterAnimationBinding(int classID, int customType, IAnimationBinding* binding)
    {
        (void)classID;
        (void)customType;
        (void)binding;
    }
};

inline IAnimation::~IAnimation() {}
