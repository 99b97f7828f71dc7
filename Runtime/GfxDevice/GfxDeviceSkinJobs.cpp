// Skin jobs ride on the buffer-fill jobs, so the threaded device carries them without commands
// of their own and a renderer's next frame waits for its last write the same way.
#include "Runtime/GfxDevice/GfxDevice.h"

uint32_t GfxDevice::AllocateSkinSyncHandle()
{
    return AllocateBufferFillJobID();
}

void GfxDevice::RunSkinJobs(BufferFillJobFunc* job, GfxBufferFillRequest* descriptors, int count)
{
    // The caller's array is scratch; each request moves into its own record, which lives until
    // the job has run.
    for (int i = 0; i < count; ++i)
    {
        GfxBufferFillRequest* request = static_cast<GfxBufferFillRequest*>(descriptors[i].jobData);
        if (request == nullptr)
            continue;
        *request = descriptors[i];
        ScheduleBufferFillJobs(job, request, 1);
    }
}

void GfxDevice::ReleaseSkinSyncHandle(uint32_t handle)
{
    WaitBufferFillJob(handle);
}
