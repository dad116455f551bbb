/* The one translation unit that compiles stb_image: PNG decoding only, from memory only (the
 * decoder reads files itself so that it can tell a missing file from an unreadable one), its
 * buffers grown within the bound PngDecoder sets. */
#include <stdlib.h>

#include "engine/assets/StbAllocation.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MALLOC(size) malloc(size)
#define STBI_FREE(p) free(p)
#define STBI_REALLOC_SIZED(p, oldSize, newSize) scrapbook_stbi_realloc(p, oldSize, newSize)
#include <stb_image.h>
