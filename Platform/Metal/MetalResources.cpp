#include "Platform/Metal/MetalResources.h"
#include <algorithm>
#include <cstring>
#include <utility>
#include "Platform/Metal/MetalPixelFormats.h"
#include "Platform/Metal/MetalRecorder.h"

MTLObject::MTLObject(std::shared_ptr<MTLRecorder> recorder, const char* kind)
    : m_Recorder(std::move(recorder)), m_Number(m_Recorder->NextObjectNumber()), m_Kind(kind)
{
}

MTLObject::~MTLObject()
{
}

void MTLObject::setLabel(const std::string& label)
{
    m_Label = label;
    m_Recorder->Record("setLabel:", m_Number, MTLArg("kind", m_Kind) + MTLArg("label", label));
}

MTLBuffer::MTLBuffer(std::shared_ptr<MTLRecorder> recorder, size_t length, uint32_t options)
    : MTLObject(std::move(recorder), "buffer"), m_Bytes(length, 0), m_Options(options)
{
}

MTLTexture::MTLTexture(std::shared_ptr<MTLRecorder> recorder, const MTLTextureDescriptor& descriptor)
    : MTLObject(std::move(recorder), "texture"), m_Desc(descriptor)
{
    if (m_Desc.sampleCount > 1)
        return;
    for (size_t level = 0; level < m_Desc.mipmapLevelCount; ++level)
    {
        m_LevelFirstImage.push_back(m_Images.size());
        const size_t bytes = MTLImageByteSize(m_Desc.pixelFormat, levelWidth(level), levelHeight(level));
        for (size_t slice = 0; slice < sliceCount(); ++slice)
            for (size_t layer = 0; layer < levelDepth(level); ++layer)
                m_Images.emplace_back(bytes, 0);
    }
}

size_t MTLTexture::levelWidth(size_t level) const
{
    return std::max<size_t>(1, level < 64 ? m_Desc.width >> level : 0);
}

size_t MTLTexture::levelHeight(size_t level) const
{
    return std::max<size_t>(1, level < 64 ? m_Desc.height >> level : 0);
}

size_t MTLTexture::levelDepth(size_t level) const
{
    if (m_Desc.textureType != MTLTextureType3D)
        return 1;
    return std::max<size_t>(1, level < 64 ? m_Desc.depth >> level : 0);
}

size_t MTLTexture::ImageIndex(size_t level, size_t slice, size_t layer) const
{
    return m_LevelFirstImage[level] + slice * levelDepth(level) + layer;
}

bool MTLTexture::CheckRegion(const char* call, const MTLRegion& region, size_t level, size_t slice,
                             size_t bytesPerRow) const
{
    std::string reason;
    if (m_Desc.sampleCount > 1)
        reason = "a multisampled texture has no CPU access";
    else if (level >= m_Desc.mipmapLevelCount)
        reason = "mipmap level " + std::to_string(level) + " of a texture with " +
                 std::to_string(m_Desc.mipmapLevelCount) + " levels";
    else if (slice >= sliceCount())
        reason = "slice " + std::to_string(slice) + " out of range";
    else if (region.origin.x + region.size.width > levelWidth(level) ||
             region.origin.y + region.size.height > levelHeight(level) ||
             region.origin.z + region.size.depth > levelDepth(level) || region.size.width == 0 ||
             region.size.height == 0 || region.size.depth == 0)
        reason = "region outside the level";
    else if (MTLPixelFormatIsCompressed(m_Desc.pixelFormat))
    {
        // Compressed levels are written whole.
        if (region.origin.x != 0 || region.origin.y != 0 || region.size.width != levelWidth(level) ||
            region.size.height != levelHeight(level))
            reason = "a compressed level is replaced whole";
    }
    else if (bytesPerRow < MTLRowByteSize(m_Desc.pixelFormat, region.size.width))
        reason = "bytesPerRow " + std::to_string(bytesPerRow) + " is less than a row of the region";
    if (reason.empty())
        return true;
    m_Recorder->ValidationError(call, m_Number, reason);
    return false;
}

void MTLTexture::replaceRegion(const MTLRegion& region, size_t level, size_t slice, const void* bytes,
                               size_t bytesPerRow, size_t bytesPerImage)
{
    const char* call = "replaceRegion:mipmapLevel:slice:withBytes:bytesPerRow:bytesPerImage:";
    if (bytes == nullptr)
    {
        m_Recorder->ValidationError(call, m_Number, "no bytes");
        return;
    }
    if (!CheckRegion(call, region, level, slice, MTLPixelFormatIsCompressed(m_Desc.pixelFormat) ? 0 : bytesPerRow))
        return;
    const uint8_t* src = static_cast<const uint8_t*>(bytes);
    const MTLPixelFormatInfo& info = MTLGetPixelFormatInfo(m_Desc.pixelFormat);
    for (size_t z = 0; z < region.size.depth; ++z)
    {
        std::vector<uint8_t>& image = m_Images[ImageIndex(level, slice, region.origin.z + z)];
        const uint8_t* layer = src + z * bytesPerImage;
        if (MTLPixelFormatIsCompressed(m_Desc.pixelFormat))
        {
            std::memcpy(image.data(), layer, image.size());
            continue;
        }
        const size_t rowBytes = region.size.width * size_t(info.bytesPerBlock);
        const size_t pitch = levelWidth(level) * size_t(info.bytesPerBlock);
        for (size_t y = 0; y < region.size.height; ++y)
            std::memcpy(image.data() + (region.origin.y + y) * pitch + region.origin.x * size_t(info.bytesPerBlock),
                        layer + y * bytesPerRow, rowBytes);
    }
    m_Recorder->Record(call, m_Number,
                       MTLArg("level", (long long)level) + MTLArg("slice", (long long)slice) +
                           MTLArg("x", (long long)region.origin.x) + MTLArg("y", (long long)region.origin.y) +
                           MTLArg("z", (long long)region.origin.z) + MTLArg("w", (long long)region.size.width) +
                           MTLArg("h", (long long)region.size.height) + MTLArg("d", (long long)region.size.depth) +
                           MTLArg("bytesPerRow", (long long)bytesPerRow) +
                           MTLArg("bytesPerImage", (long long)bytesPerImage));
}

void MTLTexture::replaceRegion(const MTLRegion& region, size_t level, const void* bytes, size_t bytesPerRow)
{
    replaceRegion(region, level, 0, bytes, bytesPerRow,
                  bytesPerRow * std::max<size_t>(1, region.size.height));
}

void MTLTexture::getBytes(void* bytes, size_t bytesPerRow, const MTLRegion& region, size_t level) const
{
    const char* call = "getBytes:bytesPerRow:fromRegion:mipmapLevel:";
    if (bytes == nullptr || MTLPixelFormatIsCompressed(m_Desc.pixelFormat))
    {
        m_Recorder->ValidationError(call, m_Number, bytes == nullptr ? "no destination" : "compressed texture");
        return;
    }
    if (!CheckRegion(call, region, level, 0, bytesPerRow))
        return;
    const MTLPixelFormatInfo& info = MTLGetPixelFormatInfo(m_Desc.pixelFormat);
    const std::vector<uint8_t>& image = m_Images[ImageIndex(level, 0, region.origin.z)];
    const size_t pitch = levelWidth(level) * size_t(info.bytesPerBlock);
    for (size_t y = 0; y < region.size.height; ++y)
        std::memcpy(static_cast<uint8_t*>(bytes) + y * bytesPerRow,
                    image.data() + (region.origin.y + y) * pitch + region.origin.x * size_t(info.bytesPerBlock),
                    region.size.width * size_t(info.bytesPerBlock));
    m_Recorder->Record(call, m_Number,
                       MTLArg("level", (long long)level) + MTLArg("x", (long long)region.origin.x) +
                           MTLArg("y", (long long)region.origin.y) + MTLArg("w", (long long)region.size.width) +
                           MTLArg("h", (long long)region.size.height));
}

const std::vector<uint8_t>& MTLTexture::imageBytes(size_t level, size_t slice, size_t layer) const
{
    static const std::vector<uint8_t> kNone;
    if (m_Images.empty() || level >= m_Desc.mipmapLevelCount || slice >= sliceCount() || layer >= levelDepth(level))
        return kNone;
    return m_Images[ImageIndex(level, slice, layer)];
}

std::vector<uint8_t>& MTLTexture::writableImageBytes(size_t level, size_t slice, size_t layer)
{
    return const_cast<std::vector<uint8_t>&>(imageBytes(level, slice, layer));
}

MTLFunction::MTLFunction(std::shared_ptr<MTLRecorder> recorder, std::string name, MTLFunctionType type,
                         std::vector<int> stageInAttributes)
    : MTLObject(std::move(recorder), "function"), m_Name(std::move(name)), m_Type(type),
      m_StageInAttributes(std::move(stageInAttributes))
{
}

MTLLibrary::MTLLibrary(std::shared_ptr<MTLRecorder> recorder, std::vector<Entry> functions)
    : MTLObject(std::move(recorder), "library"), m_Functions(std::move(functions))
{
}

std::shared_ptr<MTLFunction> MTLLibrary::newFunctionWithName(const std::string& name)
{
    for (const Entry& e : m_Functions)
        if (e.name == name)
        {
            auto function = std::make_shared<MTLFunction>(m_Recorder, e.name, e.type, e.stageInAttributes);
            m_Recorder->Record("newFunctionWithName:", m_Number,
                               MTLArg("name", name) + MTLArg("function", (long long)function->objectNumber()));
            return function;
        }
    m_Recorder->Record("newFunctionWithName:", m_Number, MTLArg("name", name) + "function=nil ");
    return nullptr;
}

std::vector<std::string> MTLLibrary::functionNames() const
{
    std::vector<std::string> names;
    for (const Entry& e : m_Functions)
        names.push_back(e.name);
    return names;
}

MTLRenderPipelineState::MTLRenderPipelineState(std::shared_ptr<MTLRecorder> recorder,
                                               const MTLRenderPipelineDescriptor& descriptor)
    : MTLObject(std::move(recorder), "pipeline"), m_Desc(descriptor)
{
    m_Label = descriptor.label;
}

MTLDepthStencilState::MTLDepthStencilState(std::shared_ptr<MTLRecorder> recorder,
                                           const MTLDepthStencilDescriptor& descriptor)
    : MTLObject(std::move(recorder), "depthStencil"), m_Desc(descriptor)
{
    m_Label = descriptor.label;
}

MTLSamplerState::MTLSamplerState(std::shared_ptr<MTLRecorder> recorder, const MTLSamplerDescriptor& descriptor)
    : MTLObject(std::move(recorder), "sampler"), m_Desc(descriptor)
{
    m_Label = descriptor.label;
}

MTLDrawable::MTLDrawable(std::shared_ptr<MTLRecorder> recorder, std::shared_ptr<MTLTexture> texture)
    : MTLObject(std::move(recorder), "drawable"), m_Texture(std::move(texture))
{
}
