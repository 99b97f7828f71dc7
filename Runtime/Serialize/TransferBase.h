#pragma once
// What every transfer pass carries first: the instruction flags and the starter's user data.
#include <cstdint>
#include "Runtime/Serialize/TransferFlags.h"

class TransferBase
{
public:
    explicit TransferBase(uint32_t flags = 0) : m_Flags(flags), m_UserData(nullptr) {}

    uint32_t GetFlags() const { return m_Flags; }
    void SetFlags(uint32_t flags) { m_Flags = flags; }
    void* GetUserData() const { return m_UserData; }
    void SetUserData(void* userData) { m_UserData = userData; }

    bool IsReading() const { return false; }
    bool IsWriting() const { return false; }
    bool IsReadingPPtr() const { return false; }
    bool IsWritingPPtr() const { return false; }
    bool IsRemapPPtrTransfer() const { return false; }
    bool IsBuildingTypeTree() const { return false; }
    bool ConvertEndianess() const { return false; }
    bool IsSerializingForFile() const { return (m_Flags & kReadWriteFromSerializedFile) != 0; }
    bool IsCloningObject() const { return (m_Flags & kIsCloningObject) != 0; }

    // Only the type-tree pass records versions, and only the layout-tolerant read knows
    // the stored one: every other pass reads data of the current version.
    void SetVersion(int) {}
    bool IsCurrentVersion() const { return true; }
    bool IsOldVersion(int) const { return false; }
    bool IsOldVersionAtMost(int) const { return false; }
    // Whether the last field visited was stored; only the layout-tolerant read can miss one.
    bool DidReadLastField() const { return true; }

protected:
    uint32_t m_Flags;
    void* m_UserData;
};
