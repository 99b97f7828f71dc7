#pragma once
// The animation system's name hash: the standard CRC-32 (reflected polynomial 0xEDB88320,
// start 0xFFFFFFFF, final complement) of a name's bytes, as a signed 32-bit number. One
// shared table, filled once at start-up and only read afterwards.
#include <cstddef>
#include <cstdint>

// Fills the shared table; later calls do nothing.
void InitializeNameHashTable();
// 0 for null and for "".
int32_t StringToHash(const char* name);
// The CRC-32 of the bytes, unsigned.
uint32_t NameHashBytes(const void* bytes, size_t length);
// Extends a path hash by one component as if "/" and the component followed the path's
// bytes; an empty path (hash 0) gives the component's own hash.
uint32_t AppendPathComponent(uint32_t pathHash, const char* component);
