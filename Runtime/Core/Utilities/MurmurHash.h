#pragma once
// MurmurHash2A and MurmurHash64A, as published. Stored data may depend on their values.
#include <cstddef>
#include <cstdint>

uint32_t ComputeMurmurHash2(const void* data, size_t length, uint32_t seed);
uint64_t ComputeMurmurHash64A(const void* data, size_t length, uint64_t seed);
