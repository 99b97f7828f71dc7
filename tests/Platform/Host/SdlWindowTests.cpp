// The SDL2 host under an X server the test starts itself: the window opens, a GLES clear
// presented on its layer is what the X server's own window dump shows.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdio>
#include <string>
#include <vector>
#include "Platform/Host/GLContext.h"
#include "Platform/Host/GLESFunctions.h"
#include "Platform/Host/GLLayer.h"
#include "Platform/Host/SdlBackEnd.h"
#include "tests/TestSupport/XvfbServer.h"

namespace
{
uint32_t BigEndian32(const std::vector<uint8_t>& data, size_t at)
{
    return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 | data[at + 3];
}

int MaskShift(uint32_t mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1u) == 0)
    {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

struct WindowDump
{
    int width = 0;
    int height = 0;
    // RGB per pixel, rows top to bottom.
    std::vector<uint8_t> rgb;
};

// The window as the X server dumps it (xwd's format: a big-endian header, the window
// name, the colour map, then the pixels in the server's byte order).
bool DumpWindow(const std::string& display, unsigned long window, WindowDump& dump)
{
    const std::string command = "xwd -silent -display " + display + " -id " + std::to_string(window);
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return false;
    std::vector<uint8_t> data;
    uint8_t buffer[65536];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        data.insert(data.end(), buffer, buffer + count);
    if (pclose(pipe) != 0 || data.size() < 100)
        return false;
    const uint32_t headerSize = BigEndian32(data, 0);
    dump.width = int(BigEndian32(data, 16));
    dump.height = int(BigEndian32(data, 20));
    const uint32_t byteOrder = BigEndian32(data, 28);
    const uint32_t bitsPerPixel = BigEndian32(data, 44);
    const uint32_t bytesPerLine = BigEndian32(data, 48);
    const uint32_t masks[3] = {BigEndian32(data, 56), BigEndian32(data, 60), BigEndian32(data, 64)};
    const uint32_t colours = BigEndian32(data, 76);
    const size_t pixels = size_t(headerSize) + size_t(colours) * 12u;
    if (bitsPerPixel != 32 || data.size() < pixels + size_t(bytesPerLine) * size_t(dump.height))
        return false;
    dump.rgb.resize(size_t(dump.width) * size_t(dump.height) * 3u);
    for (int y = 0; y < dump.height; ++y)
        for (int x = 0; x < dump.width; ++x)
        {
            const uint8_t* p = &data[pixels + size_t(y) * bytesPerLine + size_t(x) * 4u];
            const uint32_t value = byteOrder == 0 ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                                        uint32_t(p[3]) << 24
                                                  : uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 |
                                                        uint32_t(p[2]) << 8 | uint32_t(p[3]);
            for (int c = 0; c < 3; ++c)
                dump.rgb[(size_t(y) * size_t(dump.width) + size_t(x)) * 3u + size_t(c)] =
                    uint8_t((value & masks[c]) >> MaskShift(masks[c]));
        }
    return true;
}
} // namespace

TEST(SdlWindowTest, AWindowClearedThroughGLESShowsTheColourInTheServersDump)
{
    if (!IsOnPath("Xvfb") || !IsOnPath("xwd"))
        GTEST_SKIP() << "Xvfb or xwd is not installed (scripts/install-deps.sh installs xvfb and x11-apps)";
    XvfbServer server;
    ASSERT_TRUE(server.Start()) << "Xvfb did not start";
    EXPECT_TRUE(SdlBackEnd::IsDisplayAvailable());

    SdlBackEnd::Options options;
    options.windowWidth = 96;
    options.windowHeight = 64;
    SdlBackEnd backEnd(options);
    std::string error;
    ASSERT_TRUE(backEnd.Open(&error)) << error;
    void* window = backEnd.CreateNativeWindow(96, 64);
    ASSERT_NE(nullptr, window);
    std::shared_ptr<GLContext> context = GLContext::Create(3);
    ASSERT_NE(nullptr, context);
    ASSERT_TRUE(GLContext::SetCurrent(context));
    {
        GLLayer layer(&backEnd);
        layer.SetNativeWindow(window);
        layer.SetBounds(96, 64);
        const GLESFunctions& gl = GLES();
        GLuint renderbuffer = 0, framebuffer = 0;
        gl.GenRenderbuffers(1, &renderbuffer);
        gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        ASSERT_TRUE(context->RenderbufferStorageFromLayer(&layer));
        gl.GenFramebuffers(1, &framebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
        gl.Viewport(0, 0, 96, 64);
        gl.ClearColor(204 / 255.0f, 51 / 255.0f, 153 / 255.0f, 1.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        // The window may map after the first present: present until the dump shows it.
        WindowDump dump;
        bool shown = false;
        for (int attempt = 0; attempt < 50 && !shown; ++attempt)
        {
            gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
            ASSERT_TRUE(context->PresentRenderbuffer());
            backEnd.PumpEvents([](HostLifecycleEvent, void*) {}, nullptr);
            shown = DumpWindow(server.GetDisplay(), backEnd.GetX11Window(), dump) && dump.width == 96 &&
                    dump.rgb[0] == 204 && dump.rgb[1] == 51 && dump.rgb[2] == 153;
            if (!shown)
                usleep(20000);
        }
        ASSERT_TRUE(shown) << "the window never showed the clear colour";
        size_t wrong = 0;
        for (size_t i = 0; i < dump.rgb.size(); i += 3)
            wrong += !(dump.rgb[i] == 204 && dump.rgb[i + 1] == 51 && dump.rgb[i + 2] == 153);
        EXPECT_EQ(0u, wrong) << "of " << dump.width << "x" << dump.height;
        gl.DeleteFramebuffers(1, &framebuffer);
        context->RenderbufferStorageFromLayer(nullptr);
        gl.DeleteRenderbuffers(1, &renderbuffer);
    }
    GLContext::SetCurrent(nullptr);
    context.reset();
    backEnd.Close();
}
