#pragma once
// One file per linked GLSL program in "/OrvexShaderCache/" of the caches folder, so a later
// creation of the same program loads the binary instead of compiling. Each file carries a
// version, the digest of the program texts it was built from and a digest of the binary,
// all checked before the driver sees a byte of it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t kProgramDigestLength = 20;

struct ProgramBinaryCacheKey
{
    uint8_t digest[kProgramDigestLength];
};

// The key of a program: a digest over every stage text.
ProgramBinaryCacheKey MakeProgramBinaryCacheKey(const std::string* stageTexts, int stageCount);
// 32 hex characters of the digest.
std::string ProgramBinaryCacheFileName(const ProgramBinaryCacheKey& key);

// The file's bytes for a binary.
std::vector<uint8_t> WriteProgramBinaryCacheFile(const ProgramBinaryCacheKey& key, uint32_t format,
                                                 const void* binary, size_t length);
// True when the bytes are a cache file of this version for the key with an intact binary;
// the binary is then at data + *binaryOffset, *binaryLength bytes.
bool ReadProgramBinaryCacheFile(const uint8_t* data, size_t size, const ProgramBinaryCacheKey& key,
                                uint32_t* format, size_t* binaryOffset, size_t* binaryLength);

// Usable when the driver takes binaries and the folder exists or could be made. folder:
// the cache folder to use, or null for the one under the caches folder.
bool InitProgramBinaryCache(const char* folder = nullptr);
// The folder InitProgramBinaryCache uses when given none (empty or null: the caches folder's).
void SetProgramBinaryCacheFolderSetting(const char* folder);
bool IsProgramBinaryCacheEnabled();
const std::string& GetProgramBinaryCacheFolder();
// Turns the cache off (device gone, tests).
void ShutdownProgramBinaryCache();

// Loads the key's binary into the program (vertex inputs already bound); true when GL
// reports it linked.
bool LoadProgramBinary(uint32_t program, const ProgramBinaryCacheKey& key);
void StoreProgramBinary(uint32_t program, const ProgramBinaryCacheKey& key);
