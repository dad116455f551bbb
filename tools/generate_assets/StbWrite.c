/* The generator's one translation unit for stb_image_write (PNG out) and stb_truetype
 * (lettering). */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_truetype.h>
