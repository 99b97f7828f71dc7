#pragma once
// A stored object reference: an instance ID in memory, (m_FileID, m_PathID) on disk. With
// the pass's file flag the pair is the persistent manager's (file index, path ID); without
// it the instance ID itself sits in m_FileID and m_PathID is 0.
#include <cstdint>
#include <string>
#include <type_traits>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"

// "PPtr<name>"; out of line, so every stored class does not inline the concatenation.
std::string PPtrTypeName(const char* className);

class PPtrRemapTransfer;

// Transfer-flag bits that references test: file references, and a read on a loading
// thread (resolved through the persistent manager's locked lookup).
constexpr uint32_t kPPtrFileReferenceFlag = 0x1;
constexpr uint32_t kPPtrThreadedReadFlag = 0x800000;

// Visits one reference held as an instance ID. The remap pass hands it to its functor;
// every other pass visits the two stored fields.
template <class TransferFunction> void TransferPPtr(InstanceID& instanceID, TransferFunction& transfer)
{
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapTransfer>)
    {
        transfer.RemapPPtr(instanceID);
    }
    else
    {
        const bool forFile = (transfer.GetFlags() & kPPtrFileReferenceFlag) != 0;
        int32_t fileID = 0;
        int64_t pathID = 0;
        if (!transfer.IsReadingPPtr())
        {
            if (forFile)
            {
                const LocalObjectReference local = InstanceIDToLocalIdentifier(instanceID);
                fileID = local.localSerializedFileIndex;
                pathID = local.localIdentifierInFile;
            }
            else
                fileID = instanceID;
        }
        transfer.Transfer(fileID, "m_FileID");
        transfer.Transfer(pathID, "m_PathID");
        if (transfer.IsReadingPPtr())
        {
            if (forFile)
            {
                LocalObjectReference local;
                local.localSerializedFileIndex = fileID;
                local.localIdentifierInFile = pathID;
                instanceID = LocalIdentifierToInstanceID(local);
            }
            else
                instanceID = fileID;
        }
    }
}

// The live object of a reference read by the pass, when it is of class T (or derived).
template <class T> T* ResolvePPtrAs(InstanceID instanceID, uint32_t transferFlags)
{
    if (instanceID == 0)
        return nullptr;
    Object* object = ResolveInstanceID(instanceID, (transferFlags & kPPtrThreadedReadFlag) ? 1 : 0);
    if (object == nullptr || !object->IsDerivedFrom(T::kClassID))
        return nullptr;
    return static_cast<T*>(object);
}

template <class T> class PPtr;

// A reference held in memory as the object pointer, stored as a PPtr<T>. A read (or a
// remap that writes back) re-resolves the pointer only when the instance ID changed.
template <class T, class TransferFunction>
void TransferObjectPointer(T*& object, const char* name, uint32_t metaFlags, TransferFunction& transfer)
{
    PPtr<T> reference(object);
    const InstanceID before = reference.GetInstanceID();
    transfer.Transfer(reference, name, metaFlags);
    if (transfer.IsReadingPPtr() && reference.GetInstanceID() != before)
        object = ResolvePPtrAs<T>(reference.GetInstanceID(), transfer.GetFlags());
}

template <class T> class PPtr
{
public:
    PPtr() : m_InstanceID(0) {}
    explicit PPtr(InstanceID instanceID) : m_InstanceID(instanceID) {}
    explicit PPtr(const T* object) : m_InstanceID(object != nullptr ? object->GetInstanceID() : 0) {}

    InstanceID GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(InstanceID instanceID) { m_InstanceID = instanceID; }

    // The live object (loaded when stored), or null when there is none of class T.
    T* Get() const { return ResolvePPtrAs<T>(m_InstanceID, 0); }
    bool IsNull() const { return m_InstanceID == 0; }

    bool operator==(const PPtr& other) const { return m_InstanceID == other.m_InstanceID; }
    bool operator!=(const PPtr& other) const { return m_InstanceID != other.m_InstanceID; }

    // "PPtr<GameObject>" for PPtr<Orvex::GameObject>: the registered class name.
    static const char* GetTypeString()
    {
        static const std::string name = PPtrTypeName(ClassNameOf());
        return name.c_str();
    }

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferPPtr(m_InstanceID, transfer);
    }

private:
    static const char* ClassNameOf()
    {
        constexpr int row = FindRegisteredClassRowIndex(T::kClassID);
        static_assert(row >= 0, "a reference names a class of the registered-class table");
        return kRegisteredClassRows[row].className;
    }

    InstanceID m_InstanceID;
};
