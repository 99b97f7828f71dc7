#pragma once
// SHA-1 digests through the system's crypto library.
#include <cstddef>
#include <cstdint>

constexpr size_t kSha1DigestLength = 20;

void ComputeSha1Digest(const void* data, size_t length, uint8_t out[kSha1DigestLength]);
