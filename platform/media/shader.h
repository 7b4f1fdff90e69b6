// Shader names the window knows how to draw, and the process-wide table that turns material
// property names into ids (so a component can look a name up once and use the id every frame).
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Shader {
public:
  // The same name always gives the same id within a process; ids are never 0.
  static int PropertyToID(std::string_view name);
  // The name behind an id, or an empty string for an id never handed out.
  static std::string PropertyName(int id);
};

// The shaders a material can name. The window draws each of them; any other name is drawn as Lit.
namespace ShaderNames {
// Lit by one directional light and the ambient colour: _Color x _MainTex. Blending follows the
// material's blend state (see Material::blendState).
inline constexpr const char* Lit = "Lit";
inline constexpr const char* LitTransparent = "Lit/Transparent";  // Lit, alpha-blended
inline constexpr const char* Unlit = "Unlit";                     // _Color x _MainTex, no light
inline constexpr const char* UnlitTransparent = "Unlit/Transparent";
// Draws the mesh again pushed out along its normals by float _Thicnkess, in colour _OutlineColor
// (black when unset), front faces culled: an outline when added as a renderer's last material.
inline constexpr const char* Outline = "Outline";
inline constexpr const char* Sprite = "Sprite";  // sprite renderers: texture x colour, blended
inline constexpr const char* Text = "Text";      // 3D text
// Sky materials (RenderSettings::skybox): a plain _Color, or a vertical gradient of _TopColor,
// _HorizonColor and _BottomColor.
inline constexpr const char* SkyColor = "Sky/Color";
inline constexpr const char* SkyGradient = "Sky/Gradient";
}  // namespace ShaderNames

}  // namespace engine
