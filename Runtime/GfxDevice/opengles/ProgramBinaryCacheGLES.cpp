#include "Runtime/GfxDevice/opengles/ProgramBinaryCacheGLES.h"
#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include "Platform/Posix/AppFolders.h"
#include "Platform/Posix/DurableFile.h"
#include "Platform/Posix/Sha1Digest.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/opengles/ApiLayerGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
const char kMagic[4] = {'O', 'P', 'B', 'C'};
const uint32_t kVersion = 1;
// magic, version, format, binary length, text digest, binary digest.
const size_t kHeaderSize = 4 + 4 + 4 + 4 + kProgramDigestLength + kProgramDigestLength;

bool gEnabled = false;
std::string gFolder;
std::string gFolderSetting;

void PutWord(std::vector<uint8_t>& out, uint32_t value)
{
    const size_t at = out.size();
    out.resize(at + 4);
    std::memcpy(out.data() + at, &value, 4);
}

uint32_t GetWord(const uint8_t* at)
{
    uint32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

bool MakeFolder(const std::string& path)
{
    // Every missing parent too: the caches folder itself may not exist yet.
    for (size_t at = 1; at <= path.size(); ++at)
    {
        if (at != path.size() && path[at] != '/')
            continue;
        const std::string part = path.substr(0, at);
        struct stat info;
        if (stat(part.c_str(), &info) == 0)
        {
            if (!S_ISDIR(info.st_mode))
                return false;
            continue;
        }
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

std::string FilePath(const ProgramBinaryCacheKey& key)
{
    return gFolder + ProgramBinaryCacheFileName(key);
}
} // namespace

ProgramBinaryCacheKey MakeProgramBinaryCacheKey(const std::string* stageTexts, int stageCount)
{
    // Each text with its length, so moving bytes between stages changes the key.
    std::vector<uint8_t> all;
    for (int i = 0; i < stageCount; ++i)
    {
        PutWord(all, uint32_t(stageTexts[i].size()));
        all.insert(all.end(), stageTexts[i].begin(), stageTexts[i].end());
    }
    ProgramBinaryCacheKey key;
    ComputeSha1Digest(all.data(), all.size(), key.digest);
    return key;
}

std::string ProgramBinaryCacheFileName(const ProgramBinaryCacheKey& key)
{
    char name[33];
    for (int i = 0; i < 16; ++i)
        std::snprintf(name + 2 * i, 3, "%02x", key.digest[i]);
    return name;
}

std::vector<uint8_t> WriteProgramBinaryCacheFile(const ProgramBinaryCacheKey& key, uint32_t format,
                                                 const void* binary, size_t length)
{
    std::vector<uint8_t> out;
    out.reserve(kHeaderSize + length);
    out.resize(4);
    std::memcpy(out.data(), kMagic, 4);
    PutWord(out, kVersion);
    PutWord(out, format);
    PutWord(out, uint32_t(length));
    out.insert(out.end(), key.digest, key.digest + kProgramDigestLength);
    uint8_t digest[kSha1DigestLength];
    ComputeSha1Digest(binary, length, digest);
    out.insert(out.end(), digest, digest + kProgramDigestLength);
    const uint8_t* bytes = static_cast<const uint8_t*>(binary);
    out.insert(out.end(), bytes, bytes + length);
    return out;
}

bool ReadProgramBinaryCacheFile(const uint8_t* data, size_t size, const ProgramBinaryCacheKey& key,
                                uint32_t* format, size_t* binaryOffset, size_t* binaryLength)
{
    if (data == nullptr || size < kHeaderSize || std::memcmp(data, kMagic, 4) != 0 || GetWord(data + 4) != kVersion)
        return false;
    const uint32_t length = GetWord(data + 12);
    if (length == 0 || length != size - kHeaderSize)
        return false;
    if (std::memcmp(data + 16, key.digest, kProgramDigestLength) != 0)
        return false;
    uint8_t digest[kSha1DigestLength];
    ComputeSha1Digest(data + kHeaderSize, length, digest);
    if (std::memcmp(data + 16 + kProgramDigestLength, digest, kProgramDigestLength) != 0)
        return false;
    *format = GetWord(data + 8);
    *binaryOffset = kHeaderSize;
    *binaryLength = length;
    return true;
}

void SetProgramBinaryCacheFolderSetting(const char* folder)
{
    gFolderSetting = folder != nullptr ? folder : "";
}

bool InitProgramBinaryCache(const char* folder)
{
    gEnabled = false;
    ApiLayerGLES* api = GetCurrentApiLayerGLES();
    if (api == nullptr)
        return false;
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    if (caps.renderer.find("Immersion") != std::string::npos || caps.isVivante)
        return false;
    if (api->gl.GetProgramBinary == nullptr || api->gl.ProgramBinary == nullptr)
        return false;
    GLint formats = 0;
    api->gl.GetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0)
        return false;
    if (folder == nullptr && !gFolderSetting.empty())
        folder = gFolderSetting.c_str();
    if (folder != nullptr)
        gFolder = folder;
    else
    {
        // Without a caches folder the cache stays off rather than writing under "/".
        const char* caches = GetCachesPath();
        if (caches == nullptr || *caches == '\0')
            return false;
        gFolder = std::string(caches) + "/OrvexShaderCache/";
    }
    if (!gFolder.empty() && gFolder.back() != '/')
        gFolder += '/';
    if (!MakeFolder(gFolder))
    {
        // Without its folder the cache cannot store anything: say so and stay off.
        char message[600];
        std::snprintf(message, sizeof(message), "Shader cache folder '%s' could not be created: %s", gFolder.c_str(),
                      std::strerror(errno));
        ErrorString(message);
        return false;
    }
    gEnabled = true;
    return true;
}

bool IsProgramBinaryCacheEnabled()
{
    return gEnabled;
}

const std::string& GetProgramBinaryCacheFolder()
{
    return gFolder;
}

void ShutdownProgramBinaryCache()
{
    gEnabled = false;
}

bool LoadProgramBinary(uint32_t program, const ProgramBinaryCacheKey& key)
{
    if (!gEnabled)
        return false;
    FILE* file = std::fopen(FilePath(key).c_str(), "rb");
    if (file == nullptr)
        return false;
    std::vector<uint8_t> data;
    uint8_t chunk[65536];
    for (size_t got; (got = std::fread(chunk, 1, sizeof(chunk), file)) > 0;)
        data.insert(data.end(), chunk, chunk + got);
    std::fclose(file);
    uint32_t format = 0;
    size_t offset = 0, length = 0;
    if (!ReadProgramBinaryCacheFile(data.data(), data.size(), key, &format, &offset, &length))
        return false;
    ApiLayerGLES& api = *GetCurrentApiLayerGLES();
    api.gl.ProgramBinary(program, format, data.data() + offset, GLsizei(length));
    GLint linked = 0;
    api.gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked != 0;
}

void StoreProgramBinary(uint32_t program, const ProgramBinaryCacheKey& key)
{
    if (!gEnabled)
        return;
    ApiLayerGLES& api = *GetCurrentApiLayerGLES();
    GLint length = 0;
    api.gl.GetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0)
        return;
    std::vector<uint8_t> binary(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    api.gl.GetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0)
        return;
    const std::vector<uint8_t> file = WriteProgramBinaryCacheFile(key, format, binary.data(), size_t(written));
    // Replaced whole, so a crash mid-write leaves the old file or none, never half of one.
    WriteFileDurably(FilePath(key), file.data(), file.size());
}
