// Material properties. Each kind lives in its own table keyed by property id, so the window can
// walk them to bind uniforms; the everyday "_Color" and "_MainTex" are seeded at construction.
#include "platform/media/material.h"

#include <cmath>

namespace engine {

// The static looks the id up on the first call only; later calls return the kept value.
int Material::ColorId() {
  static const int id = Shader::PropertyToID("_Color");
  return id;
}
int Material::MainTexId() {
  static const int id = Shader::PropertyToID("_MainTex");
  return id;
}

Material::Material(std::string shaderName, std::string materialName)
    : name(std::move(materialName)), shader(std::move(shaderName)) {
  vectors_[ColorId()] = Colors::white;
  // The slot holds no texture, yet its entry makes HasProperty true for this id.
  textures_[MainTexId()] = TextureSlot{};
}

// Presence is what counts, not the value: a number set to 0 or a texture set to null still exists.
bool Material::HasProperty(int id) const {
  return numbers_.count(id) > 0 || vectors_.count(id) > 0 || textures_.count(id) > 0;
}

// SetInt stores through here too, so whole numbers beyond 2^24 may be rounded: 16777217 reads back
// as 16777216.
void Material::SetFloat(int id, float value) {
  numbers_[id] = value;
}

float Material::GetFloat(int id) const {
  auto it = numbers_.find(id);
  return it == numbers_.end() ? 0.0f : it->second;
}

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3, where a bare cast would
// give 2.
int Material::GetInt(int id) const {
  return static_cast<int>(std::lround(GetFloat(id)));
}

void Material::SetVector(int id, const Vector4& value) {
  vectors_[id] = value;
}

Vector4 Material::GetVector(int id) const {
  auto it = vectors_.find(id);
  return it == vectors_.end() ? Vector4(0.0f) : it->second;
}

// Only the texture changes: an existing slot keeps its offset and scale, a new one starts at (0,
// 0) and (1, 1).
void Material::SetTexture(int id, std::shared_ptr<Texture2D> texture) {
  textures_[id].texture = std::move(texture);
}

std::shared_ptr<Texture2D> Material::GetTexture(int id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::SetTextureOffset(int id, const Vector2& offset) {
  textures_[id].offset = offset;
}

Vector2 Material::GetTextureOffset(int id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? Vector2(0.0f) : it->second.offset;
}

void Material::SetTextureScale(int id, const Vector2& scale) {
  textures_[id].scale = scale;
}

// A missing slot reads as scale 1, the same as a new slot.
Vector2 Material::GetTextureScale(int id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? Vector2(1.0f) : it->second.scale;
}

void Material::DisableKeyword(std::string_view keyword) {
  // The set's transparent comparator lets find take the string_view without building a string.
  if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return keywords_.find(keyword) != keywords_.end();
}

// Replaces the tables rather than merging them, so properties set only here are lost. Textures are
// shared, not duplicated.
void Material::CopyPropertiesFromMaterial(const Material& other) {
  numbers_ = other.numbers_;
  vectors_ = other.vectors_;
  textures_ = other.textures_;
  keywords_ = other.keywords_;
}

BlendState Material::blendState() const {
  static const int srcId = Shader::PropertyToID("_SrcBlend");
  static const int dstId = Shader::PropertyToID("_DstBlend");
  static const int zWriteId = Shader::PropertyToID("_ZWrite");

  BlendState state;
  const bool transparentShader = shader == ShaderNames::LitTransparent ||
                                 shader == ShaderNames::UnlitTransparent ||
                                 shader == ShaderNames::Sprite || shader == ShaderNames::Text;
  if (transparentShader) {
    state.source = BlendMode::SrcAlpha;
    state.destination = BlendMode::OneMinusSrcAlpha;
    state.zWrite = false;
  }
  auto factor = [this](int id, BlendMode fallback) {
    // Presence is tested first because GetInt gives 0 for a missing number, which would pass for
    // BlendMode::Zero.
    if (!numbers_.count(id)) return fallback;
    const int v = GetInt(id);
    return v >= 0 && v <= 10 ? static_cast<BlendMode>(v) : fallback;
  };
  state.source = factor(srcId, state.source);
  state.destination = factor(dstId, state.destination);
  if (numbers_.count(zWriteId)) state.zWrite = GetInt(zWriteId) != 0;
  // One and Zero leave the source colour as it is, so blending is off. A Lit material with only
  // "_SrcBlend" = 5 gets SrcAlpha and Zero, and blends.
  state.blend = !(state.source == BlendMode::One && state.destination == BlendMode::Zero);
  return state;
}

}  // namespace engine
