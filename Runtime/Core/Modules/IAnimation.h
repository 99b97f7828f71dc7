#pragma once
// The animation module's services to renderers, skinning and the script host.
// Reached through the module interface registry (ModuleInterfaces.h); its operations are
// the ones the providing module offers.
#include <cstdint>

class IAnimationBinding;
class Object;
struct JobFence;

class IAnimation
{
public:
    virtual ~IAnimation() = 0;
    // The skeleton node of each bone path hash of an Animator without transform hierarchy;
    // false when one is missing (logged once) or the Animator has its transforms.
    virtual bool GetSkeletonNodeIndices(Object& animator, const uint32_t* boneHashes, int count, uint16_t* nodeIndices)
    {
        (void)animator;
        (void)boneHashes;
        (void)count;
        (void)nodeIndices;
        return false;
    }
    // A custom binding for curves on components of the class (and its subclasses) with that
    // custom binding type; null removes it. The caller keeps the binding alive.
    virtual void RegisterAnimationBinding(int classID, int customType, IAnimationBinding* binding)
    {
        (void)classID;
        (void)customType;
        (void)binding;
    }
    // The fence of the Animator's last pose job: a skinning job depends on it and then takes
    // its place. Null without an animation module.
    virtual JobFence* GetJobFence(Object& animator)
    {
        (void)animator;
        return nullptr;
    }
};

inline IAnimation::~IAnimation() {}
