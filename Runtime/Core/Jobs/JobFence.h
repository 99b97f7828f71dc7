#pragma once
// The handle through which a scheduled group of jobs is waited for, and the job function types.
#include <cstdint>

struct JobGroup;

// A fence holds a group and the version the group reaches when it completes. The group is
// complete once its version is neither version - 2 (waiting to start) nor version - 1 (running),
// so a fence stays complete after its group object has been recycled.
struct JobFence
{
    JobGroup* group = nullptr;
    int32_t version = 0;
};

typedef void JobFunc(void* userData);
typedef void JobForEachFunc(void* userData, unsigned index);

// One job of a ScheduleJobs group: its own function and user data.
struct JobInfo
{
    JobFunc* function;
    void* userData;
};

enum JobScheduleFlags
{
    kJobFlagNone = 0,
    // Push the jobs straight onto the ready stack instead of the deferred-group queue.
    kJobFlagStartNow = 1 << 0,
    // Without a given dependency, depend on nothing rather than on the queue's default fence.
    kJobFlagNoDefaultDependency = 1 << 1,
};
