#include "Runtime/Serialize/IDCollectorFunctor.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"

InstanceID IDCollectorFunctor::GenerateInstanceID(InstanceID oldInstanceID, uint32_t metaFlags)
{
    if ((metaFlags & kStrongPPtrMask) == 0)
        return oldInstanceID;
    Object* object = PPtrToObject(oldInstanceID);
    if (object == nullptr)
        return oldInstanceID;
    if (!m_Collected.insert(oldInstanceID).second)
        return oldInstanceID;
    PPtrRemapTransfer transfer(0, *this, false);
    object->VirtualRedirectTransfer(transfer);
    return oldInstanceID;
}

void CollectReferencedIDs(Object& object, std::set<InstanceID>& collected)
{
    IDCollectorFunctor functor(collected);
    functor.GenerateInstanceID(object.GetInstanceID(), kStrongPPtrMask);
}
