#pragma once
// A reference to an object by instance ID. In memory it is the instance ID; stored, it is
// "m_FileID" (int32) and "m_PathID" (SInt64): the persistent manager's (file, path ID) pair
// when the pass serializes for a file, else the instance ID and 0.
#include <cstdint>
#include <string>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"

template <class T> class PPtr
{
public:
    PPtr() : m_InstanceID(0) {}
    explicit PPtr(const T* object) : m_InstanceID(object != nullptr ? object->GetInstanceID() : 0) {}

    InstanceID GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(InstanceID instanceID) { m_InstanceID = instanceID; }

    // The live object, loading it when the persistent manager knows the ID; null when the
    // object is missing or of another class.
    T* Resolve() const
    {
        Object* object = PPtrToObject(m_InstanceID);
        return object != nullptr && object->IsDerivedFrom(T::kClassID) ? static_cast<T*>(object) : nullptr;
    }

    // "PPtr<" and the class name from the class table, then ">".
    static const char* GetTypeString()
    {
        static const std::string typeString = std::string("PPtr<") + ClassName() + ">";
        return typeString.c_str();
    }

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        int32_t fileID = m_InstanceID;
        int64_t pathID = 0;
        if (!transfer.IsReading() && transfer.IsSerializingForFile())
        {
            const LocalObjectReference local = InstanceIDToLocalIdentifier(m_InstanceID);
            fileID = local.localSerializedFileIndex;
            pathID = local.localIdentifierInFile;
        }
        transfer.Transfer(fileID, "m_FileID");
        transfer.Transfer(pathID, "m_PathID");
        if (!transfer.IsReading())
            return;
        if (transfer.IsSerializingForFile())
        {
            LocalObjectReference local;
            local.localSerializedFileIndex = fileID;
            local.localIdentifierInFile = pathID;
            m_InstanceID = LocalIdentifierToInstanceID(local);
        }
        else
        {
            m_InstanceID = fileID;
        }
    }

private:
    static const char* ClassName()
    {
        constexpr int rowIndex = FindRegisteredClassRowIndex(T::kClassID);
        static_assert(rowIndex >= 0, "references name classes of the class table");
        return kRegisteredClassRows[rowIndex].className;
    }

    InstanceID m_InstanceID;
};
