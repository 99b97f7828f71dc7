#include "Runtime/Serialize/PreloadManagerOperation.h"

bool PreloadManagerOperation::IntegrateTimeSliced(int)
{
    return true;
}
