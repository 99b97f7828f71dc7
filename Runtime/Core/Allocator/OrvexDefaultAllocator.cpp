#include "Runtime/Core/Allocator/OrvexDefaultAllocatorImpl.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"

template class OrvexDefaultAllocator<LowLevelAllocator>;
