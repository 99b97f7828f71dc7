#include "CloneTestClasses.h"
#include "SerializeTestSupport.h"
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/TransferDispatch.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"

namespace clonetest
{
bool FragileComponent::failProduction = false;
int ReferringComponent::constructedHideFlags = 0;
int ReferringAsset::constructedHideFlags = 0;

namespace
{
template <class T, class Pass> void TransferOf(Object& object, Pass& transfer)
{
    static_cast<T&>(object).Transfer(transfer);
}

template <class T> void RegisterPasses()
{
    RegisterClassTransferFunction<StreamWriteTransfer>(T::kClassID, &TransferOf<T, StreamWriteTransfer>);
    RegisterClassTransferFunction<StreamReadTransfer>(T::kClassID, &TransferOf<T, StreamReadTransfer>);
    RegisterClassTransferFunction<PPtrRemapTransfer>(T::kClassID, &TransferOf<T, PPtrRemapTransfer>);
}

Object* ProduceFragile(MemoryLabel label, ObjectCreationMode mode)
{
    if (FragileComponent::failProduction)
        return nullptr;
    return ConstructObject<FragileComponent>(label, mode);
}

void LoadOnVisit(Object& object, PPtrRemapTransfer&)
{
    LoadingComponent& self = static_cast<LoadingComponent&>(object);
    if (self.loaded != 0 || self.loadTarget == 0)
        return;
    ReferringAsset& asset = *static_cast<ReferringAsset*>(
        Object::Produce(ReferringAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::Default));
    asset.target = PPtr<Object>(self.loadTarget);
    self.loaded = asset.GetInstanceID();
}
} // namespace

void RegisterCloneTestClasses()
{
    serializetest::SetUpSerializeTestClasses();
    if (Object::ClassIDToRTTI(ReferringComponent::kClassID) == nullptr)
    {
        Object::RegisterClass(ReferringComponent::kClassID, ClassID(Component), "ReferringComponent",
                              sizeof(ReferringComponent), &ConstructObject<ReferringComponent>, false);
        Object::RegisterClass(ReferringAsset::kClassID, ClassID(NamedObject), "ReferringAsset",
                              sizeof(ReferringAsset), &ConstructObject<ReferringAsset>, false);
        Object::RegisterClass(FragileComponent::kClassID, ClassID(Component), "FragileComponent",
                              sizeof(FragileComponent), &ProduceFragile, false);
        Object::RegisterClass(LoadingComponent::kClassID, ClassID(Component), "LoadingComponent",
                              sizeof(LoadingComponent), &ConstructObject<LoadingComponent>, false);
        Object::InitializeAllClasses();
    }
    RegisterPasses<ReferringComponent>();
    RegisterPasses<ReferringAsset>();
    RegisterClassTransferFunction<PPtrRemapTransfer>(LoadingComponent::kClassID, &LoadOnVisit);
}
} // namespace clonetest
