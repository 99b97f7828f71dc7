#pragma once
// Where a web-service handler sends its slow work: queue 0 for files, queue 1 for HTTP.

namespace OrvexEngine
{
namespace CloudWebService
{
enum CloudJobQueueIndex
{
    kFileSystemJobQueue = 0,
    kWebRequestJobQueue = 1,
    kCloudJobQueueCount = 2,
};

typedef void (*CloudJobFunction)(void* userData);

class ICloudJobScheduler
{
public:
    virtual bool Initialize() = 0;
    virtual bool Shutdown() = 0;
    virtual bool ScheduleJob(int queueIndex, CloudJobFunction function, void* userData) = 0;
    virtual ~ICloudJobScheduler() {}
};
} // namespace CloudWebService
} // namespace OrvexEngine
