#pragma once
// The controller asset an Animator refers to: the compiled controller, its clips, the
// names of its IDs and its state-machine behaviours.
#include <cstdint>
#include <string>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/NamedObject.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/dynamic_array.h"

class AnimationClip;
class MonoBehaviour;
namespace strovan
{
namespace animation
{
struct ControllerConstant;
}
} // namespace strovan

class RuntimeAnimatorController : public NamedObject
{
    REGISTER_DERIVED_CLASS(RuntimeAnimatorController, NamedObject)
public:
    explicit RuntimeAnimatorController(MemoryLabel label);
    ~RuntimeAnimatorController() override;

    virtual const strovan::animation::ControllerConstant* GetControllerConstant() const = 0;
    virtual const dynamic_array<PPtr<AnimationClip>>& GetAnimationClips() const = 0;
    // The name stored for the ID; "" when there is none.
    virtual std::string StringFromID(uint32_t id) const = 0;
    virtual const dynamic_array<PPtr<MonoBehaviour>>& GetStateMachineBehaviours() const = 0;
    virtual bool GetMultiThreadedStateMachine() const = 0;
};
