#include "Platform/Posix/Base64.h"
#include <openssl/evp.h>

std::string EncodeBase64(const uint8_t* bytes, size_t length)
{
    std::string text((length + 2) / 3 * 4, '\0');
    if (length == 0)
        return text;
    // The encoder takes an int length: large inputs go in whole groups of three bytes.
    const size_t kChunk = size_t(3) << 28;
    size_t written = 0;
    for (size_t offset = 0; offset < length; offset += kChunk)
    {
        const size_t part = length - offset < kChunk ? length - offset : kChunk;
        written += size_t(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&text[written]), bytes + offset, int(part)));
    }
    text.resize(written);
    return text;
}
