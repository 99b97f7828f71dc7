#pragma once
// How the client's operations put a value into the stream they write to.
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/GfxStreamIO.h"

template <class T>
inline void GfxDeviceClient::Write(const T& value)
{
    WriteStreamValue<T>(*m_CurrentStream, value);
}
