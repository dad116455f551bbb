/* The one translation unit that compiles stb_image: PNG decoding only, from memory only (the
 * decoder reads files itself so that it can tell a missing file from an unreadable one). */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>
