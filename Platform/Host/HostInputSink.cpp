#include "Platform/Host/HostInputSink.h"

namespace
{
HostInputSink* gSink = nullptr;
}

void SetHostInputSink(HostInputSink* sink)
{
    gSink = sink;
}

HostInputSink* GetHostInputSink()
{
    return gSink;
}
