#include "Runtime/GfxDevice/opengles/TransformFeedbackSkinningGLES.h"
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxBuffer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderChannel.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "Runtime/GfxDevice/opengles/ApiLayerGLES.h"
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/DrawBufferGLES.h"
#include "Runtime/GfxDevice/opengles/EnumTableGLES.h"
#include "Runtime/GfxDevice/opengles/GLDiagnosticsGLES.h"
#include "Runtime/GfxDevice/opengles/GLHeadersGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
enum
{
    kChannelBitNormal = 1u << kShaderChannelNormal,
    kChannelBitTangent = 1u << kShaderChannelTangent,
    kFloatsPerBone = 12,
    // The uniform-buffer pool usage.
    kUniformBufferUsage = 6,
};

// Layout slots of the skin stream; skinning draws read no texture coordinates of their own.
const int kBoneIndexChannel = kShaderChannelTexCoord0;
const int kBoneWeightChannel = kShaderChannelTexCoord1;

// Vertex input slots: position, normal, then texture coordinates 0-2 (locations 3-5).
enum
{
    kSlotVertex = 0,
    kSlotNormal = 2,
    kSlotTexCoord0 = 4,
    kSlotTexCoord1 = 5,
    kSlotTexCoord2 = 6,
};

ApiLayerGLES& Api()
{
    return *GetCurrentApiLayerGLES();
}

int VertexUniformComponentLimit()
{
    return GetGraphicsCapsGLES().maxVertexUniformComponents;
}

bool UniformMethodHolds(uint32_t boneCount)
{
    return int64_t(boneCount) < (int64_t(VertexUniformComponentLimit()) / 4 - 10) / 3;
}

bool UniformBufferMethodHolds(uint32_t boneCount)
{
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    return caps.hasUniformBuffersForSkinning && uint32_t(caps.maxUniformBlockSize / 48) >= boneCount;
}

struct ProgramKey
{
    uint16_t channelMask;
    int bonesPerVertex;
    int kind;
    uint32_t boneCapacity;
    bool operator<(const ProgramKey& o) const
    {
        return std::tie(channelMask, bonesPerVertex, kind, boneCapacity) <
               std::tie(o.channelMask, o.bonesPerVertex, o.kind, o.boneCapacity);
    }
};

struct SkinProgram
{
    GLuint program = 0;
    GLuint vertexShader = 0;
    int location = -1;
};

struct SkinJob
{
    VertexBuffer* source;
    uint32_t sourceStride;
    VertexBuffer* skin;
    VertexBuffer* destination;
    TransformFeedbackSkinPoseBuffer* pose;
    const SkinProgram* program;
    int vertexCount;
    int bonesPerVertex;
    uint32_t channelMask;
};

struct SkinningCache
{
    std::map<ProgramKey, SkinProgram> programs;
    GLuint fragmentShader = 0;
    bool fragmentCompiled = false;
    // Jobs of one program keep their submission order.
    std::multimap<GLuint, SkinJob> jobs;
};

SkinningCache gCache;

const char kFragmentText[] = "#version 300 es\n"
                             "precision lowp float;\n"
                             "out vec4 outcol;\n"
                             "void main()\n{\n    outcol = vec4(1.0);\n}\n";

std::string VertexShaderText(const ProgramKey& key)
{
    const bool normals = (key.channelMask & kChannelBitNormal) != 0;
    const bool tangents = (key.channelMask & kChannelBitTangent) != 0;
    std::string s = "#version 300 es\n";
    s += "const int max_bone_count = " + std::to_string(key.boneCapacity) + ";\n";
    s += "const highp float max_bone_count_inv = 1.0 / float(max_bone_count);\n";
    s += "const highp float half_texel = 0.5 * max_bone_count_inv;\n";
    s += "layout(location = 0) in vec3 in_vertex;\n";
    if (normals)
        s += "layout(location = 2) in vec3 in_normal;\n";
    if (tangents)
        s += "layout(location = 3) in vec4 in_tangent;\n";
    if (key.bonesPerVertex == 2)
        s += "layout(location = 4) in ivec2 in_boneIndices;\nlayout(location = 5) in vec2 in_boneWeights;\n";
    else if (key.bonesPerVertex == 4)
        s += "layout(location = 4) in ivec4 in_boneIndices;\nlayout(location = 5) in vec4 in_boneWeights;\n";
    else
        s += "layout(location = 4) in int in_boneIndices;\n";
    s += "out vec3 out_pos;\n";
    if (normals)
        s += "out vec3 out_normal;\n";
    if (tangents)
        s += "out vec4 out_tangent;\n";
    switch (key.kind)
    {
    case kTFMethodUniformBuffer:
        // A default block layout with a fixed vec4 stride, as the bone upload writes it.
        s += "layout(std140) uniform;\n";
        s += "uniform MtxBlock { vec4 bones[max_bone_count*3]; } Matrices;\n";
        s += "#define GET_MATRIX(idx) mat4(Matrices.bones[int(idx)*3 + 0], Matrices.bones[int(idx)*3 + 1], "
             "Matrices.bones[int(idx)*3 + 2], vec4(0.0, 0.0, 0.0, 1.0))\n";
        break;
    case kTFMethodTexture:
        // Vertex-stage samplers default to low precision; the matrices need full floats.
        s += "precision highp sampler2D;\n";
        s += "uniform sampler2D bones;\n";
        s += "#define GET_MATRIX(idx) mat4(textureLod(bones, vec2(0.166, float(idx) * max_bone_count_inv + "
             "half_texel), 0.0), textureLod(bones, vec2(0.5, float(idx) * max_bone_count_inv + half_texel), 0.0), "
             "textureLod(bones, vec2(0.833, float(idx) * max_bone_count_inv + half_texel), 0.0), "
             "vec4(0.0, 0.0, 0.0, 1.0))\n";
        break;
    default:
        s += "uniform vec4 bones[max_bone_count*3];\n";
        s += "#define GET_MATRIX(idx) mat4(bones[int(idx)*3 + 0], bones[int(idx)*3 + 1], bones[int(idx)*3 + 2], "
             "vec4(0.0, 0.0, 0.0, 1.0))\n";
        break;
    }
    s += "void main()\n{\n";
    s += "    vec4 inpos = vec4(in_vertex.xyz, 1.0);\n";
    if (key.bonesPerVertex == 4)
    {
        s += "    mat4 m = GET_MATRIX(in_boneIndices.x) * in_boneWeights.x;\n";
        s += "    if (in_boneWeights.y > 0.0)\n        m += GET_MATRIX(in_boneIndices.y) * in_boneWeights.y;\n";
        s += "    if (in_boneWeights.z > 0.0)\n        m += GET_MATRIX(in_boneIndices.z) * in_boneWeights.z;\n";
        s += "    if (in_boneWeights.w > 0.0)\n        m += GET_MATRIX(in_boneIndices.w) * in_boneWeights.w;\n";
    }
    else if (key.bonesPerVertex == 2)
    {
        s += "    mat4 m = GET_MATRIX(in_boneIndices.x) * in_boneWeights.x;\n";
        s += "    if (in_boneWeights.y > 0.0)\n        m += GET_MATRIX(in_boneIndices.y) * in_boneWeights.y;\n";
    }
    else
        s += "    mat4 m = GET_MATRIX(in_boneIndices);\n";
    // The vector multiplies from the left: the three stored rows act as the matrix's columns.
    s += "    out_pos = (inpos * m).xyz;\n";
    s += "    gl_Position = vec4(out_pos.xyz, 1.0);\n";
    if (normals)
        s += "    out_normal = normalize(vec4(in_normal.xyz, 0.0) * m).xyz;\n";
    if (tangents)
        s += "    out_tangent = vec4(normalize((vec4(in_tangent.xyz, 0.0) * m).xyz), in_tangent.w);\n";
    s += "}\n";
    return s;
}

// The cached program for the key, built on a miss; null when it could not be built (the next
// call with the key tries again).
const SkinProgram* FindOrBuildProgram(const ProgramKey& key)
{
    auto found = gCache.programs.find(key);
    if (found != gCache.programs.end())
        return &found->second;
    ApiLayerGLES& api = Api();
    if (!gCache.fragmentCompiled)
    {
        gCache.fragmentCompiled = true;
        gCache.fragmentShader = api.CompileShader(kGLStageFragment, kFragmentText);
        CheckShaderCompiled(api, gCache.fragmentShader);
    }
    if (gCache.fragmentShader == 0 || gCache.fragmentShader == kNoHandleGLES)
    {
        LogPrintf("ERROR: Unable to compile Transform Feedback fragment shader!\n");
        return nullptr;
    }
    const std::string text = VertexShaderText(key);
    GLuint vertex = api.CompileShader(kGLStageVertex, text.c_str());
    if (!CheckShaderCompiled(api, vertex))
    {
        LogPrintf("ERROR: Unable to compile Transform Feedback vertex shader!\n");
        return nullptr;
    }
    GLuint program = api.gl.CreateProgram();
    api.gl.AttachShader(program, vertex);
    api.gl.AttachShader(program, gCache.fragmentShader);
    const char* varyings[3];
    int varyingCount = 0;
    varyings[varyingCount++] = "out_pos";
    if (key.channelMask & kChannelBitNormal)
        varyings[varyingCount++] = "out_normal";
    if (key.channelMask & kChannelBitTangent)
        varyings[varyingCount++] = "out_tangent";
    api.gl.TransformFeedbackVaryings(program, varyingCount, varyings, GL_INTERLEAVED_ATTRIBS);
    api.gl.LinkProgram(program);
    if (!CheckProgramLinked(api, program))
    {
        LogPrintf("ERROR: Unable to link Transform Feedback shader!\n");
        api.DeleteShader(vertex);
        return nullptr;
    }
    SkinProgram record;
    record.program = program;
    record.vertexShader = vertex;
    if (key.kind == kTFMethodUniformBuffer)
    {
        const GLuint block = api.gl.GetUniformBlockIndex(program, "MtxBlock");
        api.gl.UniformBlockBinding(program, block, 0);
        record.location = int(block);
    }
    else
    {
        record.location = api.gl.GetUniformLocation(program, "bones");
        if (key.kind == kTFMethodTexture)
        {
            api.UseProgram(program);
            api.gl.Uniform1i(record.location, 0);
        }
    }
    return &gCache.programs.emplace(key, record).first->second;
}

uint32_t SkinStreamStride(int bonesPerVertex)
{
    switch (bonesPerVertex)
    {
    case 1:
        return 4;
    case 2:
        return 16;
    case 4:
        return 32;
    default:
        return 1;
    }
}

VertexChannelsLayout SkinJobLayout(uint32_t channelMask, int bonesPerVertex)
{
    VertexChannelsLayout layout;
    const bool normals = (channelMask & kChannelBitNormal) != 0;
    layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    if (normals)
        layout.channels[kShaderChannelNormal] = ChannelInfo{0, 12, kChannelFormatFloat, 3};
    if (channelMask & kChannelBitTangent)
        layout.channels[kShaderChannelTangent] = ChannelInfo{0, uint8_t(normals ? 24 : 12), kChannelFormatFloat, 4};
    if (bonesPerVertex == 4)
    {
        layout.channels[kBoneIndexChannel] = ChannelInfo{1, 16, kChannelFormatUInt32, 4};
        layout.channels[kBoneWeightChannel] = ChannelInfo{1, 0, kChannelFormatFloat, 4};
    }
    else if (bonesPerVertex == 2)
    {
        layout.channels[kBoneIndexChannel] = ChannelInfo{1, 8, kChannelFormatUInt32, 2};
        layout.channels[kBoneWeightChannel] = ChannelInfo{1, 0, kChannelFormatFloat, 2};
    }
    else
        layout.channels[kBoneIndexChannel] = ChannelInfo{1, 0, kChannelFormatUInt32, 1};
    return layout;
}

uint32_t FeedbackBytesPerVertex(uint32_t channelMask)
{
    return 12 + ((channelMask & kChannelBitNormal) ? 12 : 0) + ((channelMask & kChannelBitTangent) ? 16 : 0);
}

void RunJob(GfxDevice& device, const SkinJob& job)
{
    ApiLayerGLES& api = Api();
    VertexBufferGLES& destination = *static_cast<VertexBufferGLES*>(job.destination);
    const size_t needed = size_t(job.vertexCount) * FeedbackBytesPerVertex(job.channelMask);
    // Feedback past the buffer's end is a GL error that writes nothing; say so instead.
    if (destination.data.GetSize() < needed)
    {
        ErrorString("Skinning destination buffer is smaller than the skinned vertices");
        return;
    }
    destination.data.EnsureBuffer(destination.data.GetSize(), 0);
    DataBufferGLES* out = destination.data.GetData();
    if (out == nullptr)
        return;
    if (!out->HasStorage())
        out->RecreateStorage(out->GetCapacity(), nullptr);
    api.BindTransformFeedbackBufferBase(0, out->GetBuffer());
    api.UseProgram(job.program->program);
    job.pose->method->Bind(job.program->location);

    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kSlotVertex);
    if (job.channelMask & kChannelBitNormal)
        channels.Bind(kShaderChannelNormal, kSlotNormal);
    if (job.channelMask & kChannelBitTangent)
        channels.Bind(kShaderChannelTangent, kSlotTexCoord0);
    channels.Bind(kBoneIndexChannel, kSlotTexCoord1);
    if (job.bonesPerVertex >= 2)
        channels.Bind(kBoneWeightChannel, kSlotTexCoord2);
    const VertexChannelsLayout layout = SkinJobLayout(job.channelMask, job.bonesPerVertex);
    VertexStreamSource streams[2];
    streams[0].buffer = job.source;
    streams[0].stride = job.sourceStride;
    streams[1].buffer = job.skin;
    streams[1].stride = SkinStreamStride(job.bonesPerVertex);
    const VertexDeclarationGLES& declaration = *static_cast<VertexDeclarationGLES*>(device.GetVertexDeclaration(layout));
    SetVertexInputs(device, channels, declaration, streams, 2, false, uint32_t(job.vertexCount), 0);

    api.gl.BeginTransformFeedback(GL_POINTS);
    api.DrawArrays(kPrimitivePoints, 0, job.vertexCount, 1);
    api.gl.EndTransformFeedback();
    job.pose->method->AfterDraw();
    out->RecordUpdate();
}

void RunQueue(GfxDevice& device)
{
    ApiLayerGLES& api = Api();
    api.Enable(kGLRasterizerDiscard);
    for (const auto& entry : gCache.jobs)
        RunJob(device, entry.second);
    gCache.jobs.clear();
    api.Disable(kGLRasterizerDiscard);
    api.BindUniformBufferBase(0, 0);
    api.BindTransformFeedbackBufferBase(0, 0);
}
} // namespace

float* UniformTFMethod::BeginUpdate(uint32_t floatCount)
{
    m_Data.resize_uninitialized(floatCount);
    return m_Data.data();
}

void UniformTFMethod::Bind(int location)
{
    Api().gl.Uniform4fv(location, GLsizei(m_Data.size() / 4), m_Data.data());
}

bool UniformTFMethod::CanHold(uint32_t boneCount) const
{
    return UniformMethodHolds(boneCount);
}

UniformBufferTFMethod::~UniformBufferTFMethod()
{
    GetBufferManagerGLES().Release(m_Buffer);
}

float* UniformBufferTFMethod::BeginUpdate(uint32_t floatCount)
{
    const int bytes = int(floatCount * sizeof(float));
    // A buffer the GPU may still read is handed back and a fresh one written, so no wait.
    if (m_Buffer != nullptr && (m_Buffer->IsInUse() || m_Buffer->GetCapacity() < bytes))
    {
        GetBufferManagerGLES().Release(m_Buffer);
        m_Buffer = nullptr;
    }
    if (m_Buffer == nullptr)
        m_Buffer = GetBufferManagerGLES().Acquire(bytes, kUniformBufferUsage);
    return static_cast<float*>(m_Buffer->Map(0, bytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
}

void UniformBufferTFMethod::EndUpdate()
{
    if (m_Buffer == nullptr)
        return;
    m_Buffer->Unmap();
    m_Buffer->RecordUpdate();
}

void UniformBufferTFMethod::Bind(int)
{
    if (m_Buffer != nullptr)
        Api().BindUniformBufferBase(0, m_Buffer->GetBuffer());
}

void UniformBufferTFMethod::AfterDraw()
{
    if (m_Buffer != nullptr)
        m_Buffer->RecordRender();
}

bool UniformBufferTFMethod::CanHold(uint32_t boneCount) const
{
    return UniformBufferMethodHolds(boneCount);
}

TextureTFMethod::TextureTFMethod() : TFMethod(kTFMethodTexture)
{
    for (uint32_t& texture : m_Textures)
        texture = Api().CreateTexture();
}

TextureTFMethod::~TextureTFMethod()
{
    if (ApiLayerGLES* api = GetCurrentApiLayerGLES())
        for (uint32_t texture : m_Textures)
            api->DeleteTexture(texture);
}

float* TextureTFMethod::BeginUpdate(uint32_t floatCount)
{
    m_BoneCount = floatCount / kFloatsPerBone;
    if (m_Staging.size() < floatCount)
        m_Staging.resize_uninitialized(floatCount);
    return m_Staging.data();
}

void TextureTFMethod::EndUpdate()
{
    if (m_BoneCount == 0)
        return;
    ApiLayerGLES& api = Api();
    // Each update moves to the next texture, so it never overwrites one an earlier draw may still
    // read, and every draw until the next update reads what this one wrote.
    m_Current = (m_Current + 1) % 3;
    if (m_Heights[m_Current] < m_BoneCount)
    {
        api.DeleteTexture(m_Textures[m_Current]);
        m_Textures[m_Current] = api.CreateTexture();
        api.BindTexture(0, m_Textures[m_Current], kTexDim2D);
        api.gl.TexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA32F, 3, GLsizei(m_BoneCount));
        // Float textures are not filterable; the shader reads texel centres.
        api.gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        api.gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        m_Heights[m_Current] = m_BoneCount;
    }
    else
        api.BindTexture(0, m_Textures[m_Current], kTexDim2D);
    api.gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 3, GLsizei(m_BoneCount), GL_RGBA, GL_FLOAT, m_Staging.data());
}

void TextureTFMethod::Bind(int)
{
    Api().BindTexture(0, m_Textures[m_Current], kTexDim2D);
}

void TextureTFMethod::AfterDraw()
{
    ApiLayerGLES& api = Api();
    api.BindTexture(api.GetActiveTextureUnit(), 0, kTexDim2D);
}

bool TextureTFMethod::CanHold(uint32_t boneCount) const
{
    return int64_t(boneCount) <= int64_t(GetGraphicsCaps().maxTextureSize);
}

uint32_t SkinBoneCapacity(int boneCount)
{
    if (boneCount <= 0)
        return 0;
    return (uint32_t(boneCount) + 7u) & ~7u;
}

TFMethodKind ChooseTFMethodKind(uint32_t capacity)
{
    if (UniformMethodHolds(capacity))
        return kTFMethodUniform;
    if (UniformBufferMethodHolds(capacity))
        return kTFMethodUniformBuffer;
    return kTFMethodTexture;
}

TransformFeedbackSkinPoseBuffer* CreateTransformFeedbackSkinPoseBuffer()
{
    if (!GetGraphicsCapsGLES().hasTransformFeedback)
        return nullptr;
    return new TransformFeedbackSkinPoseBuffer();
}

void UpdateTransformFeedbackSkinPoseBuffer(TransformFeedbackSkinPoseBuffer& pose, const Matrix4x4f* bones,
                                           int boneCount)
{
    const uint32_t capacity = SkinBoneCapacity(boneCount);
    if (capacity != pose.boneCapacity && pose.method != nullptr && !pose.method->CanHold(capacity))
    {
        delete pose.method;
        pose.method = nullptr;
    }
    pose.boneCapacity = capacity;
    if (pose.method == nullptr)
    {
        switch (ChooseTFMethodKind(capacity))
        {
        case kTFMethodUniform:
            pose.method = new UniformTFMethod();
            break;
        case kTFMethodUniformBuffer:
            pose.method = new UniformBufferTFMethod();
            break;
        default:
            pose.method = new TextureTFMethod();
            break;
        }
    }
    float* out = pose.method->BeginUpdate(capacity * kFloatsPerBone);
    if (out == nullptr)
        return;
    const uint32_t written = capacity < uint32_t(boneCount < 0 ? 0 : boneCount) ? capacity : uint32_t(boneCount);
    for (uint32_t bone = 0; bone < written; ++bone)
    {
        const float* m = bones[bone].GetPtr();
        float* row = out + bone * kFloatsPerBone;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                row[r * 4 + c] = m[r + c * 4];
    }
    pose.method->EndUpdate();
}

void SkinOnGPUTransformFeedback(GfxDevice& device, const VertexStreamSource& source, VertexBuffer* skinBuffer,
                                TransformFeedbackSkinPoseBuffer& pose, VertexBuffer* destination, int vertexCount,
                                int bonesPerVertex, uint32_t channelMask, bool flush)
{
    if (pose.method != nullptr && source.buffer != nullptr && skinBuffer != nullptr && destination != nullptr &&
        vertexCount > 0)
    {
        const ProgramKey key{uint16_t(channelMask), bonesPerVertex, pose.method->GetKind(), pose.boneCapacity};
        if (const SkinProgram* program = FindOrBuildProgram(key))
        {
            SkinJob job{source.buffer, source.stride, skinBuffer, destination, &pose, program,
                        vertexCount, bonesPerVertex, channelMask};
            gCache.jobs.emplace(program->program, job);
        }
    }
    if (flush && !gCache.jobs.empty())
        RunQueue(device);
}

void ReleaseTransformFeedbackSkinningGLES()
{
    gCache.jobs.clear();
    if (ApiLayerGLES* api = GetCurrentApiLayerGLES())
    {
        for (auto& entry : gCache.programs)
        {
            api->DeleteProgram(entry.second.program);
            api->DeleteShader(entry.second.vertexShader);
        }
        if (gCache.fragmentShader != 0 && gCache.fragmentShader != kNoHandleGLES)
            api->DeleteShader(gCache.fragmentShader);
    }
    gCache.programs.clear();
    gCache.fragmentShader = 0;
    gCache.fragmentCompiled = false;
}

void DropTransformFeedbackSkinJobsUsing(const void* object)
{
    for (auto it = gCache.jobs.begin(); it != gCache.jobs.end();)
    {
        const SkinJob& job = it->second;
        const bool uses = job.pose == object || job.source == object || job.skin == object ||
                          job.destination == object;
        it = uses ? gCache.jobs.erase(it) : std::next(it);
    }
}

int GetTransformFeedbackSkinningProgramCount()
{
    return int(gCache.programs.size());
}
