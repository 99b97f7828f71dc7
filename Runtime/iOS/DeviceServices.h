#pragma once
// Device services the portable engine code calls on this platform: digests, opening URLs and
// releasing a download.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class WWW;

// The standard MD5 digest of the data; always true.
bool ComputeMD5(const void* data, size_t length, uint8_t out[16]);

// Asks the system to open the URL. This host opens nothing outside the player: the call is
// recorded (a text that is no URL is recorded as empty, as the system gets no URL).
void OpenURL(const char* url);
const std::vector<std::string>& GetOpenedURLs();
void ClearOpenedURLs();

