#include "Runtime/Player/PreloadData.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_CLASS_WITH_CALLBACKS(PreloadData, &PreloadData::InitializeClass, nullptr, nullptr)

PreloadData::PreloadData(MemoryLabel label) : NamedObject(label) {}

PreloadData::~PreloadData() = default;

bool PreloadData::TypeFlag() const
{
    return true;
}

void PreloadData::InitializeClass()
{
    RegisterClassTransfers<PreloadData>();
}
