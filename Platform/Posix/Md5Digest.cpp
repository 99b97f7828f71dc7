#include "Platform/Posix/Md5Digest.h"
#include <openssl/evp.h>

void ComputeMd5Digest(const void* data, size_t length, uint8_t out[kMd5DigestLength])
{
    unsigned int written = 0;
    EVP_Digest(data, length, out, &written, EVP_md5(), nullptr);
}
