// How stb_image grows its buffers, so that PngDecoder can bound the inflating of a picture's
// data by what its header says the rows take: stb_image itself grows its output for as long as
// the data goes on, so 1 MB of a file could inflate to gigabytes. Only StbImage.c and
// PngDecoder.cpp include this.
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// realloc(), refused (null) when a buffer already made would grow past the decode's bound.
void* scrapbook_stbi_realloc(void* p, size_t oldSize, size_t newSize);

#ifdef __cplusplus
}
#endif
