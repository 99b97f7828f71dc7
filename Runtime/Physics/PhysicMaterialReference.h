#pragma once
// A stored reference to a physic material (PhysicMaterial.h resolves it).
#include "Runtime/Core/BaseClasses/PPtr.h"

struct PhysicMaterialReference
{
    InstanceID instanceID = 0;

    static const char* GetTypeString() { return "PPtr<PhysicMaterial>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { TransferPPtr(instanceID, transfer); }
    bool operator==(const PhysicMaterialReference& other) const { return instanceID == other.instanceID; }
};
