#include "Platform/AudioKit/AudioKitTypes.h"

namespace AudioKit
{
const char* ResultString(Result result)
{
    switch (result)
    {
        case kOk: return "Success.";
        case kErrChannelAlloc: return "No free channel is left.";
        case kErrFileBad: return "The file could not be read.";
        case kErrFileCouldNotSeek: return "The file position could not be moved.";
        case kErrFileEOF: return "The data ended early.";
        case kErrFileNotFound: return "The file does not exist or cannot be opened.";
        case kErrFormat: return "The data is in no format the kit decodes.";
        case kErrInternal: return "The kit is in an unexpected state.";
        case kErrInvalidHandle: return "The object is no longer valid.";
        case kErrInvalidParam: return "A value passed is out of range.";
        case kErrMemory: return "Memory ran out.";
        case kErrNeedsHardware: return "The flag is not supported by this output.";
        case kErrNotReady: return "The object is not ready yet.";
        case kErrUnsupported: return "A callback refused the operation.";
        default: break;
    }
    if (result > 0 && result < kResultCodeCount)
        return "The audio kit reported an error.";
    return "Unknown error.";
}
} // namespace AudioKit
