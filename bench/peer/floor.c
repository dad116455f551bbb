// The least a drawn frame costs on this machine's GL, to read the game's frame against: a
// window of the game's size (540 x 960, depth 16, stencil 8, no vsync) whose every frame is a
// clear and one opaque quad over the whole window, sampled trilinear at about one texel a
// pixel from a 2048 x 2048 RGBA texture with all its mip levels, shown by a swap.
//   floor FRAMES
#include <GLES2/gl2.h>
#include <SDL.h>
#include <stdlib.h>

static GLuint compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, NULL);
  glCompileShader(shader);
  return shader;
}

int main(int argc, char** argv) {
  const int frames = argc > 1 ? atoi(argv[1]) : 600;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 540, 960, SDL_WINDOW_OPENGL);
  if (!window || !SDL_GL_CreateContext(window)) return 1;
  SDL_GL_SetSwapInterval(0);

  enum { kSide = 2048 };
  unsigned char* texels = malloc((size_t)kSide * kSide * 4);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      unsigned char* t = texels + ((size_t)y * kSide + x) * 4;
      t[0] = (unsigned char)(x * 5 + y * 3);
      t[1] = (unsigned char)(y * 7);
      t[2] = (unsigned char)((x ^ y) * 3);
      t[3] = 255;
    }
  GLuint texture;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  free(texels);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

  GLuint program = glCreateProgram();
  glAttachShader(program, compile(GL_VERTEX_SHADER,
                                  "attribute vec2 corner; varying vec2 uv;\n"
                                  "void main() {\n"
                                  "  uv = (corner * 0.5 + 0.5) * vec2(540.0, 960.0) / 2048.0;\n"
                                  "  gl_Position = vec4(corner, 0.5, 1.0);\n"
                                  "}\n"));
  glAttachShader(program, compile(GL_FRAGMENT_SHADER,
                                  "precision mediump float; varying vec2 uv; uniform sampler2D t;\n"
                                  "void main() { gl_FragColor = texture2D(t, uv); }\n"));
  glBindAttribLocation(program, 0, "corner");
  glLinkProgram(program);
  glUseProgram(program);
  static const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  GLuint buffer;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, 0);
  glEnableVertexAttribArray(0);
  glEnable(GL_DEPTH_TEST);

  for (int frame = 0; frame < frames; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    glClearColor(0.3f, 0.2f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glFlush();
    SDL_GL_SwapWindow(window);
  }
  SDL_Quit();
  return 0;
}
