// GPU copies of meshes and textures, uploaded on first use and again only when the asset's
// version() changes. Entries are keyed by address and confirmed through a weak_ptr, so an asset
// that died (and whose address may be reused) is never mistaken for a new one. Needs the GL
// context current for its whole life.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/front/gl.h"
#include "platform/media/fwd.h"

namespace engine {

struct GpuMesh {
  struct Range {
    GLsizei first = 0;  // index offset into the element buffer
    GLsizei count = 0;
  };
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  std::vector<Range> subMeshes;
  std::uint64_t version = 0;
  std::weak_ptr<const Mesh> owner;
};

class GpuCache {
public:
  GpuCache();
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  // The uploaded mesh, refreshed if the mesh changed since; null for an empty mesh.
  const GpuMesh* Mesh(const std::shared_ptr<const engine::Mesh>& mesh);
  // The texture object, refreshed if needed; a missing texture gives the 1x1 white texture.
  GLuint Texture(const std::shared_ptr<const Texture2D>& texture);
  GLuint whiteTexture() const { return white_; }

  // Frees what belongs to assets that are gone. Cheap; the renderer calls it every few frames.
  void Sweep();

  int meshCount() const { return static_cast<int>(meshes_.size()); }
  int textureCount() const { return static_cast<int>(textures_.size()); }
  std::uint64_t meshUploads() const { return meshUploads_; }
  std::uint64_t textureUploads() const { return textureUploads_; }

private:
  struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    int format = -1, filter = -1, wrap = -1;
    bool mipmaps = false;
    std::weak_ptr<const Texture2D> owner;
  };
  void Upload(GpuMesh& gpu, const engine::Mesh& mesh);
  void Upload(GpuTexture& gpu, const Texture2D& texture);
  static void Free(GpuMesh& gpu);

  std::unordered_map<const engine::Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Texture2D*, GpuTexture> textures_;
  GLuint white_ = 0;
  std::uint64_t meshUploads_ = 0;
  std::uint64_t textureUploads_ = 0;
};

}  // namespace engine
