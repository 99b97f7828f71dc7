#include "Runtime/Core/Containers/dynamic_array.h"
#include <cstdio>
#include "Runtime/Core/Logging/LogAssert.h"

namespace dynamic_array_detail
{
void ReportSizeOverflow(size_t requested)
{
    char message[160];
    std::snprintf(message, sizeof(message),
                  "dynamic_array: %zu elements requested, more than the %u an array can hold", requested,
                  kMaxElements);
    DebugLogMessage(message, 0, __FILE__, __LINE__, kLogModeError);
}
}
