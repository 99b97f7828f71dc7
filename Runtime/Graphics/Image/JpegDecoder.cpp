#include "Runtime/Graphics/Image/JpegDecoder.h"
#include "Runtime/Graphics/Image/CodecErrorHandling.h"

namespace
{
const size_t kSourceBufferSize = 65536;

} // namespace

struct JpegDecoder::State
{
    jpeg_decompress_struct info;
    JpegErrorManager error;
    jpeg_source_mgr source;
    ImageDecoder* decoder = nullptr;
    JOCTET buffer[kSourceBufferSize + 2];
};

namespace
{
void InitSource(j_decompress_ptr) {}

// A short fill ends the data with an end-of-image marker, so truncated data ends cleanly.
boolean FillInputBuffer(j_decompress_ptr info)
{
    JpegDecoder::State* state = static_cast<JpegDecoder::State*>(info->client_data);
    size_t n = state->decoder->Read(state->buffer, kSourceBufferSize);
    if (n < kSourceBufferSize)
    {
        state->buffer[n++] = 0xFF;
        state->buffer[n++] = JPEG_EOI;
    }
    state->source.next_input_byte = state->buffer;
    state->source.bytes_in_buffer = n;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    jpeg_source_mgr& source = *info->src;
    while (count > long(source.bytes_in_buffer))
    {
        count -= long(source.bytes_in_buffer);
        FillInputBuffer(info);
    }
    if (count > 0)
    {
        source.next_input_byte += count;
        source.bytes_in_buffer -= size_t(count);
    }
}

void TermSource(j_decompress_ptr) {}

bool OutputColorSpace(TextureFormat format, J_COLOR_SPACE& space, int& bytes)
{
    switch (format)
    {
    case kTexFormatRGB24: space = JCS_RGB; bytes = 3; return true;
    case kTexFormatRGBA32: space = JCS_EXT_RGBA; bytes = 4; return true;
    case kTexFormatARGB32: space = JCS_EXT_ARGB; bytes = 4; return true;
    case kTexFormatBGR24: space = JCS_EXT_BGR; bytes = 3; return true;
    case kTexFormatBGRA32: space = JCS_EXT_BGRA; bytes = 4; return true;
    default: return false;
    }
}
} // namespace

JpegDecoder::~JpegDecoder()
{
    Release();
}

void JpegDecoder::Release()
{
    if (m_State == nullptr)
        return;
    jpeg_destroy_decompress(&m_State->info);
    delete m_State;
    m_State = nullptr;
}

void JpegDecoder::ReadHeader()
{
    Release();
    m_State = new State();
    State& s = *m_State;
    s.decoder = this;
    InstallJpegErrorManager(*reinterpret_cast<jpeg_common_struct*>(&s.info), s.error);
    if (setjmp(s.error.jump))
    {
        Release();
        Fail(true);
        return;
    }
    jpeg_CreateDecompress(&s.info, 62, sizeof(jpeg_decompress_struct));
    s.info.client_data = &s;
    s.source.init_source = InitSource;
    s.source.fill_input_buffer = FillInputBuffer;
    s.source.skip_input_data = SkipInputData;
    s.source.resync_to_restart = jpeg_resync_to_restart;
    s.source.term_source = TermSource;
    s.source.bytes_in_buffer = 0;
    s.source.next_input_byte = nullptr;
    s.info.src = &s.source;
    if (jpeg_read_header(&s.info, TRUE) != JPEG_HEADER_OK || s.info.image_height == 0)
    {
        Release();
        Fail(true);
        return;
    }
    m_Width = int32_t(s.info.image_width);
    m_Height = int32_t(s.info.image_height);
}

void JpegDecoder::Decode(void* destination, int rowBytes, bool flip, TextureFormat format)
{
    J_COLOR_SPACE space = JCS_RGB;
    int bytes = 0;
    if (m_State == nullptr || m_Error || !OutputColorSpace(format, space, bytes) || destination == nullptr ||
        rowBytes < m_Width * bytes)
    {
        Release();
        Fail(false);
        return;
    }
    State& s = *m_State;
    uint8_t* const base = static_cast<uint8_t*>(destination);
    s.info.out_color_space = space;
    if (setjmp(s.error.jump))
    {
        Release();
        Fail(false);
        return;
    }
    jpeg_start_decompress(&s.info);
    while (s.info.output_scanline < s.info.output_height)
    {
        const int i = int(s.info.output_scanline);
        JSAMPROW row = base + int64_t(flip ? m_Height - 1 - i : i) * rowBytes;
        jpeg_read_scanlines(&s.info, &row, 1);
    }
    jpeg_finish_decompress(&s.info);
    Release();
}
