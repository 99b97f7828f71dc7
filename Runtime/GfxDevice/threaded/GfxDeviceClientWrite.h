#pragma once
// How the client's operations put a value into the stream they write to, or call the real
// device instead.
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/GfxStreamIO.h"

template <class T>
inline void GfxDeviceClient::Write(const T& value)
{
    WriteStreamValue<T>(*m_CurrentStream, value);
}

// An operation on the real device when there is one (not streaming).
#define CLIENT_REAL_CALL(call)                                                                                  \
    do                                                                                                          \
    {                                                                                                           \
        if (m_RealDevice != nullptr)                                                                            \
            m_RealDevice->call;                                                                                 \
    } while (0)
