#pragma once
// A background operation as scripts and loaders hold it: reference counted, done or not,
// with a progress, and with the continuation of at most one coroutine that waits for it.
#include <atomic>
#include <cstdint>

class Object;

class AsyncOperation
{
public:
    typedef void (*CoroutineCallback)(Object* behaviour, void* userData);
    typedef void (*CoroutineCleanup)(void* userData);

    AsyncOperation();
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    void Retain();
    // Deletes the operation when the last reference goes.
    void Release();
    int GetRetainCount() const { return m_RefCount.load(); }

    // Nulls clear the hook; the behaviour is kept by instance ID.
    void SetCoroutineCallback(CoroutineCallback callback, Object* behaviour, void* userData,
                              CoroutineCleanup cleanup);
    bool HasCoroutineCallback() const { return m_CoroutineCallback != nullptr; }
    // Resumes the waiting coroutine when its behaviour still exists, then cleans up.
    void InvokeCoroutine();
    // Abandons the waiting coroutine: cleanup only.
    void CleanupCoroutine();

protected:
    // Only Release deletes.
    virtual ~AsyncOperation();

public:
    virtual bool IsDone() = 0;
    virtual float GetProgress() = 0;
    virtual int GetPriority() { return 0; }
    virtual void SetPriority(int) {}
    virtual bool GetAllowSceneActivation() { return true; }
    virtual void SetAllowSceneActivation(bool) {}

private:
    std::atomic<int> m_RefCount;
    CoroutineCallback m_CoroutineCallback = nullptr;
    CoroutineCleanup m_CoroutineCleanup = nullptr;
    void* m_CoroutineUserData = nullptr;
    int32_t m_CoroutineBehaviour = 0;
};
