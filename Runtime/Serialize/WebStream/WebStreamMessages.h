#pragma once
// Error texts of web streams and their file streams. Downloaders and peers match them.
#define kWebStreamHeaderError "Invalid Orvex Web File (Can't parse header)."
#define kWebStreamDirectoryError "Invalid Orvex Web File (Can't read Directory)."
#define kWebStreamLzmaHeaderShortFormat "Invalid Orvex Web File (LZMA header to short, got %d, needed %d)."
#define kWebStreamLzmaPropsFormat                                                                            \
    "Invalid Orvex Web File (Couldn't Decode LZMA Header, Error %d, props: %02x%02x%02x%02x%02x)"
#define kWebStreamDecompressionError "Invalid Orvex Web File (Decompression Failure)."
#define kWebStreamBadLength "Bad file length."
#define kWebStreamCrcMismatchFormat                                                                          \
    "CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle"
#define kWebStreamCreateDirectoryError "Couldn't create cache directory!"
#define kWebStreamOpenFileError "Couldn't open the cache file!"
#define kWebStreamWriteFileError "Couldn't write to the cache file!"
#define kWebStreamCreateMemoryFileError "Couldn't create cache file in memory!"
#define kWebStreamRemoveExistingError "Couldn't remove existing cached file."
#define kWebStreamNoSpaceError "Not enough space in cache to write file."
#define kWebStreamWriteInfoError "Couldn't write cache header file."
#define kWebStreamMoveError "Couldn't move cache data into place."
#define kWebStreamMoreThanExpectedFormat "Processing more than expected, %d < %d"
