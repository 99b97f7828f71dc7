#pragma once
// The avatar asset an Animator refers to: the compiled avatar constant (skeleton, default
// poses, human description and node maps) and the paths of its skeleton's node IDs.
#include <cstdint>
#include <map>
#include <string>
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/NamedObject.h"
#include "Runtime/Player/UserList.h"

namespace strovan
{
namespace animation
{
struct AvatarConstant;
}
} // namespace strovan

class Avatar : public NamedObject
{
    REGISTER_DERIVED_CLASS(Avatar, NamedObject)
public:
    explicit Avatar(MemoryLabel label);
    ~Avatar() override;

    // Tells the users ("OnDidModifyAvatar"), then drops every link.
    void CleanupBeforeDelete() override;
    // Animators bound to the constant link here: any change of it rebinds them.
    UserList& GetUsers() { return m_Users; }

    // Null when the asset holds none or its stored one failed the load check.
    const strovan::animation::AvatarConstant* GetAvatarConstant() const { return m_Avatar; }
    // The constant has a human description that holds a skeleton.
    bool IsHuman() const;
    // The path stored for a node ID; "" when there is none.
    std::string StringFromID(uint32_t id) const;

    // Test and tool setters: the asset takes a copy of the constant into its allocator;
    // false (holding none) when the copy fails the load check.
    bool SetAvatarConstant(const strovan::animation::AvatarConstant* avatar);
    std::map<uint32_t, std::string>& GetTOS() { return m_TOS; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    void Clear();
    void NotifyUsers();
    // Drops a constant whose indices lead outside it, saying why.
    void CheckLoaded();

    strovan::memory::ChainedAllocator m_Allocator{4096};
    strovan::animation::AvatarConstant* m_Avatar = nullptr;
    uint32_t m_AvatarSize = 0;
    std::map<uint32_t, std::string> m_TOS;
    UserList m_Users;
};
