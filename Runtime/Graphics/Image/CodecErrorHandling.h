#pragma once
// Error handling shared by the PNG and JPEG coders: library errors long-jump back to the
// operation that called the library; warnings and messages are not printed.
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <png.h>

extern const char* const kPngLibraryVersion;

[[noreturn]] void PngLongJumpError(png_structp png, png_const_charp message);
void PngIgnoreWarning(png_structp png, png_const_charp message);

struct JpegErrorManager
{
    jpeg_error_mgr library;
    std::jmp_buf jump;
};

// Makes errors of the structure long-jump to manager.jump.
void InstallJpegErrorManager(jpeg_common_struct& info, JpegErrorManager& manager);
