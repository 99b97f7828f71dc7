#pragma once
// A recorded list of rendering commands replayed at fixed points (events) of a camera's or a
// light's rendering. The stream is a sequence of 4-byte-aligned records, each a 32-bit code and
// its payload, in the layout below; the replay leaves targets, matrices and the command-buffer
// flag as it found them.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include "Runtime/Core/Containers/dynamic_array.h"

class RenderTexture;
struct GlobalShaderState;

enum RenderCommandType : int32_t
{
    kRenderCommandDrawRenderer = 0,
    kRenderCommandDrawMesh = 1,
    kRenderCommandDrawProcedural = 2,
    kRenderCommandDrawProceduralIndirect = 3,
    kRenderCommandSetRenderTarget = 4,
    kRenderCommandSetRenderTargetMulti = 5,
    kRenderCommandBlit = 6,
    kRenderCommandClearRenderTarget = 7,
    kRenderCommandGetTemporaryRT = 8,
    kRenderCommandReleaseTemporaryRT = 9,
    kRenderCommandSetGlobalFloat = 10,
    kRenderCommandSetGlobalVector = 11,
    kRenderCommandSetGlobalMatrix = 12,
    kRenderCommandSetGlobalTexture = 13,
};

// Built-in target types 1 to 14 name the current camera's textures (1 the active render
// texture, 2 the camera's target texture); any other type is a texture or a temporary.
enum BuiltinRenderTextureType : int32_t
{
    kBuiltinRTNone = 0,
    kBuiltinRTCurrentActive = 1,
    kBuiltinRTCameraTarget = 2,
    kBuiltinRTFirst = 1,
    kBuiltinRTLast = 14,
};

// Three 32-bit values as recorded.
struct RenderTargetRef
{
    // Render texture instance ID, 0 = none.
    int32_t instanceID = 0;
    int32_t builtinType = kBuiltinRTNone;
    // Shader property name ID of a temporary, -1 = none.
    int32_t nameID = -1;
};
static_assert(sizeof(RenderTargetRef) == 12, "a recorded target reference is 12 bytes");

struct CommandBufferTemporary
{
    int32_t nameID;
    RenderTexture* texture;
};

// The byte set while a buffer replays, for the pass code that must know.
uint8_t GetCommandBufferFlag();
void SetCommandBufferFlag(uint8_t value);

// The current camera's built-in texture of a type 1..14 (1 the active render texture, 2 the
// camera's target texture, the others its render loop's table); false when there is no current
// camera. The camera manager's current camera answers unless a test installs its own; null
// restores that.
typedef bool (*CommandBufferBuiltinTextureFunction)(int type, RenderTexture*& texture);
void SetCommandBufferBuiltinTextureFunction(CommandBufferBuiltinTextureFunction function);

class RenderingCommandBuffer
{
public:
    // refCount starts at 1 (the creator's reference).
    static RenderingCommandBuffer* Create(const char* name = "");
    RenderingCommandBuffer(const RenderingCommandBuffer&) = delete;
    RenderingCommandBuffer& operator=(const RenderingCommandBuffer&) = delete;

    void Retain() { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    // Drops one owner; the last one destroys the buffer.
    void Release();
    int GetRefCount() const { return m_RefCount.load(std::memory_order_relaxed); }

    // Replays the stream with the given global keyword and property state.
    void Execute(GlobalShaderState& context);
    // Gives every borrowed temporary back to the pool.
    void ReleaseTemporaries();
    // True when the target may be used; texture comes in resolved from the instance ID and
    // goes out as the target (null = back buffer).
    bool ResolveTarget(const RenderTargetRef& reference, const char* commandName, RenderTexture*& texture);

    const std::string& GetName() const { return m_Name; }
    void SetName(const char* name) { m_Name = name != nullptr ? name : ""; }
    const dynamic_array<uint8_t>& GetCommands() const { return m_Commands; }
    const dynamic_array<CommandBufferTemporary>& GetTemporaries() const { return m_Temporaries; }
    void Clear() { m_Commands.clear(); }

    // Recording: each call appends one record in the stream layout.
    // A record of any code with a raw payload (padded to 4 bytes).
    void AppendRecord(int32_t code, const void* payload, size_t payloadSize);
    void SetRenderTarget(const RenderTargetRef& target);
    void Blit(const RenderTargetRef& source, const RenderTargetRef& dest, int32_t materialInstanceID = 0,
              int16_t pass = -1);
    void ClearRenderTarget(uint32_t clearFlags, const float color[4], float depth, int32_t stencil);
    void GetTemporaryRT(int32_t nameID, int32_t width, int32_t height, int32_t colorFormat, int32_t depthFormat,
                        int32_t filterMode, int32_t readWrite, int32_t antiAliasing);
    void ReleaseTemporaryRT(int32_t nameID);
    void SetGlobalFloat(int32_t nameID, float value);
    void SetGlobalVector(int32_t nameID, const float value[4]);
    void SetGlobalMatrix(int32_t nameID, const float value[16]);
    void SetGlobalTexture(int32_t nameID, const RenderTargetRef& texture);
    void DrawRenderer(int32_t rendererInstanceID, int32_t materialInstanceID, int16_t subMesh, int16_t pass);
    void DrawMesh(const float matrix[16], int32_t meshInstanceID, int32_t materialInstanceID, int16_t subMesh,
                  int16_t pass);

private:
    explicit RenderingCommandBuffer(const char* name);
    // Only Release destroys; borrowed temporaries go back to the pool then.
    ~RenderingCommandBuffer();

    dynamic_array<uint8_t> m_Commands;
    dynamic_array<CommandBufferTemporary> m_Temporaries;
    std::string m_Name;
    std::atomic<int32_t> m_RefCount;
};
