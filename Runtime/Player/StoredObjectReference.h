#pragma once
// An object reference field of the settings managers to a class without code here (a
// texture, say): an instance ID in memory, stored as "m_FileID" (int) and "m_PathID"
// (SInt64) like every PPtr.
#include <cstdint>
#include "Runtime/Core/BaseClasses/PPtr.h"

template <class TypeName>
struct StoredObjectReference
{
    static const char* GetTypeString() { return TypeName::Get(); }

    InstanceID instanceID = 0;

    // The same stored form as PPtr<T>, for classes whose code is not linked here.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { TransferPPtr(instanceID, transfer); }
};

struct Texture2DReferenceTypeName
{
    static const char* Get() { return "PPtr<Texture2D>"; }
};
struct ObjectReferenceTypeName
{
    static const char* Get() { return "PPtr<Object>"; }
};
