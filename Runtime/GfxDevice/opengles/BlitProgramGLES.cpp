#include "Runtime/GfxDevice/opengles/BlitProgramGLES.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "Runtime/GfxDevice/opengles/ApiLayerGLES.h"
#include "Runtime/GfxDevice/opengles/EnumTableGLES.h"
#include "Runtime/GfxDevice/opengles/GLDiagnosticsGLES.h"
#include "Runtime/GfxDevice/opengles/GLHeadersGLES.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"

namespace
{
const char kVertexText[] = "attribute mediump vec4 vertex;\nvarying mediump vec2 texCoord;\nvoid main()\n{\n"
                           "    gl_Position = vec4(vertex.xy, 0.0, 1.0);\n    texCoord = vertex.zw;\n}\n";
const char kFragmentText[] = "varying mediump vec2 texCoord;\nuniform sampler2D tex;\nvoid main()\n{\n"
                             "    gl_FragColor = vec4(texture2D(tex, texCoord).rgb, 1.0);\n}\n";
const float kVertices[16] = {-1, 1, 0, 1, -1, -1, 0, 0, 1, -1, 1, 0, 1, 1, 1, 1};
const uint16_t kIndices[6] = {0, 1, 2, 2, 3, 0};

BlitProgramGLES gBlitProgram;
} // namespace

BlitProgramGLES& GetBlitProgramGLES()
{
    return gBlitProgram;
}

bool BlitProgramGLES::Init(GfxDevice& device)
{
    if (m_Program != 0)
        return true;
    ApiLayerGLES* api = GetCurrentApiLayerGLES();
    if (api == nullptr)
        return false;
    GLuint vertex = api->CompileShader(kGLStageVertex, kVertexText);
    GLuint fragment = api->CompileShader(kGLStageFragment, kFragmentText);
    // Compile and link failures are logged with the driver's text; the blit is then unavailable.
    const bool vertexCompiled = CheckShaderCompiled(*api, vertex);
    const bool fragmentCompiled = CheckShaderCompiled(*api, fragment);
    if (!vertexCompiled || !fragmentCompiled)
    {
        for (GLuint shader : {vertex, fragment})
            if (shader != kNoHandleGLES)
                api->DeleteShader(shader);
        return false;
    }
    GLuint program = api->gl.CreateProgram();
    api->gl.AttachShader(program, vertex);
    api->gl.AttachShader(program, fragment);
    api->gl.BindAttribLocation(program, 0, "vertex");
    api->gl.LinkProgram(program);
    api->DeleteShader(vertex);
    api->DeleteShader(fragment);
    // A program that did not link would draw nothing while the shell believed it presented.
    if (!CheckProgramLinked(*api, program))
        return false;
    m_Program = program;
    m_TextureLocation = api->gl.GetUniformLocation(program, "tex");
    m_VertexBuffer = api->CreateBuffer(sizeof(kVertices), kVertices, GL_STATIC_DRAW);
    m_IndexBuffer = api->CreateBuffer(sizeof(kIndices), kIndices, GL_STATIC_DRAW);

    GfxDepthState depth;
    depth.depthWrite = 0;
    depth.depthFunc = 0;
    m_Depth = device.CreateDepthState(depth);
    m_Stencil = device.CreateStencilState(GfxStencilState());
    m_Blend = device.CreateBlendState(GfxBlendState());
    GfxRasterState raster;
    raster.cullMode = kCullOff;
    m_Raster = device.CreateRasterState(raster);
    return true;
}

void BlitProgramGLES::Draw(GfxDevice& device, TextureID texture)
{
    ApiLayerGLES* api = GetCurrentApiLayerGLES();
    if (m_Program == 0 || api == nullptr)
        return;
    UseProgramGLES(m_Program, false, 0);
    api->SetVertexAttribute(0, m_VertexBuffer, 4, kChannelFormatFloat, kVertexAttribFloat, 0, 0);
    api->BindElementArrayBuffer(m_IndexBuffer);
    device.SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, 0.0f);
    api->gl.Uniform1i(m_TextureLocation, 0);
    device.SetBlendState(m_Blend, 0.0f);
    device.SetDepthState(m_Depth);
    device.SetStencilState(m_Stencil, 0);
    device.SetRasterState(m_Raster);
    api->DrawElements(kPrimitiveTriangles, 0, 6, 0, 1);
    api->BindElementArrayBuffer(0);
}

void BlitProgramGLES::Release()
{
    if (ApiLayerGLES* api = GetCurrentApiLayerGLES())
    {
        api->DeleteProgram(m_Program);
        api->DeleteBuffer(m_VertexBuffer);
        api->DeleteBuffer(m_IndexBuffer);
    }
    *this = BlitProgramGLES();
}
