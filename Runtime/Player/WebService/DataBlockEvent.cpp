#include "Runtime/Player/WebService/DataBlockEvent.h"
#include "Runtime/Core/Allocator/Memory.h"

DataBlockEvent* DataBlockEvent::Create(const std::string& text, uint32_t flags)
{
    DataBlockEvent* event = ORVEX_NEW(DataBlockEvent, kMemCloudService)();
    event->text = text;
    event->flags = flags;
    return event;
}

void DataBlockEvent::Retain()
{
    referenceCount.fetch_add(1);
}

void DataBlockEvent::Release()
{
    if (referenceCount.fetch_sub(1) == 1)
        ORVEX_DELETE(this, kMemCloudService);
}
