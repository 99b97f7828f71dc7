#include "Runtime/Animation/Avatar.h"
#include <algorithm>
#include <new>
#include <utility>
#include "Runtime/Animation/Human/AvatarConstantTransfer.h"
#include "Runtime/Animation/Human/AvatarValidation.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TransferRemainingBytes.h"

using strovan::animation::AvatarConstant;

Avatar::Avatar(MemoryLabel label) : NamedObject(label), m_Users(this, kMemAnimation)
{
}

Avatar::~Avatar() = default;

void Avatar::NotifyUsers()
{
    MessageData data;
    m_Users.SendMessage(kDidModifyAvatar, data);
}

void Avatar::Clear()
{
    // Nothing may keep evaluating the records about to go.
    NotifyUsers();
    m_Avatar = nullptr;
    m_Allocator.Reset();
}

void Avatar::CleanupBeforeDelete()
{
    Clear();
    m_TOS.clear();
    m_Users.Clear();
    Super::CleanupBeforeDelete();
}

bool Avatar::IsHuman() const
{
    return m_Avatar != nullptr && !m_Avatar->m_Humanoid.IsNull() && !m_Avatar->m_Humanoid->m_Skeleton.IsNull();
}

std::string Avatar::StringFromID(uint32_t id) const
{
    auto found = m_TOS.find(id);
    return found == m_TOS.end() ? std::string() : found->second;
}

void Avatar::CheckLoaded()
{
    const char* reason = nullptr;
    if (m_Avatar == nullptr || strovan::animation::ValidateAvatarConstant(*m_Avatar, &reason))
        return;
    // Nothing may evaluate an avatar whose indices lead outside it.
    ErrorStringObject(("Avatar '" + std::string(GetName()) + "' is not loaded: " + reason).c_str(), this);
    m_Avatar = nullptr;
    m_Allocator.Reset();
}

bool Avatar::SetAvatarConstant(const AvatarConstant* avatar)
{
    Clear();
    m_AvatarSize = 0;
    if (avatar == nullptr)
        return true;
    // A copy through the stored form: the records land in this asset's allocator.
    dynamic_array<uint8_t> bytes(kMemAnimation);
    StreamWriteTransfer writer(bytes, 0);
    const_cast<AvatarConstant*>(avatar)->Transfer(writer);
    m_AvatarSize = uint32_t(bytes.size());
    m_Allocator.Reserve(m_AvatarSize);
    void* memory = m_Allocator.Allocate(sizeof(AvatarConstant), 16);
    if (memory == nullptr)
        return false;
    AvatarConstant* copy = new (memory) AvatarConstant();
    StreamReadTransfer reader(bytes.data(), bytes.size(), 0, kMemAnimation);
    reader.SetUserData(&m_Allocator);
    copy->Transfer(reader);
    if (reader.HasFailed())
    {
        m_Allocator.Reset();
        return false;
    }
    m_Avatar = copy;
    CheckLoaded();
    return m_Avatar != nullptr;
}

template <class TransferFunction> void Avatar::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_AvatarSize, "m_AvatarSize");
    void* previousUserData = transfer.GetUserData();
    transfer.SetUserData(&m_Allocator);
    if (transfer.IsReading())
    {
        Clear();
        // The stored size is only a hint: never reserve more than the data could hold.
        m_Allocator.Reserve(uint32_t(std::min<size_t>(m_AvatarSize, TransferRemainingBytes(transfer))));
        if (void* memory = m_Allocator.Allocate(sizeof(AvatarConstant), 16))
            m_Avatar = new (memory) AvatarConstant();
    }
    if (m_Avatar != nullptr)
        transfer.Transfer(*m_Avatar, "m_Avatar");
    else
    {
        AvatarConstant empty;
        transfer.Transfer(empty, "m_Avatar");
    }
    transfer.SetUserData(previousUserData);

    dynamic_array<std::pair<uint32_t, std::string>> names(kMemAnimation);
    if (!transfer.IsReading())
        for (const auto& entry : m_TOS)
            names.push_back(entry);
    transfer.TransferWithTypeString(names, "m_TOS", "map");
    if (transfer.IsReading() && transfer.DidReadLastField())
    {
        // The first name stored for an ID wins.
        m_TOS.clear();
        for (const auto& entry : names)
            m_TOS.emplace(entry.first, entry.second);
    }
    if (transfer.IsReading())
        CheckLoaded();
}

IMPLEMENT_SERIALIZED_CLASS(Avatar)
