#include "Platform/Posix/Sha1Digest.h"
#include <openssl/evp.h>

void ComputeSha1Digest(const void* data, size_t length, uint8_t out[kSha1DigestLength])
{
    unsigned int written = 0;
    EVP_Digest(data, length, out, &written, EVP_sha1(), nullptr);
}
