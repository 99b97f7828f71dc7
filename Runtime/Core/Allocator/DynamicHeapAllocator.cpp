#include "Runtime/Core/Allocator/DynamicHeapAllocatorImpl.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"

template class DynamicHeapAllocator<LowLevelAllocator>;
