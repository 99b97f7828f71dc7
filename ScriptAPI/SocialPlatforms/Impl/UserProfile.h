#pragma once
// The generic user profile and local user that any platform fills.
#include "ScriptAPI/SocialPlatforms/SocialInterfaces.h"
#include "ScriptAPI/Texture2D.h"

namespace OrvexEngine::SocialPlatforms::Impl
{
// The profile's fields and members, over the interface the class implements: a profile is
// an IUserProfile, the local user an ILocalUser (itself a profile). Both layouts are the same.
template <class Interface> class UserProfileMembers : public Interface
{
public:
    ScriptString ToString() const;
    void SetUserName(const ScriptString& name) { m_UserName = name; }
    void SetUserID(const ScriptString& id) { m_ID = id; }
    void SetImage(const Ref<Texture2D>& image) { m_Image = image; }
    virtual ScriptString get_userName() const { return m_UserName; }
    virtual ScriptString get_id() const { return m_ID; }
    virtual bool get_isFriend() const { return m_IsFriend; }
    virtual UserState get_state() const { return m_State; }

    ScriptString m_UserName;
    ScriptString m_ID;
    bool m_IsFriend = false;
    UserState m_State = UserState::Offline;
    Ref<Texture2D> m_Image;

protected:
    // "Uninitialized", id "0", not a friend, offline, a new 32 x 32 image.
    UserProfileMembers();
    UserProfileMembers(const ScriptString& name, const ScriptString& id, bool isFriend, UserState state,
                       const Ref<Texture2D>& image);
};

class UserProfile : public UserProfileMembers<IUserProfile>
{
    ORVEX_SCRIPT_CLASS_BODY(UserProfile)
public:
    UserProfile() = default;
    UserProfile(const ScriptString& name, const ScriptString& id, bool isFriend, UserState state,
                const Ref<Texture2D>& image)
        : UserProfileMembers(name, id, isFriend, state, image)
    {
    }
};

class LocalUser : public UserProfileMembers<ILocalUser>
{
    ORVEX_SCRIPT_CLASS_BODY(LocalUser)
public:
    LocalUser();
    // Signs in through the active platform, which fills this user and then calls back.
    void Authenticate(const Action<bool>& callback) override;
    bool get_authenticated() const override { return m_Authenticated; }
    void SetFriends(const ScriptArray<Ref<IUserProfile>>& friends) { m_Friends = friends; }
    void SetAuthenticated(bool value) { m_Authenticated = value; }
    void SetUnderage(bool value) { m_Underage = value; }

    ScriptArray<Ref<IUserProfile>> m_Friends;
    bool m_Authenticated = false;
    bool m_Underage = false;
};

void DefineUserProfileClasses();
} // namespace OrvexEngine::SocialPlatforms::Impl
