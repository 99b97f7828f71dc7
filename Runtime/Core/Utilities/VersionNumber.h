#pragma once
// Engine version text ("5.1.0p1") packed into 32 bits of binary-coded decimal so that two
// packed versions compare like the versions: major (two digits), minor, patch, release
// type (d 2, a 4, b 6, f 8, r 8, p 10, else 0), build (three digits). An empty text gives 0.
#include <cstdint>
#include <string_view>

uint32_t ParseVersionNumber(std::string_view version);
