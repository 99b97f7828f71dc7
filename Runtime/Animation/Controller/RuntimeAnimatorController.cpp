#include "Runtime/Animation/Controller/RuntimeAnimatorController.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

RuntimeAnimatorController::RuntimeAnimatorController(MemoryLabel label) : NamedObject(label)
{
}

RuntimeAnimatorController::~RuntimeAnimatorController() = default;

template <class TransferFunction> void RuntimeAnimatorController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

IMPLEMENT_SERIALIZED_CLASS(RuntimeAnimatorController)
