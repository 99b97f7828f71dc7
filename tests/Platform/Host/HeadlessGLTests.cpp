// The headless host's GL: contexts at both API levels on the surfaceless platform, layer
// storage and present onto a pbuffer, and the picture read back exactly.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "Platform/Host/GLContext.h"
#include "Platform/Host/GLESFunctions.h"
#include "Platform/Host/GLLayer.h"
#include "Platform/Host/HeadlessBackEnd.h"

namespace
{
class HeadlessGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_BackEnd.Open(&error)) << error;
    }
    void TearDown() override
    {
        GLContext::SetCurrent(nullptr);
        m_BackEnd.Close();
    }

    HeadlessBackEnd m_BackEnd;
};

struct Picture
{
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
};

// Clears a renderbuffer with layer storage to the colour and presents it.
Picture ClearAndPresent(GLContext& context, GLLayer& layer, const uint8_t colour[4])
{
    const GLESFunctions& gl = GLES();
    GLuint renderbuffer = 0, framebuffer = 0;
    gl.GenRenderbuffers(1, &renderbuffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    EXPECT_TRUE(context.RenderbufferStorageFromLayer(&layer));
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    EXPECT_EQ(GLenum(GL_FRAMEBUFFER_COMPLETE), gl.CheckFramebufferStatus(GL_FRAMEBUFFER));
    gl.Viewport(0, 0, layer.GetPixelWidth(), layer.GetPixelHeight());
    gl.ClearColor(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, colour[3] / 255.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    EXPECT_TRUE(context.PresentRenderbuffer());
    Picture picture;
    EXPECT_TRUE(layer.ReadPresentedPixels(picture.pixels, picture.width, picture.height));
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.DeleteFramebuffers(1, &framebuffer);
    EXPECT_TRUE(context.RenderbufferStorageFromLayer(nullptr));
    gl.DeleteRenderbuffers(1, &renderbuffer);
    EXPECT_EQ(GLenum(GL_NO_ERROR), gl.GetError());
    return picture;
}
} // namespace

TEST_F(HeadlessGLTest, AContextOfEachLevelClearsAPbufferThatReadsBackExactly)
{
    struct Case
    {
        int api;
        const char* versionPrefix;
        uint8_t colour[4];
        float width, height, scale;
    };
    const Case cases[] = {
        {3, "OpenGL ES 3.", {51, 102, 204, 255}, 64.0f, 48.0f, 1.0f},
        {2, "OpenGL ES ", {255, 0, 17, 255}, 20.0f, 30.0f, 2.0f},
    };
    for (const Case& c : cases)
    {
        std::shared_ptr<GLContext> context = GLContext::Create(c.api);
        ASSERT_NE(nullptr, context) << c.api;
        EXPECT_EQ(c.api, context->GetAPI());
        ASSERT_TRUE(GLContext::SetCurrent(context));
        EXPECT_EQ(context, GLContext::GetCurrent());
        const std::string version = reinterpret_cast<const char*>(GLES().GetString(GL_VERSION));
        EXPECT_EQ(0u, version.find(c.versionPrefix)) << version;

        GLLayer layer(&m_BackEnd);
        layer.SetBounds(c.width, c.height);
        layer.SetContentsScale(c.scale);
        const Picture picture = ClearAndPresent(*context, layer, c.colour);
        ASSERT_EQ(int(c.width * c.scale), picture.width);
        ASSERT_EQ(int(c.height * c.scale), picture.height);
        size_t wrong = 0;
        for (size_t i = 0; i < picture.pixels.size(); i += 4)
            wrong += std::memcmp(&picture.pixels[i], c.colour, 4) != 0;
        EXPECT_EQ(0u, wrong) << "api " << c.api;
        EXPECT_EQ(1u, layer.GetPresentCount());
        ASSERT_TRUE(GLContext::SetCurrent(nullptr));
    }
}

TEST_F(HeadlessGLTest, ASharedContextTakesTheMastersLevelAndSeesItsLayerStorage)
{
    std::shared_ptr<GLContext> master = GLContext::Create(3);
    ASSERT_NE(nullptr, master);
    std::shared_ptr<GLContext> shared = GLContext::Create(2, master.get());
    ASSERT_NE(nullptr, shared);
    EXPECT_EQ(3, shared->GetAPI());
    EXPECT_EQ(master->GetShareGroup(), shared->GetShareGroup());
    EXPECT_NE(nullptr, GLContext::Create(2)->GetShareGroup());

    // Storage given in the master presents from the shared context.
    ASSERT_TRUE(GLContext::SetCurrent(master));
    GLLayer layer(&m_BackEnd);
    layer.SetBounds(8, 8);
    const GLESFunctions& gl = GLES();
    GLuint renderbuffer = 0;
    gl.GenRenderbuffers(1, &renderbuffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    ASSERT_TRUE(master->RenderbufferStorageFromLayer(&layer));
    gl.Finish();
    ASSERT_TRUE(GLContext::SetCurrent(shared));
    gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    EXPECT_TRUE(shared->PresentRenderbuffer());
    // A context that is not current neither takes storage nor presents.
    EXPECT_FALSE(master->PresentRenderbuffer());
    gl.DeleteRenderbuffers(1, &renderbuffer);
}

TEST(HeadlessGLWithoutDisplay, NoContextIsMadeBeforeTheDisplayIsOpen)
{
    EXPECT_EQ(nullptr, GLContext::Create(3));
    HeadlessBackEnd::Options options;
    options.graphics = false;
    HeadlessBackEnd backEnd(options);
    std::string error;
    ASSERT_TRUE(backEnd.Open(&error)) << error;
    EXPECT_EQ(nullptr, GLContext::Create(3));
    GLLayer layer(&backEnd);
    EXPECT_EQ(nullptr, layer.AcquireSurface(4, 4));
}
