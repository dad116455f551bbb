/* The one translation unit that compiles the stb libraries the renderer uses: stb_truetype
 * (the glyph atlas), stb_image_resize (textures to powers of two) and stb_image_write (PNG
 * screenshots). They are plain C and come in as system headers, so our warnings stay strict. */
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
