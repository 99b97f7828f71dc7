#pragma once
// A recording Metal device: it makes the objects a client asks for, validates each call as Metal
// would, and records what was accepted or refused. Nothing is drawn.
#include <cstdint>
#include <memory>
#include <string>
#include "Platform/Metal/MetalDescriptors.h"

class MTLRecorder;
class MTLBuffer;
class MTLCommandQueue;
class MTLDepthStencilState;
class MTLLibrary;
class MTLRenderPipelineState;
class MTLSamplerState;
class MTLTexture;

class MTLDevice
{
public:
    explicit MTLDevice(std::string name);
    ~MTLDevice();
    MTLDevice(const MTLDevice&) = delete;
    MTLDevice& operator=(const MTLDevice&) = delete;

    const std::string& name() const { return m_Name; }
    MTLRecorder& recorder() const { return *m_Recorder; }
    const std::shared_ptr<MTLRecorder>& sharedRecorder() const { return m_Recorder; }

    std::shared_ptr<MTLCommandQueue> newCommandQueue();
    std::shared_ptr<MTLBuffer> newBufferWithLength(size_t length, uint32_t options);
    std::shared_ptr<MTLBuffer> newBufferWithBytes(const void* bytes, size_t length, uint32_t options);
    // Null (recorded as refused) for an invalid format, a zero size or a sample count Metal lacks.
    std::shared_ptr<MTLTexture> newTextureWithDescriptor(const MTLTextureDescriptor& descriptor);
    // Checks the source and lists its vertex, fragment and kernel functions; null with the
    // error filled in when the source does not hold together.
    std::shared_ptr<MTLLibrary> newLibraryWithSource(const std::string& source, const void* options, MTLError* error);
    // Null with the error filled in when the descriptor cannot make a pipeline.
    std::shared_ptr<MTLRenderPipelineState> newRenderPipelineStateWithDescriptor(
        const MTLRenderPipelineDescriptor& descriptor, MTLError* error);
    std::shared_ptr<MTLDepthStencilState> newDepthStencilStateWithDescriptor(
        const MTLDepthStencilDescriptor& descriptor);
    std::shared_ptr<MTLSamplerState> newSamplerStateWithDescriptor(const MTLSamplerDescriptor& descriptor);

private:
    std::string m_Name;
    std::shared_ptr<MTLRecorder> m_Recorder;
};

// Fills an error record; the texts are copied (and cut to the record's size).
void MTLSetError(MTLError* error, int code, const char* description, const std::string& reason);
