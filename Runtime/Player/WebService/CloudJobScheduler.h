#pragma once
// The two single-thread job queues of one web-service handler.
#include <cstdint>
#include "Runtime/Player/WebService/ICloudJobScheduler.h"

class SerialJobQueue;

namespace OrvexEngine
{
namespace CloudWebService
{
class CloudJobScheduler : public ICloudJobScheduler
{
public:
    CloudJobScheduler() = default;
    ~CloudJobScheduler() override;
    CloudJobScheduler(const CloudJobScheduler&) = delete;
    CloudJobScheduler& operator=(const CloudJobScheduler&) = delete;

    // False when already started.
    bool Initialize() override;
    // Each worker runs what is still queued before it ends. False when not started.
    bool Shutdown() override;
    // False for an unknown index or a scheduler that is not started.
    bool ScheduleJob(int queueIndex, CloudJobFunction function, void* userData) override;

    bool IsStarted() const { return m_Started != 0; }

    static const char* const kQueueNames[kCloudJobQueueCount];

private:
    uint8_t m_Started = 0;
    SerialJobQueue* m_Queues[kCloudJobQueueCount] = {nullptr, nullptr};
};
} // namespace CloudWebService
} // namespace OrvexEngine
