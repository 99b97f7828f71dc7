#include "Runtime/Animation/Controller/RuntimeAnimatorController.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

RuntimeAnimatorController::RuntimeAnimatorController(MemoryLabel label) : NamedObject(label)
{
}

RuntimeAnimatorController::~RuntimeAnimatorController() = default;

IMPLEMENT_SERIALIZED_CLASS(RuntimeAnimatorController)
