#pragma once
// Waiting on many for-each schedules through one fence: the schedules' fences are collected in
// a list, and one job that waits for all of them becomes the holder's fence.
#include "Runtime/Core/Jobs/JobFence.h"

struct JobFenceList;

// Doubles as the fence to wait on (SyncFence (holder)) once the list has ended.
struct JobFenceListHolder : JobFence
{
    JobFenceList* list = nullptr;
};

// Starts a list of at most capacity fences (under the temporary job label); a list the holder
// has not ended yet is ended first.
void BeginFenceList(JobFenceListHolder& holder, int capacity);
// Schedules a for-each (as ScheduleJobForEachDepends) and appends its fence to the list.
void AddJobForEachToFenceList(JobFenceListHolder& holder, JobForEachFunc* function, void* userData, int count,
                              const JobFence& dependsOn, JobFunc* combine = nullptr, int flags = 0);
// Schedules the job that waits for every listed fence and frees the list; the holder becomes
// that job's fence.
void EndFenceList(JobFenceListHolder& holder, int flags = 0);
