// Names of the media folder's classes (audio, meshes, materials, sprites, particles, textures),
// for headers that only point to them.
#pragma once

namespace engine {

class AudioClip;
class AudioSource;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Renderer;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
class TextMesh;
class Texture2D;
struct RectInt;

}  // namespace engine
