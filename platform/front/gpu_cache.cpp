// Mesh and texture uploads. Meshes go up as one interleaved buffer (position, normal, uv,
// colour) with every sub-mesh's indices in one element buffer, so a draw is one bind plus one
// glDrawElements per sub-mesh.
#include "platform/front/gpu_cache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/frame_work.h"
#include "platform/media/mesh.h"
#include "platform/media/texture_2d.h"

namespace engine {
namespace {

// One corner of the interleaved vertex buffer. Upload describes these fields to GL by their
// offsets as attributes 0 to 3, so a change here has to be matched by the pointer calls there and
// by the shaders' inputs.
struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
  std::uint8_t color[4];
};
// Eight floats take 32 bytes and the colour 4 more, which puts the fields at offsets 0, 12, 24 and
// 32 with no padding between them.
static_assert(sizeof(Vertex) == 36);

// Adding a half before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5,
// cut to 255. The clamp keeps values outside 0..1 from wrapping around.
std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The next level of a mip chain, as a linear-filtered blit would make it: each texel samples the
// level above at its own centre (a 2x2 average where the size halves evenly). Made here rather
// than by glGenerateMipmap, which a software driver runs as a draw and so builds shaders for on
// its first use: a hitch of a tenth of a second in the middle of a level.
std::vector<std::uint8_t> HalfLevel(const std::uint8_t* src, int w, int h, int channels, int& dw,
                                    int& dh) {
  // Halving rounds down but stops at 1, so 5 becomes 2 and a side that is already 1 stays there
  // while the other goes on shrinking.
  dw = std::max(1, w / 2);
  dh = std::max(1, h / 2);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(dw) * dh * channels);
  // The clamp matters where a side is already 1: the right or lower neighbour would lie outside
  // the image, so the edge texel is read again.
  auto at = [&](int x, int y, int c) {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return static_cast<float>(src[(static_cast<std::size_t>(y) * w + x) * channels + c]);
  };
  for (int y = 0; y < dh; ++y) {
    // Maps the centre of the new row into the rows above. With h = 4 and dh = 2, row 0 gives 0.5 *
    // 2 - 0.5 = 0.5: halfway between source rows 0 and 1.
    const float sy = (y + 0.5f) * h / dh - 0.5f;
    const int y0 = static_cast<int>(std::floor(sy));
    const float fy = sy - y0;
    for (int x = 0; x < dw; ++x) {
      const float sx = (x + 0.5f) * w / dw - 0.5f;
      const int x0 = static_cast<int>(std::floor(sx));
      const float fx = sx - x0;
      for (int c = 0; c < channels; ++c) {
        const float top = at(x0, y0, c) * (1 - fx) + at(x0 + 1, y0, c) * fx;
        const float bottom = at(x0, y0 + 1, c) * (1 - fx) + at(x0 + 1, y0 + 1, c) * fx;
        const float v = top * (1 - fy) + bottom * fy;
        // The half rounds to nearest, so an average of 10.5 is stored as 11.
        out[(static_cast<std::size_t>(y) * dw + x) * channels + c] =
            static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
      }
    }
  }
  return out;
}

}  // namespace

GpuCache::GpuCache() {
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const std::uint8_t pixel[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  // A filter without mipmaps is required: GL's default minifying filter expects a whole chain, and
  // with this single level the texture would be incomplete and not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuCache::~GpuCache() {
  for (auto& [key, gpu] : meshes_) Free(gpu);
  for (auto& [key, gpu] : textures_) glDeleteTextures(1, &gpu.id);
  glDeleteTextures(1, &white_);
}

// Resetting the entry clears the GL names as well, which is how Upload knows that it must generate
// new ones. Deleting a name of 0 does nothing.
void GpuCache::Free(GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vertexArray);
  glDeleteBuffers(1, &gpu.vertexBuffer);
  glDeleteBuffers(1, &gpu.indexBuffer);
  gpu = {};
}

// Returns a pointer into the map. Later insertions leave it valid, but Sweep ends it once the mesh
// is gone, so it should not be kept across a sweep.
const GpuMesh* GpuCache::Mesh(const std::shared_ptr<const engine::Mesh>& mesh) {
  if (!mesh || mesh->empty()) return nullptr;
  auto [it, added] = meshes_.try_emplace(mesh.get());
  GpuMesh& gpu = it->second;
  // An entry found at this address may belong to a dead mesh whose memory was reused; then lock()
  // gives null or another owner, and the old buffers are freed before the upload.
  const bool sameAsset = !added && gpu.owner.lock() == mesh;
  if (sameAsset && gpu.version == mesh->version()) return &gpu;
  if (!sameAsset && !added) Free(gpu);
  gpu.owner = mesh;
  Upload(gpu, *mesh);
  return &gpu;
}

// Fills the buffers from scratch and records the version last. A changed mesh keeps its GL names
// and only gets new contents.
void GpuCache::Upload(GpuMesh& gpu, const engine::Mesh& mesh) {
  ++meshUploads_;
  ++FrameWork::tally().meshesUploaded;
  const auto& positions = mesh.vertices();
  const auto& normals = mesh.normals();
  const auto& uvs = mesh.uv();
  const auto& colors = mesh.colors();
  // A mesh built without normals still gets shading: smooth normals from a copy.
  std::vector<Vector3> computedNormals;
  // Points at either the mesh's own normals or the computed ones, so the loop below need not care
  // which. The mesh is const, hence the copy that does the computing.
  const std::vector<Vector3>* normalSource = &normals;
  if (normals.size() != positions.size()) {
    engine::Mesh copy = mesh;
    copy.RecalculateNormals();
    computedNormals = copy.normals();
    normalSource = &computedNormals;
  }

  std::vector<Vertex> vertices(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    Vertex& v = vertices[i];
    const Vector3& p = positions[i];
    // Attributes that are too short are filled in per vertex: normal up, uv zero, colour white.
    // White leaves the material's colour unchanged when the two are multiplied.
    const Vector3 n = i < normalSource->size() ? (*normalSource)[i] : Vector3(0, 1, 0);
    const Vector2 uv = i < uvs.size() ? uvs[i] : Vector2(0);
    const Color c = i < colors.size() ? colors[i] : Color(1);
    v = {{p.x, p.y, p.z},
         {n.x, n.y, n.z},
         {uv.x, uv.y},
         {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
  }
  std::vector<std::uint32_t> indices;
  // A repeated upload would otherwise append its ranges after the old ones. Sub-meshes with 6 and
  // 3 indices give the ranges {0, 6} and {6, 3}.
  gpu.subMeshes.clear();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const auto& list = mesh.GetTriangles(s);
    gpu.subMeshes.push_back(
        {static_cast<GLsizei>(indices.size()), static_cast<GLsizei>(list.size())});
    indices.insert(indices.end(), list.begin(), list.end());
  }

  if (!gpu.vertexArray) {
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
  }
  // The vertex array has to be bound first, because it records both the element buffer binding and
  // the attribute pointers set below.
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  // Unbinding keeps a later element buffer binding from changing this mesh's vertex array.
  glBindVertexArray(0);
  gpu.version = mesh.version();
}

// Unlike Mesh, this goes through Upload on each call, since the filter and wrap modes can change
// without a new version. Upload returns early when nothing differs.
GLuint GpuCache::Texture(const std::shared_ptr<const Texture2D>& texture) {
  if (!texture) return white_;
  auto [it, added] = textures_.try_emplace(texture.get());
  GpuTexture& gpu = it->second;
  const bool sameAsset = !added && gpu.owner.lock() == texture;
  if (!sameAsset && !added) {
    glDeleteTextures(1, &gpu.id);
    gpu = {};
  }
  gpu.owner = texture;
  Upload(gpu, *texture);
  return gpu.id;
}

void GpuCache::Upload(GpuTexture& gpu, const Texture2D& texture) {
  const int format = static_cast<int>(texture.format());
  const int filter = static_cast<int>(texture.filterMode);
  const int wrap = static_cast<int>(texture.wrapMode);
  // The id test covers a fresh entry, whose version of 0 could happen to equal the texture's.
  const bool pixelsChanged = gpu.id == 0 || gpu.version != texture.version();
  if (!pixelsChanged && gpu.filter == filter && gpu.wrap == wrap) return;

  if (!gpu.id) glGenTextures(1, &gpu.id);
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  if (pixelsChanged) {
    ++textureUploads_;
    ++FrameWork::tally().texturesUploaded;
    const bool rgb = texture.format() == TextureFormat::RGB24;
    const GLenum layout = rgb ? GL_RGB : GL_RGBA;
    const GLint internal = rgb ? GL_RGB8 : GL_RGBA8;
    // Rows are tightly packed. An RGB row 3 texels wide is 9 bytes, where GL's default alignment
    // of 4 would step 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool sameShape =
        gpu.width == texture.width() && gpu.height == texture.height() && gpu.format == format;
    // With the same size and format the existing storage is overwritten in place. A fresh entry
    // has width 0 and format -1, so it takes the allocating branch.
    if (sameShape) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), layout,
                      GL_UNSIGNED_BYTE, texture.data().data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, internal, texture.width(), texture.height(), 0, layout,
                   GL_UNSIGNED_BYTE, texture.data().data());
    }
    // Must be read before the next line overwrites the flag: it tells whether the smaller levels
    // already have storage.
    const bool levelsThere = sameShape && gpu.mipmaps;
    gpu.mipmaps = texture.mipChain();
    if (gpu.mipmaps) {
      const int channels = rgb ? 3 : 4;
      std::vector<std::uint8_t> level;
      const std::uint8_t* above = texture.data().data();
      int w = texture.width(), h = texture.height();
      // Runs down to 1x1, as mipmap filtering needs the full chain: 8x2 gives 4x1, 2x1 and 1x1 as
      // levels 1 to 3.
      for (GLint i = 1; w > 1 || h > 1; ++i) {
        int dw = 0, dh = 0;
        level = HalfLevel(above, w, h, channels, dw, dh);
        if (levelsThere)
          glTexSubImage2D(GL_TEXTURE_2D, i, 0, 0, dw, dh, layout, GL_UNSIGNED_BYTE, level.data());
        else
          glTexImage2D(GL_TEXTURE_2D, i, internal, dw, dh, 0, layout, GL_UNSIGNED_BYTE,
                       level.data());
        // The assignment above replaced the buffer that this pointer referred to, so it has to be
        // set again before the next round.
        above = level.data();
        w = dw;
        h = dh;
      }
    }
    gpu.width = texture.width();
    gpu.height = texture.height();
    gpu.format = format;
    gpu.version = texture.version();
  }
  // Mipmap filters are chosen only when the chain was uploaded; otherwise the texture would be
  // incomplete. These parameters go to the texture bound above, also when only a mode changed.
  const bool point = texture.filterMode == FilterMode::Point;
  const GLint minFilter = point ? (gpu.mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST)
                                : (gpu.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  const GLint wrapMode = texture.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
  gpu.filter = filter;
  gpu.wrap = wrap;
}

// Walks both maps and drops entries whose owner has expired. Taking the iterator that erase
// returns keeps the loop valid after a removal.
void GpuCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
