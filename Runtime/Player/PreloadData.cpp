#include "Runtime/Player/PreloadData.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS(PreloadData)

PreloadData::PreloadData(MemoryLabel label) : NamedObject(label) {}

PreloadData::~PreloadData() = default;

bool PreloadData::TypeFlag() const
{
    return true;
}
