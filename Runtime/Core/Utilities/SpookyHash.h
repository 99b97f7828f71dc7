#pragma once
// SpookyHash version 2, 128-bit. hash1 and hash2 are the seeds on entry and the two
// halves of the result on return, so a series of buffers chains into one hash when
// each call is given the previous result.
#include <cstddef>
#include <cstdint>

void SpookyHash128(const void* data, size_t length, uint64_t* hash1, uint64_t* hash2);
