#include "Runtime/Serialize/CacheReaderBase.h"
#include "Runtime/Serialize/CacheWriterBase.h"
#include "Runtime/Core/Logging/LogAssert.h"

uint8_t* CacheReaderBase::GetAddressOfMemory()
{
    ErrorString("GetAddressOfMemory called on CacheReaderBase which does not support it");
    return nullptr;
}

uint8_t* CacheWriterBase::GetAddressOfMemory()
{
    ErrorString("GetAddressOfMemory called on CacheWriterBase which does not support it");
    return nullptr;
}
