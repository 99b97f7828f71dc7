#include "Runtime/Serialize/ResourceImageSource.h"
#include "Runtime/Core/Allocator/Memory.h"

void DeleteResourceImage(ResourceImageSource* image)
{
    if (image == nullptr)
        return;
    // The allocation begins at the most derived object, wherever this base lies in it.
    void* allocation = dynamic_cast<void*>(image);
    image->~ResourceImageSource();
    FreeWithLabel(allocation, kMemResource);
}
