#pragma once
// The procedural-texture kit: a linker that takes graph assemblies (our small text format, see
// KitAssembly.h), makes shuffled copies of their outputs, fixes inputs as constants, selects
// the outputs to keep and links one binary; and a generator that starts from such a binary,
// describes its inputs, takes their values and produces the outputs' pixels.
// Every operation answers 0 on success and one of ptkResult's codes otherwise.
#include <cstddef>
#include <cstdint>

enum ptkResult : int
{
    ptkOk = 0,
    ptkErrorInvalidArgument = 1,
    ptkErrorVersion = 2,       // an API version or target the kit does not know
    ptkErrorAssembly = 3,      // the assembly text could not be read
    ptkErrorUnknownUID = 4,    // no output or input of that UID
    ptkErrorState = 5,         // the operation does not fit the handle's state (nothing pushed, already linked)
    ptkErrorBinary = 6,        // the linked binary is malformed
    ptkErrorOutOfMemory = 7,
    ptkErrorIndex = 8,         // past the last input description
};

const uint32_t kPtkApiVersion = 0x10001;
const int32_t kPtkTarget = 19;
const int32_t kPtkChannelLayoutVersion = 2; // the layout of ptkChannelDescription below

// Linker callback kinds. A callback registered for ptkCallbackUIDCollision is called as
// (ptkUIDKindOutput or ptkUIDKindInput, old UID, new UID) when a pushed assembly's UID collides
// with one pushed before and is renumbered.
enum
{
    ptkCallbackUIDCollision = 4,
    ptkUIDKindOutput = 0,
    ptkUIDKindInput = 1,
};
typedef void (*ptkLinkerCallback)(uint32_t kind, uint32_t oldUID, uint32_t newUID);

// Output selection modes.
enum
{
    Substance_Linker_Select_Select = 1, // keep the output of that UID (and the shuffled copies made of it)
    ptkSelectUnselectAll = 2,           // UID 0: keep nothing so far
};

// Pixel formats of generated outputs.
enum
{
    ptkFormatRGBA8 = 0,       // 4 bytes a pixel, in the four destination slots' order
    ptkFormatCompressed4 = 7, // 4 bits a pixel, 4x4-block compressed with two end colours (sizes padded to 8)
};

// One destination slot of a shuffled output: a channel of a source output, optionally remapped
// to low + value * (high - low).
struct ptkChannelEntry
{
    uint32_t sourceOutputUID;
    int32_t sourceChannel; // 0 red, 1 green, 2 blue, 3 alpha
    float levelLow;
    float levelHigh;
};

struct ptkChannelDescription
{
    ptkChannelEntry channels[4]; // in destination order
    uint32_t levelsUsed;
};
static_assert(sizeof(ptkChannelDescription) == 68, "the channel description is 68 bytes");

struct ptkLinkerContext;
struct ptkLinkerHandle;
struct ptkGeneratorContext;
struct ptkGeneratorHandle;

int ptkCreateLinkerContext(ptkLinkerContext** context, uint32_t apiVersion, int32_t target);
int ptkRegisterLinkerCallback(ptkLinkerContext* context, int32_t kind, ptkLinkerCallback callback);
int ptkReleaseLinkerContext(ptkLinkerContext* context);
int ptkCreateLinkerHandle(ptkLinkerHandle** handle, ptkLinkerContext* context);
int ptkReleaseLinkerHandle(ptkLinkerHandle* handle);
// The reason of the handle's last failure ("" after a success).
const char* ptkLinkerLastError(const ptkLinkerHandle* handle);

int substanceLinkerHandlePushAssemblyMemory(ptkLinkerHandle* handle, const void* data, size_t size);
// A copy of outputs' channels in another format and mip count (0: the full chain).
int ptkCreateShuffledOutput(ptkLinkerHandle* handle, uint32_t* newOutputUID, int32_t format, int32_t mipCount,
                            int32_t layoutVersion, const ptkChannelDescription* description);
// Fixes an input to a value; it is then no input of the linked generator.
int ptkSetConstantInput(ptkLinkerHandle* handle, uint32_t inputUID, const int32_t values[4]);
int substanceLinkerHandleSelectOutputs(ptkLinkerHandle* handle, int32_t mode, uint32_t outputUID);
// The binary stays the handle's until it is released.
int substanceLinkerHandleLink(ptkLinkerHandle* handle, const void** binary, size_t* length);

// Pixel buffers of generated outputs come from the context's allocator (malloc and free by default).
struct ptkAllocator
{
    void* (*allocate)(size_t size, void* user);
    void (*deallocate)(void* memory, void* user);
    void* user;
};
int ptkCreateGeneratorContext(ptkGeneratorContext** context, const ptkAllocator* allocator);
int ptkReleaseGeneratorContext(ptkGeneratorContext* context);
void ptkFreePixels(ptkGeneratorContext* context, void* pixels);

// Copies the binary; `reserved` must be 0.
int substanceHandleInit(ptkGeneratorHandle** handle, ptkGeneratorContext* context, const void* binary, size_t length,
                        uint32_t reserved);
int ptkReleaseGenerator(ptkGeneratorHandle* handle);

// One input of a generator, in the generator's input order.
struct SubstanceInputDesc
{
    uint32_t identifier;  // the input's linked UID
    int32_t valueType;    // 0-3 float1-4, 4 integer1, 5 image, 8-10 integer2-4
    const char* name;     // valid while the generator lives
    float defaultValue[4];
};
int ptkDescribeGeneratorInput(const ptkGeneratorHandle* handle, uint32_t index, SubstanceInputDesc* description);
// Numeric inputs take the components their type has (integers are truncated).
int ptkSetGeneratorInput(ptkGeneratorHandle* handle, uint32_t identifier, const float values[4]);
// Image inputs take RGBA8 pixels (rows of width * 4 bytes, top row first); the kit copies them.
int ptkSetGeneratorImage(ptkGeneratorHandle* handle, uint32_t identifier, const uint8_t* rgba, int32_t width,
                         int32_t height);

// One generated texture. `pixels` holds the whole mip chain, largest level first, from the
// context's allocator; the receiver frees it (ptkFreePixels).
struct GeneratedOutput
{
    void* pixels;
    uint16_t width, height;
    uint8_t mipCount;
    uint8_t format;       // ptkFormatRGBA8 or ptkFormatCompressed4
    uint8_t channelOrder; // 0: the destination slots' order
};
// The UIDs of the outputs a generation produces, in production order.
uint32_t ptkGeneratorOutputCount(const ptkGeneratorHandle* handle);
uint32_t ptkGeneratorOutputUID(const ptkGeneratorHandle* handle, uint32_t index);
// Produces every output from the current input values; `sink` receives each one (its pixels
// become the sink's). A failure frees what was made so far and leaves nothing with the sink.
typedef void (*ptkOutputSink)(uint32_t outputUID, const GeneratedOutput& output, void* user);
int ptkGenerate(ptkGeneratorHandle* handle, ptkOutputSink sink, void* user);
// Bytes of one generated level and of a whole chain.
size_t ptkLevelSize(int32_t format, int32_t width, int32_t height);
size_t ptkChainSize(int32_t format, int32_t width, int32_t height, int32_t mipCount);
