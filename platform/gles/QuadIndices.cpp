/*
 * Fills a static index buffer once with the two-triangle pattern of each quad; Draw then picks a
 * run of it by byte offset. The caller has its vertex attributes set up before calling Draw.
 */
#include "platform/gles/QuadIndices.h"

#include <cstdint>
#include <vector>

namespace platform::gles {

QuadIndices::QuadIndices(GlDevice& device) : device_(device) {
  std::vector<uint16_t> indices;
  indices.reserve(static_cast<size_t>(kMaxQuads) * 6);
  for (int q = 0; q < kMaxQuads; ++q) {
    // Quad 2 has base 8 and gives 8, 10, 9, 9, 10, 11. The last quad ends at 65,535, the largest
    // 16-bit index.
    auto base = static_cast<uint16_t>(q * 4);
    indices.insert(indices.end(),
                   {base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 1),
                    static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                    static_cast<uint16_t>(base + 3)});
  }
  device_.gl.GenBuffers(1, &buffer_);
  device_.BindIndexBuffer(buffer_);
  device_.gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                        static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                        GL_STATIC_DRAW);
}

QuadIndices::~QuadIndices() {
  device_.gl.DeleteBuffers(1, &buffer_);
}

void QuadIndices::Draw(int first, int count) const {
  if (count <= 0) return;
  device_.BindIndexBuffer(buffer_);
  // GL takes the offset in bytes: first = 3 gives 3 * 6 * 2 = 36.
  const auto offset = static_cast<uintptr_t>(first) * 6 * sizeof(uint16_t);
  device_.DrawTriangles(count * 6, reinterpret_cast<const void*>(offset));
}

}  // namespace platform::gles
