#pragma once
// The UTF-16 units of a stored UTF-8 text. Bytes that are not UTF-8 stand for themselves,
// so no character of a text is lost.
#include <cstdint>
#include <string>
#include <vector>

std::vector<uint16_t> TextToUTF16(const std::string& text);
