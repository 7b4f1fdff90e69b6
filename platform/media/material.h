// Material asset: a shader name plus named properties (numbers, colours, vectors, textures) and
// keywords, shared by renderers through shared_ptr. A property exists once something has set it;
// "_Color" (white) and "_MainTex" (none) always exist. Reading a missing property gives 0 / black.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/media/fwd.h"
#include "platform/media/shader.h"

namespace engine {

// Blend factors, numbered as materials store them in their "_SrcBlend" / "_DstBlend" ints.
enum class BlendMode : int {
  Zero = 0,
  One = 1,
  DstColor = 2,
  SrcColor = 3,
  OneMinusDstColor = 4,
  SrcAlpha = 5,
  OneMinusSrcColor = 6,
  DstAlpha = 7,
  OneMinusDstAlpha = 8,
  SrcAlphaSaturate = 9,
  OneMinusSrcAlpha = 10,
};

// Draw order buckets: the window draws lower queues first; from Transparent on, back to front.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
inline constexpr int FirstSortedBackToFront = 2501;
}  // namespace RenderQueue

// How the window blends a material, resolved from its properties and shader name.
struct BlendState {
  bool blend = false;
  BlendMode source = BlendMode::One;
  BlendMode destination = BlendMode::Zero;
  bool zWrite = true;
};

struct TextureSlot {
  std::shared_ptr<Texture2D> texture;
  Vector2 offset{0, 0};
  Vector2 scale{1, 1};
};

class Material final {
public:
  explicit Material(std::string shaderName = ShaderNames::Lit, std::string materialName = {});
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  std::string name;
  std::string shader;  // one of ShaderNames, or a name the window draws as Lit
  int renderQueue = RenderQueue::Geometry;

  // "_Color" and "_MainTex" under their everyday names.
  Color color() const { return GetColor(ColorId()); }
  void SetColor(const Color& c) { SetColor(ColorId(), c); }
  std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(MainTexId()); }
  void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture(MainTexId(), std::move(t)); }
  Vector2 mainTextureOffset() const { return GetTextureOffset(MainTexId()); }
  void SetMainTextureOffset(const Vector2& o) { SetTextureOffset(MainTexId(), o); }
  Vector2 mainTextureScale() const { return GetTextureScale(MainTexId()); }
  void SetMainTextureScale(const Vector2& s) { SetTextureScale(MainTexId(), s); }

  bool HasProperty(int id) const;
  bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

  // Floats and ints share one number slot, as shaders see them: SetInt(5) reads back as 5.0f.
  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
  void SetInt(std::string_view name, int value) { SetInt(Shader::PropertyToID(name), value); }
  int GetInt(int id) const;
  int GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }

  // Colours and vectors share one four-component slot.
  void SetColor(int id, const Color& value) { SetVector(id, value); }
  void SetColor(std::string_view name, const Color& value) {
    SetColor(Shader::PropertyToID(name), value);
  }
  Color GetColor(int id) const { return GetVector(id); }
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  void SetVector(int id, const Vector4& value);
  void SetVector(std::string_view name, const Vector4& v) {
    SetVector(Shader::PropertyToID(name), v);
  }
  Vector4 GetVector(int id) const;
  Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }

  void SetTexture(int id, std::shared_ptr<Texture2D> texture);
  void SetTexture(std::string_view name, std::shared_ptr<Texture2D> t) {
    SetTexture(Shader::PropertyToID(name), std::move(t));
  }
  std::shared_ptr<Texture2D> GetTexture(int id) const;
  std::shared_ptr<Texture2D> GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
  }
  void SetTextureOffset(int id, const Vector2& offset);
  void SetTextureOffset(std::string_view n, const Vector2& o) {
    SetTextureOffset(Shader::PropertyToID(n), o);
  }
  Vector2 GetTextureOffset(int id) const;
  Vector2 GetTextureOffset(std::string_view n) const {
    return GetTextureOffset(Shader::PropertyToID(n));
  }
  void SetTextureScale(int id, const Vector2& scale);
  void SetTextureScale(std::string_view n, const Vector2& s) {
    SetTextureScale(Shader::PropertyToID(n), s);
  }
  Vector2 GetTextureScale(int id) const;
  Vector2 GetTextureScale(std::string_view n) const {
    return GetTextureScale(Shader::PropertyToID(n));
  }

  void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

  // Takes every property and keyword of other; keeps this material's name, shader and queue.
  void CopyPropertiesFromMaterial(const Material& other);

  // "_SrcBlend", "_DstBlend" and "_ZWrite" when set; otherwise alpha blending for the
  // transparent, sprite and text shaders and none for the rest.
  BlendState blendState() const;
  bool sortedBackToFront() const { return renderQueue >= RenderQueue::FirstSortedBackToFront; }

  // Everything set, for the window to bind by id (Shader::PropertyName gives the uniform name).
  const std::map<int, float>& floatProperties() const { return numbers_; }
  const std::map<int, Vector4>& vectorProperties() const { return vectors_; }
  const std::map<int, TextureSlot>& textureProperties() const { return textures_; }

  static int ColorId();
  static int MainTexId();

private:
  std::map<int, float> numbers_;
  std::map<int, Vector4> vectors_;
  std::map<int, TextureSlot> textures_;
  std::set<std::string, std::less<>> keywords_;
};

}  // namespace engine
