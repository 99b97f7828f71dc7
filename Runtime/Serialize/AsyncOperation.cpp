#include "Runtime/Serialize/AsyncOperation.h"
#include "Runtime/Core/BaseClasses/Object.h"

AsyncOperation::AsyncOperation() : m_RefCount(1) {}

AsyncOperation::~AsyncOperation() {}

void AsyncOperation::Retain()
{
    m_RefCount.fetch_add(1, std::memory_order_seq_cst);
}

void AsyncOperation::Release()
{
    if (m_RefCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
        delete this;
}

void AsyncOperation::SetCoroutineCallback(CoroutineCallback callback, Object* behaviour, void* userData,
                                          CoroutineCleanup cleanup)
{
    m_CoroutineCallback = callback;
    m_CoroutineBehaviour = behaviour != nullptr ? behaviour->GetInstanceID() : 0;
    m_CoroutineUserData = userData;
    m_CoroutineCleanup = cleanup;
}

void AsyncOperation::InvokeCoroutine()
{
    if (m_CoroutineCallback == nullptr)
        return;
    // Taken first: the callback or the cleanup may release the operation's hook reference.
    CoroutineCallback callback = m_CoroutineCallback;
    CoroutineCleanup cleanup = m_CoroutineCleanup;
    void* userData = m_CoroutineUserData;
    const int32_t behaviourID = m_CoroutineBehaviour;
    m_CoroutineCallback = nullptr;
    m_CoroutineCleanup = nullptr;
    m_CoroutineUserData = nullptr;
    m_CoroutineBehaviour = 0;
    if (Object* behaviour = PPtrToObject(behaviourID))
        callback(behaviour, userData);
    if (cleanup != nullptr)
        cleanup(userData);
}

void AsyncOperation::CleanupCoroutine()
{
    if (m_CoroutineCallback == nullptr)
        return;
    CoroutineCleanup cleanup = m_CoroutineCleanup;
    void* userData = m_CoroutineUserData;
    m_CoroutineCallback = nullptr;
    m_CoroutineCleanup = nullptr;
    m_CoroutineUserData = nullptr;
    m_CoroutineBehaviour = 0;
    if (cleanup != nullptr)
        cleanup(userData);
}
