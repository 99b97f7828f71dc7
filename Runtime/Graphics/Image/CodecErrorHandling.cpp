#include "Runtime/Graphics/Image/CodecErrorHandling.h"

const char* const kPngLibraryVersion = "1.6.10"; // any 1.6 library accepts it

void PngLongJumpError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void PngIgnoreWarning(png_structp, png_const_charp) {}

namespace
{
[[noreturn]] void JpegErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

void JpegQuiet(j_common_ptr) {}
} // namespace

void InstallJpegErrorManager(jpeg_common_struct& info, JpegErrorManager& manager)
{
    info.err = jpeg_std_error(&manager.library);
    manager.library.error_exit = JpegErrorExit;
    manager.library.output_message = JpegQuiet;
}
