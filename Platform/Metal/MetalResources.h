#pragma once
// The layer's GPU objects: buffers, textures, libraries and functions, and the baked states. Each
// holds its device's recorder and an object number under which its calls are recorded.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "Platform/Metal/MetalDescriptors.h"

class MTLRecorder;

class MTLObject
{
public:
    MTLObject(std::shared_ptr<MTLRecorder> recorder, const char* kind);
    virtual ~MTLObject();
    MTLObject(const MTLObject&) = delete;
    MTLObject& operator=(const MTLObject&) = delete;

    uint64_t objectNumber() const { return m_Number; }
    const std::string& label() const { return m_Label; }
    void setLabel(const std::string& label);
    MTLRecorder& recorder() const { return *m_Recorder; }
    const std::shared_ptr<MTLRecorder>& sharedRecorder() const { return m_Recorder; }

protected:
    std::shared_ptr<MTLRecorder> m_Recorder;
    uint64_t m_Number;
    const char* m_Kind;
    std::string m_Label;
};

class MTLBuffer : public MTLObject
{
public:
    MTLBuffer(std::shared_ptr<MTLRecorder> recorder, size_t length, uint32_t options);
    // Shared storage: the CPU writes straight into it.
    void* contents() { return m_Bytes.data(); }
    const void* contents() const { return m_Bytes.data(); }
    size_t length() const { return m_Bytes.size(); }
    uint32_t options() const { return m_Options; }

private:
    std::vector<uint8_t> m_Bytes;
    uint32_t m_Options;
};

class MTLTexture : public MTLObject
{
public:
    MTLTexture(std::shared_ptr<MTLRecorder> recorder, const MTLTextureDescriptor& descriptor);

    MTLTextureType textureType() const { return m_Desc.textureType; }
    MTLPixelFormat pixelFormat() const { return m_Desc.pixelFormat; }
    size_t width() const { return m_Desc.width; }
    size_t height() const { return m_Desc.height; }
    size_t depth() const { return m_Desc.depth; }
    size_t mipmapLevelCount() const { return m_Desc.mipmapLevelCount; }
    size_t sampleCount() const { return m_Desc.sampleCount; }
    size_t sliceCount() const { return m_Desc.textureType == MTLTextureTypeCube ? 6 : 1; }
    size_t levelWidth(size_t level) const;
    size_t levelHeight(size_t level) const;
    size_t levelDepth(size_t level) const;

    // Refused (and recorded as refused) when the region is outside the level, the level or slice
    // does not exist, or the row size is too small for the region.
    void replaceRegion(const MTLRegion& region, size_t level, size_t slice, const void* bytes, size_t bytesPerRow,
                       size_t bytesPerImage);
    void replaceRegion(const MTLRegion& region, size_t level, const void* bytes, size_t bytesPerRow);
    void getBytes(void* bytes, size_t bytesPerRow, const MTLRegion& region, size_t level) const;

    // The stored bytes of one image (tests and blits read them).
    const std::vector<uint8_t>& imageBytes(size_t level, size_t slice, size_t layer = 0) const;
    std::vector<uint8_t>& writableImageBytes(size_t level, size_t slice, size_t layer = 0);

private:
    bool CheckRegion(const char* call, const MTLRegion& region, size_t level, size_t slice, size_t bytesPerRow) const;
    size_t ImageIndex(size_t level, size_t slice, size_t layer) const;

    MTLTextureDescriptor m_Desc;
    // Per level, slice and depth layer; multisampled textures have no CPU-visible storage.
    std::vector<std::vector<uint8_t>> m_Images;
    std::vector<size_t> m_LevelFirstImage;
};

class MTLLibrary;

class MTLFunction : public MTLObject
{
public:
    MTLFunction(std::shared_ptr<MTLRecorder> recorder, std::string name, MTLFunctionType type,
                std::vector<int> stageInAttributes);
    const std::string& name() const { return m_Name; }
    MTLFunctionType functionType() const { return m_Type; }
    // The vertex attributes a vertex function reads; a pipeline needs a format for each.
    const std::vector<int>& stageInAttributes() const { return m_StageInAttributes; }

private:
    std::string m_Name;
    MTLFunctionType m_Type;
    std::vector<int> m_StageInAttributes;
};

class MTLLibrary : public MTLObject
{
public:
    struct Entry
    {
        std::string name;
        MTLFunctionType type;
        std::vector<int> stageInAttributes;
    };
    MTLLibrary(std::shared_ptr<MTLRecorder> recorder, std::vector<Entry> functions);
    // Null when the library has no function of that name.
    std::shared_ptr<MTLFunction> newFunctionWithName(const std::string& name);
    std::vector<std::string> functionNames() const;

private:
    std::vector<Entry> m_Functions;
};

class MTLRenderPipelineState : public MTLObject
{
public:
    MTLRenderPipelineState(std::shared_ptr<MTLRecorder> recorder, const MTLRenderPipelineDescriptor& descriptor);
    const MTLRenderPipelineDescriptor& descriptor() const { return m_Desc; }

private:
    MTLRenderPipelineDescriptor m_Desc;
};

class MTLDepthStencilState : public MTLObject
{
public:
    MTLDepthStencilState(std::shared_ptr<MTLRecorder> recorder, const MTLDepthStencilDescriptor& descriptor);
    const MTLDepthStencilDescriptor& descriptor() const { return m_Desc; }

private:
    MTLDepthStencilDescriptor m_Desc;
};

class MTLSamplerState : public MTLObject
{
public:
    MTLSamplerState(std::shared_ptr<MTLRecorder> recorder, const MTLSamplerDescriptor& descriptor);
    const MTLSamplerDescriptor& descriptor() const { return m_Desc; }

private:
    MTLSamplerDescriptor m_Desc;
};

// A screen image the shell presents; its texture is what the last pass drew into.
class MTLDrawable : public MTLObject
{
public:
    MTLDrawable(std::shared_ptr<MTLRecorder> recorder, std::shared_ptr<MTLTexture> texture);
    const std::shared_ptr<MTLTexture>& texture() const { return m_Texture; }

private:
    std::shared_ptr<MTLTexture> m_Texture;
};
