#pragma once
// What an animator state plays: the abstract motion with the list of its users, which it
// tells when it changes ("OnDidModifyMotion").
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/NamedObject.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector3.h"

class Motion : public NamedObject
{
    REGISTER_DERIVED_CLASS(Motion, NamedObject)
public:
    // A user is told through its callback; the same user and data are linked once.
    typedef void (*UserCallback)(void* user);
    explicit Motion(MemoryLabel label);
    ~Motion() override;

    void CleanupBeforeDelete() override;

    virtual float GetDuration() = 0;
    virtual float GetAverageAngularSpeed() = 0;
    virtual Vector3f GetAverageSpeed() = 0;
    virtual float GetTurnAdjustedSpeed();
    virtual bool HasLoopTime() = 0;
    virtual bool AnimatesHumanoidMuscles() = 0;
    virtual bool IsLegacy() = 0;

    void LinkUser(UserCallback callback, void* user);
    void UnlinkUser(UserCallback callback, void* user);
    size_t GetUserCount() const { return m_Users.size(); }

protected:
    // Sends "OnDidModifyMotion" to every user.
    void NotifyUsers();

private:
    struct User
    {
        UserCallback callback;
        void* user;
    };
    dynamic_array<User> m_Users;
};
