#pragma once
// How a handler posts its events: chunk size, the names of the body's two members and the
// retry delays of every web request job.
#include <cstdint>
#include <string>
#include "Runtime/Core/Containers/dynamic_array.h"

struct DispatchConfig
{
    uint32_t eventsPerPost = 1;
    std::string headerName = "header";
    std::string eventsName = "events";
    std::string extra;
    // Seconds.
    dynamic_array<uint32_t> retryDelays{kMemCloudService};
};
