#pragma once
// The controller asset an Animator refers to: the compiled controller, its clips, the
// names of its IDs and its state-machine behaviours.
#include <cstdint>
#include <memory>
#include <string>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/NamedObject.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Player/UserList.h"

class AnimationClip;
class MonoBehaviour;
struct ClipSetHolder;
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
    virtual void CopyAnimationClips(dynamic_array<PPtr<AnimationClip>>& clips) const = 0;
    // What every Animator of the controller binds against, built on first use and kept while
    // the constant and the clip list stay the same; null without a constant.
    std::shared_ptr<const ClipSetHolder> GetClipSet();

    // Tells the users, then drops every link.
    void CleanupBeforeDelete() override;
    // Follows every live clip the controller uses: a clip that changes makes the controller
    // tell its users ("OnDidModifyAnimatorController").
    virtual void UpdateDependencies();

    // The Animators that play the controller link themselves here.
    UserList& GetUsers() { return m_Users; }
    size_t GetDependencyCount() const { return m_Dependencies.size(); }

protected:
    // Drops the clip set, then tells the users.
    void NotifyUsersOfChange();
    // The next GetClipSet builds it again.
    void DropClipSet();

private:
    void ClearDependencies();
    static void OnDidModifyMotion(void* controller);

    UserList m_Users;
    dynamic_array<InstanceID> m_Dependencies;
    std::shared_ptr<const ClipSetHolder> m_ClipSet;
};
