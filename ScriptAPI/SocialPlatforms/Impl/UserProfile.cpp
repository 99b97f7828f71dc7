#include "ScriptAPI/SocialPlatforms/Impl/UserProfile.h"
#include <cstddef>
#include <string>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/SocialPlatforms/Social.h"

namespace OrvexEngine::SocialPlatforms::Impl
{
template <class Interface> UserProfileMembers<Interface>::UserProfileMembers()
    : m_UserName("Uninitialized"), m_ID("0"), m_IsFriend(false), m_State(UserState::Offline),
      m_Image(NewScriptObject<Texture2D>(32, 32))
{
}

template <class Interface>
UserProfileMembers<Interface>::UserProfileMembers(const ScriptString& name, const ScriptString& id, bool isFriend,
                                                  UserState state, const Ref<Texture2D>& image)
    : m_UserName(name), m_ID(id), m_IsFriend(isFriend), m_State(state), m_Image(image)
{
}

template <class Interface> ScriptString UserProfileMembers<Interface>::ToString() const
{
    std::string text(m_ID.View());
    text += " - ";
    text += m_UserName.View();
    text += " - ";
    text += m_IsFriend ? "True" : "False";
    text += " - ";
    const char* state = UserStateName(m_State);
    text += state != nullptr ? state : std::to_string(int32_t(m_State));
    return ScriptString(std::string_view(text));
}

template class UserProfileMembers<IUserProfile>;
template class UserProfileMembers<ILocalUser>;

LocalUser::LocalUser() : m_Friends(ScriptArray<Ref<IUserProfile>>(ScriptingArray::Create(UserProfile::StaticClass(), 0)))
{
}

void LocalUser::Authenticate(const Action<bool>& callback)
{
    ActivePlatform::get_Instance()->Authenticate(Ref<ILocalUser>(this), callback);
}

void DefineUserProfileClasses()
{
    UserProfile::StaticClass();
    LocalUser::StaticClass();
}

// The local user registers as a profile: both carry the profile's fields at the same places.
#define ORVEX_SAME_PROFILE_OFFSET(field)                                                                     \
    static_assert(offsetof(UserProfile, field) == offsetof(LocalUser, field))
_Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")
ORVEX_SAME_PROFILE_OFFSET(m_UserName);
ORVEX_SAME_PROFILE_OFFSET(m_ID);
ORVEX_SAME_PROFILE_OFFSET(m_IsFriend);
ORVEX_SAME_PROFILE_OFFSET(m_State);
ORVEX_SAME_PROFILE_OFFSET(m_Image);
_Pragma("GCC diagnostic pop")

// The profile's fields are declared in its base template.
#define ORVEX_PROFILE_FIELD(name)                                                                            \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")                  \
    builder.Field(#name, static_cast<decltype(UserProfile::name) UserProfile::*>(&UserProfile::name),         \
                  offsetof(UserProfile, name), kFieldAttributePrivate);                                      \
    _Pragma("GCC diagnostic pop")

ORVEX_SCRIPT_CLASS(UserProfile, "OrvexEngine.dll", "OrvexEngine.SocialPlatforms.Impl", "UserProfile", ScriptingObject,
                   kTypeAttributePublic)
{
    builder.Interface(IUserProfile::StaticClass());
    ORVEX_PROFILE_FIELD(m_UserName);
    ORVEX_PROFILE_FIELD(m_ID);
    ORVEX_PROFILE_FIELD(m_IsFriend);
    ORVEX_PROFILE_FIELD(m_State);
    ORVEX_PROFILE_FIELD(m_Image);
    ORVEX_METHOD(ToString);
    ORVEX_METHOD(SetUserName);
    ORVEX_METHOD(SetUserID);
    ORVEX_METHOD(SetImage);
    ORVEX_METHOD(get_userName);
    ORVEX_METHOD(get_id);
    ORVEX_METHOD(get_isFriend);
    ORVEX_METHOD(get_state);
}

ORVEX_SCRIPT_CLASS(LocalUser, "OrvexEngine.dll", "OrvexEngine.SocialPlatforms.Impl", "LocalUser", UserProfile,
                   kTypeAttributePublic)
{
    builder.Interface(ILocalUser::StaticClass());
    ORVEX_PRIVATE_FIELD(m_Friends);
    ORVEX_PRIVATE_FIELD(m_Authenticated);
    ORVEX_PRIVATE_FIELD(m_Underage);
    ORVEX_METHOD(get_authenticated);
    ORVEX_METHOD(SetFriends);
    ORVEX_METHOD(SetAuthenticated);
    ORVEX_METHOD(SetUnderage);
}
} // namespace OrvexEngine::SocialPlatforms::Impl
