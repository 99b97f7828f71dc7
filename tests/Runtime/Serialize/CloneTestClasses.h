#pragma once
// Classes for the cloning and unused-asset collection tests: a component and an asset that
// each hold a reference, with their transfer functions entered in the dispatch table.
#include <string>
#include "Runtime/Core/BaseClasses/NamedObject.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/Core/GameObjects/GameObject.h"

namespace clonetest
{
class ReferringComponent : public Orvex::Component
{
public:
    static constexpr int kClassID = 285;
    explicit ReferringComponent(MemoryLabel label) : Orvex::Component(label)
    {
        SetHideFlags(constructedHideFlags);
    }
    int GetClassIDVirtual() const override { return kClassID; }

    // Hide flags every new instance starts with, as classes that hide their objects do.
    static int constructedHideFlags;
    PPtr<Object> target;
    int value = 0;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Orvex::Component::Transfer(transfer);
        transfer.Transfer(target, "target");
        transfer.Transfer(value, "value");
    }
};

class ReferringAsset : public NamedObject
{
public:
    static constexpr int kClassID = 286;
    explicit ReferringAsset(MemoryLabel label) : NamedObject(label) { SetHideFlags(constructedHideFlags); }
    int GetClassIDVirtual() const override { return kClassID; }

    static int constructedHideFlags;
    PPtr<Object> target;
    int payload = 0;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        NamedObject::Transfer(transfer);
        transfer.Transfer(target, "target");
        transfer.Transfer(payload, "payload");
    }
};

// A component whose factory can be made to fail.
class FragileComponent : public Orvex::Component
{
public:
    static constexpr int kClassID = 287;
    explicit FragileComponent(MemoryLabel label) : Orvex::Component(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static bool failProduction;
};

// Loads (produces) an asset referring to `loadTarget` the first time its references are
// visited, as a reference resolved on demand would.
class LoadingComponent : public Orvex::Component
{
public:
    static constexpr int kClassID = 288;
    explicit LoadingComponent(MemoryLabel label) : Orvex::Component(label) {}
    int GetClassIDVirtual() const override { return kClassID; }

    InstanceID loadTarget = 0;
    InstanceID loaded = 0;
};

// Registers the classes above and their transfer functions (idempotent).
void RegisterCloneTestClasses();
} // namespace clonetest
