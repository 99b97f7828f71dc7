// The generator: a linked program with its current input values, producing the program's
// outputs as pixel chains.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include "Platform/ProceduralTextureKit/KitCompressed4.h"
#include "Platform/ProceduralTextureKit/KitProgram.h"
#include "Platform/ProceduralTextureKit/ProceduralTextureKit.h"

struct ptkGeneratorContext
{
    ptkAllocator allocator;
};

struct ptkGeneratorHandle
{
    ptkGeneratorContext* context = nullptr;
    ptk::Program program;
    std::vector<uint32_t> described; // indices into program.inputs of the non-constant inputs
    struct Image
    {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    std::map<uint32_t, Image> images;
};

namespace
{
void* DefaultAllocate(size_t size, void*)
{
    return std::malloc(size);
}

void DefaultDeallocate(void* memory, void*)
{
    std::free(memory);
}

int32_t TruncateToInt(float v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0f)
        return 2147483647;
    if (v <= -2147483648.0f)
        return -2147483647 - 1;
    return int32_t(v);
}

struct Colour
{
    float c[4];
};

const ptk::ProgramInput* FindInput(const ptk::Program& program, uint32_t uid)
{
    for (const ptk::ProgramInput& input : program.inputs)
        if (input.uid == uid)
            return &input;
    return nullptr;
}

Colour OperandColour(const ptk::Program& program, const ptk::Operand& operand)
{
    Colour out = {{operand.literal[0], operand.literal[1], operand.literal[2], operand.literal[3]}};
    if (operand.inputUID)
    {
        const ptk::ProgramInput* input = FindInput(program, operand.inputUID);
        const float* v = input->value;
        switch (input->valueType)
        {
        case ptk::kFloat1: out = {{v[0], v[0], v[0], 1.0f}}; break;
        case ptk::kFloat2: out = {{v[0], v[1], 0.0f, 1.0f}}; break;
        case ptk::kFloat3: out = {{v[0], v[1], v[2], 1.0f}}; break;
        default: out = {{v[0], v[1], v[2], v[3]}}; break;
        }
    }
    for (float& f : out.c)
        f = std::clamp(f, 0.0f, 1.0f);
    return out;
}

uint8_t ToByte(float v)
{
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

struct Level
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

void SourceSize(const ptk::Program& program, const ptk::AssemblyOutput& source, int& width, int& height)
{
    int log2Width = source.log2Width, log2Height = source.log2Height;
    if (source.sizeInputUID)
    {
        const ptk::ProgramInput* size = FindInput(program, source.sizeInputUID);
        log2Width = std::clamp(TruncateToInt(size->value[0]), 0, ptk::kMaxLog2Size);
        log2Height = std::clamp(TruncateToInt(size->value[1]), 0, ptk::kMaxLog2Size);
    }
    width = 1 << log2Width;
    height = 1 << log2Height;
}

Level RenderSource(const ptkGeneratorHandle& handle, const ptk::AssemblyOutput& source)
{
    const ptk::Program& program = handle.program;
    Level level;
    SourceSize(program, source, level.width, level.height);
    level.rgba.resize(size_t(level.width) * size_t(level.height) * 4);
    const Colour a = source.fill == ptk::kFillImage ? Colour{} : OperandColour(program, source.a);
    const Colour b = source.fill == ptk::kFillImage ? Colour{} : OperandColour(program, source.b);
    int cells = 1;
    if (source.fill == ptk::kFillChecker)
    {
        const float count = source.cells.inputUID ? FindInput(program, source.cells.inputUID)->value[0] : source.cells.literal[0];
        cells = std::clamp(TruncateToInt(count), 1, ptk::kMaxCheckerCells);
    }
    const ptkGeneratorHandle::Image* image = nullptr;
    if (source.fill == ptk::kFillImage)
    {
        const auto it = handle.images.find(source.a.inputUID);
        image = it != handle.images.end() ? &it->second : nullptr;
    }
    for (int y = 0; y < level.height; ++y)
        for (int x = 0; x < level.width; ++x)
        {
            uint8_t* p = &level.rgba[(size_t(y) * size_t(level.width) + size_t(x)) * 4];
            float c[4] = {0, 0, 0, 0};
            switch (source.fill)
            {
            case ptk::kFillColour:
                std::copy(a.c, a.c + 4, c);
                break;
            case ptk::kFillGradient:
            {
                const float t = source.vertical ? (float(y) + 0.5f) / float(level.height) : (float(x) + 0.5f) / float(level.width);
                for (int i = 0; i < 4; ++i)
                    c[i] = a.c[i] + (b.c[i] - a.c[i]) * t;
                break;
            }
            case ptk::kFillChecker:
            {
                const int cx = int(int64_t(x) * cells / level.width), cy = int(int64_t(y) * cells / level.height);
                std::copy(((cx + cy) & 1) ? b.c : a.c, ((cx + cy) & 1) ? b.c + 4 : a.c + 4, c);
                break;
            }
            case ptk::kFillImage:
                // No image given: transparent black.
                if (image)
                {
                    const int ix = int(int64_t(x) * image->width / level.width);
                    const int iy = int(int64_t(y) * image->height / level.height);
                    std::memcpy(p, &image->rgba[(size_t(iy) * size_t(image->width) + size_t(ix)) * 4], 4);
                    continue;
                }
                break;
            }
            for (int i = 0; i < 4; ++i)
                p[i] = ToByte(c[i]);
        }
    return level;
}

Level Shuffle(const ptk::ShuffledOutput& shuffle, const std::map<uint32_t, Level>& sources)
{
    const ptkChannelDescription& d = shuffle.description;
    const Level& first = sources.at(d.channels[0].sourceOutputUID);
    Level level;
    level.width = first.width;
    level.height = first.height;
    level.rgba.resize(first.rgba.size());
    for (int slot = 0; slot < 4; ++slot)
    {
        const ptkChannelEntry& e = d.channels[slot];
        const Level& source = sources.at(e.sourceOutputUID);
        for (int y = 0; y < level.height; ++y)
            for (int x = 0; x < level.width; ++x)
            {
                const int sx = int(int64_t(x) * source.width / level.width), sy = int(int64_t(y) * source.height / level.height);
                uint8_t v = source.rgba[(size_t(sy) * size_t(source.width) + size_t(sx)) * 4 + size_t(e.sourceChannel)];
                if (d.levelsUsed)
                    v = ToByte(e.levelLow + float(v) / 255.0f * (e.levelHigh - e.levelLow));
                level.rgba[(size_t(y) * size_t(level.width) + size_t(x)) * 4 + size_t(slot)] = v;
            }
    }
    return level;
}

Level HalfLevel(const Level& in)
{
    Level out;
    out.width = std::max(in.width / 2, 1);
    out.height = std::max(in.height / 2, 1);
    out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c)
            {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                    {
                        const int sx = std::min(x * 2 + dx, in.width - 1), sy = std::min(y * 2 + dy, in.height - 1);
                        sum += in.rgba[(size_t(sy) * size_t(in.width) + size_t(sx)) * 4 + size_t(c)];
                    }
                out.rgba[(size_t(y) * size_t(out.width) + size_t(x)) * 4 + size_t(c)] = uint8_t((sum + 2) / 4);
            }
    return out;
}

int FullChain(int width, int height)
{
    int count = 1;
    while (width > 1 || height > 1)
    {
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        ++count;
    }
    return count;
}
} // namespace

size_t ptkLevelSize(int32_t format, int32_t width, int32_t height)
{
    if (format == ptkFormatCompressed4)
        return ptk::Compressed4Size(width, height);
    return size_t(width) * size_t(height) * 4;
}

size_t ptkChainSize(int32_t format, int32_t width, int32_t height, int32_t mipCount)
{
    if (mipCount <= 0)
        mipCount = FullChain(width, height);
    size_t size = 0;
    for (int i = 0; i < mipCount; ++i)
    {
        size += ptkLevelSize(format, width, height);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
    return size;
}

int ptkCreateGeneratorContext(ptkGeneratorContext** context, const ptkAllocator* allocator)
{
    if (!context)
        return ptkErrorInvalidArgument;
    if (allocator && (!allocator->allocate || !allocator->deallocate))
        return ptkErrorInvalidArgument;
    *context = new (std::nothrow) ptkGeneratorContext();
    if (!*context)
        return ptkErrorOutOfMemory;
    (*context)->allocator = allocator ? *allocator : ptkAllocator{DefaultAllocate, DefaultDeallocate, nullptr};
    return ptkOk;
}

int ptkReleaseGeneratorContext(ptkGeneratorContext* context)
{
    if (!context)
        return ptkErrorInvalidArgument;
    delete context;
    return ptkOk;
}

void ptkFreePixels(ptkGeneratorContext* context, void* pixels)
{
    if (context && pixels)
        context->allocator.deallocate(pixels, context->allocator.user);
}

int substanceHandleInit(ptkGeneratorHandle** handle, ptkGeneratorContext* context, const void* binary, size_t length,
                        uint32_t reserved)
{
    if (!handle || !context || reserved != 0)
        return ptkErrorInvalidArgument;
    *handle = nullptr;
    ptk::Program program;
    std::string error;
    if (!ptk::ReadProgram(binary, length, program, error))
        return ptkErrorBinary;
    ptkGeneratorHandle* created = new (std::nothrow) ptkGeneratorHandle();
    if (!created)
        return ptkErrorOutOfMemory;
    created->context = context;
    created->program = std::move(program);
    for (size_t i = 0; i < created->program.inputs.size(); ++i)
        if (!created->program.inputs[i].constant)
            created->described.push_back(uint32_t(i));
    *handle = created;
    return ptkOk;
}

int ptkReleaseGenerator(ptkGeneratorHandle* handle)
{
    if (!handle)
        return ptkErrorInvalidArgument;
    delete handle;
    return ptkOk;
}

int ptkDescribeGeneratorInput(const ptkGeneratorHandle* handle, uint32_t index, SubstanceInputDesc* description)
{
    if (!handle || !description)
        return ptkErrorInvalidArgument;
    if (index >= handle->described.size())
        return ptkErrorIndex;
    const ptk::ProgramInput& input = handle->program.inputs[handle->described[index]];
    description->identifier = input.uid;
    description->valueType = input.valueType;
    description->name = input.name.c_str();
    std::copy(input.value, input.value + 4, description->defaultValue);
    return ptkOk;
}

int ptkSetGeneratorInput(ptkGeneratorHandle* handle, uint32_t identifier, const float values[4])
{
    if (!handle || !values)
        return ptkErrorInvalidArgument;
    for (uint32_t index : handle->described)
    {
        ptk::ProgramInput& input = handle->program.inputs[index];
        if (input.uid != identifier)
            continue;
        const int components = ptk::ComponentCount(input.valueType);
        if (components == 0)
            return ptkErrorInvalidArgument;
        for (int i = 0; i < components; ++i)
        {
            if (!std::isfinite(values[i]))
                return ptkErrorInvalidArgument;
            input.value[i] = ptk::IsIntegerType(input.valueType) ? float(TruncateToInt(values[i])) : values[i];
        }
        return ptkOk;
    }
    return ptkErrorUnknownUID;
}

int ptkSetGeneratorImage(ptkGeneratorHandle* handle, uint32_t identifier, const uint8_t* rgba, int32_t width,
                         int32_t height)
{
    if (!handle || !rgba || width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return ptkErrorInvalidArgument;
    for (uint32_t index : handle->described)
    {
        const ptk::ProgramInput& input = handle->program.inputs[index];
        if (input.uid != identifier)
            continue;
        if (input.valueType != ptk::kImage)
            return ptkErrorInvalidArgument;
        ptkGeneratorHandle::Image& image = handle->images[identifier];
        image.width = width;
        image.height = height;
        image.rgba.assign(rgba, rgba + size_t(width) * size_t(height) * 4);
        return ptkOk;
    }
    return ptkErrorUnknownUID;
}

uint32_t ptkGeneratorOutputCount(const ptkGeneratorHandle* handle)
{
    return handle ? uint32_t(handle->program.products.size()) : 0;
}

uint32_t ptkGeneratorOutputUID(const ptkGeneratorHandle* handle, uint32_t index)
{
    return handle && index < handle->program.products.size() ? handle->program.products[index] : 0;
}

int ptkGenerate(ptkGeneratorHandle* handle, ptkOutputSink sink, void* user)
{
    if (!handle || !sink)
        return ptkErrorInvalidArgument;
    const ptk::Program& program = handle->program;
    std::map<uint32_t, Level> rendered;
    for (const ptk::AssemblyOutput& source : program.sources)
        rendered[source.uid] = RenderSource(*handle, source);

    const ptkAllocator& allocator = handle->context->allocator;
    std::vector<std::pair<uint32_t, GeneratedOutput>> made;
    auto freeMade = [&] {
        for (auto& entry : made)
            allocator.deallocate(entry.second.pixels, allocator.user);
    };
    for (uint32_t uid : program.products)
    {
        Level top;
        int32_t format = ptkFormatRGBA8, mipCount = 0;
        const auto source = rendered.find(uid);
        if (source != rendered.end())
            top = source->second;
        else
        {
            for (const ptk::ShuffledOutput& shuffle : program.shuffles)
                if (shuffle.uid == uid)
                {
                    top = Shuffle(shuffle, rendered);
                    format = shuffle.format;
                    mipCount = shuffle.mipCount;
                }
        }
        const int full = FullChain(top.width, top.height);
        const int levels = mipCount == 0 ? full : std::min(mipCount, full);
        const size_t size = ptkChainSize(format, top.width, top.height, levels);
        uint8_t* pixels = static_cast<uint8_t*>(allocator.allocate(size, allocator.user));
        if (!pixels)
        {
            freeMade();
            return ptkErrorOutOfMemory;
        }
        size_t offset = 0;
        Level level = std::move(top);
        const int width = level.width, height = level.height;
        for (int i = 0; i < levels; ++i)
        {
            if (i > 0)
                level = HalfLevel(level);
            if (format == ptkFormatCompressed4)
                ptk::EncodeCompressed4(level.rgba.data(), level.width, level.height, pixels + offset);
            else
                std::memcpy(pixels + offset, level.rgba.data(), level.rgba.size());
            offset += ptkLevelSize(format, level.width, level.height);
        }
        GeneratedOutput output{};
        output.pixels = pixels;
        output.width = uint16_t(width);
        output.height = uint16_t(height);
        // A full chain is reported as 0, as the shuffled output asked for it.
        output.mipCount = uint8_t(mipCount == 0 ? 0 : levels);
        output.format = uint8_t(format);
        output.channelOrder = 0;
        made.emplace_back(uid, output);
    }
    for (const auto& entry : made)
        sink(entry.first, entry.second, user);
    return ptkOk;
}
