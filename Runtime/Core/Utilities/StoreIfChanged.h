#pragma once
// Stores value unless the bytes there are already its. For data that one thread reads every
// frame while another works on it: an unchanged store still takes the cache line away from
// the reading core.
#include <cstring>

template <class T> void StoreIfChanged(T& slot, const T& value)
{
    if (std::memcmp(&slot, &value, sizeof(T)) != 0)
        slot = value;
}
