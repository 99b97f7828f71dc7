#include "Runtime/Animation/Motion.h"
#include <cmath>
#include "Runtime/Serialize/ClassTransferRegistration.h"

Motion::Motion(MemoryLabel label) : NamedObject(label), m_Users(kMemAnimation)
{
}

Motion::~Motion() = default;

void Motion::CleanupBeforeDelete()
{
    m_Users.clear();
    Super::CleanupBeforeDelete();
}

float Motion::GetTurnAdjustedSpeed()
{
    const Vector3f speed = GetAverageSpeed();
    const float angular = GetAverageAngularSpeed();
    const float length = std::sqrt(speed.x * speed.x + speed.y * speed.y + speed.z * speed.z);
    const float half = angular * 0.5f;
    return float((double(half * half) + 1.0) * double(length));
}

void Motion::LinkUser(UserCallback callback, void* user)
{
    for (const User& existing : m_Users)
        if (existing.callback == callback && existing.user == user)
            return;
    m_Users.push_back(User{callback, user});
}

void Motion::UnlinkUser(UserCallback callback, void* user)
{
    for (size_t i = 0; i < m_Users.size(); ++i)
        if (m_Users[i].callback == callback && m_Users[i].user == user)
        {
            m_Users.erase(m_Users.begin() + i);
            return;
        }
}

void Motion::NotifyUsers()
{
    // A callback may unlink its user: walk a copy.
    dynamic_array<User> users(m_Users);
    for (const User& user : users)
        user.callback(user.user);
}

IMPLEMENT_SERIALIZED_CLASS(Motion)
