#pragma once
// MD5 digests through the system's crypto library.
#include <cstddef>
#include <cstdint>

constexpr size_t kMd5DigestLength = 16;

void ComputeMd5Digest(const void* data, size_t length, uint8_t out[kMd5DigestLength]);
