#pragma once
// Standard Base64 (with padding) over OpenSSL's encoder.
#include <cstddef>
#include <cstdint>
#include <string>

std::string EncodeBase64(const uint8_t* bytes, size_t length);
