/*
 * Registers a numbered prefab for each environment in the content. The sky material is made at
 * registration and shared by whatever the prefab builds, while the view, fog colour and scenery
 * are set up by the prefab's builder on the root it is given. The environment's position in the
 * list sets both its resource name and its kind of scenery, so reordering the list changes both.
 */
#include "game/scenes/environments.h"

#include <string>

#include "game/flow/environment_view.h"
#include "game/scenes/art.h"
#include "platform/core/core.h"
#include "platform/media/material.h"
#include "platform/media/mesh.h"
#include "platform/media/primitive_mesh.h"

namespace {

// Trees, lamps or towers on both sides, depending on the theme; the same every run.
void BuildScenery(engine::Transform& root, const EnvironmentData& env, int index) {
  // Shared by every prop of every environment built: only the objects' transforms differ.
  using engine::Mesh;
  using engine::Resources;
  const auto cone =
      Resources::Shared<Mesh>("scenery cone", [] { return engine::PrimitiveMesh::Cone(); });
  const auto cube =
      Resources::Shared<Mesh>("scenery cube", [] { return engine::PrimitiveMesh::Cube(); });
  const auto cylinder =
      Resources::Shared<Mesh>("scenery cylinder", [] { return engine::PrimitiveMesh::Cylinder(); });
  const engine::Color trunk{0.45f, 0.32f, 0.2f, 1};
  // Halfway between the theme's ground colour and a dark green, so the trees suit the ground they
  // stand on.
  const engine::Color leaf = engine::Lerp(env.ground, engine::Color{0.1f, 0.4f, 0.15f, 1}, 0.5f);
  for (int i = 0; i < 24; ++i) {
    for (float side : {-1.0f, 1.0f}) {
      // Props stand 14 apart, with the right side shifted by 7 so the two sides alternate: left at
      // -10, right at -3, left at 4, and so on up to 319.
      const float z = -10.0f + i * 14.0f + (side > 0 ? 7.0f : 0.0f);
      // The remainder varies the distance without random numbers: 11, 13, 15, 12, 14, then the
      // same again.
      const float x = side * (11.0f + static_cast<float>((i * 7) % 5));
      engine::GameObject& prop = engine::GameObject::Create("Prop " + std::to_string(i), &root);
      prop.transform().SetPosition({x, 0, z});
      if (index == 2) {  // night city: lit towers
        // Heights run from 6 to 18 in steps of 2. Placing the centre at h / 2 puts the tower's
        // foot on the ground.
        const float h = 6.0f + static_cast<float>((i * 5) % 7) * 2.0f;
        Art::Solid("Tower", &prop.transform(), cube, {0.22f, 0.24f, 0.36f, 1}, {0, h / 2, 0},
                   {3.0f, h, 3.0f});
        // The minus sign turns the window towards the road. The wall is 1.5 from the centre, so
        // 1.52 leaves the thin window standing just proud of it.
        Art::Solid("Window", &prop.transform(), cube, {1.0f, 0.85f, 0.4f, 1},
                   {-side * 1.52f, h * 0.6f, 0}, {0.05f, 0.8f, 1.2f});
      } else if (index == 1) {  // beach: parasols
        Art::Solid("Pole", &prop.transform(), cylinder, {0.95f, 0.95f, 0.95f, 1}, {0, 1.2f, 0},
                   {0.1f, 2.4f, 0.1f});
        Art::Solid(
            "Shade", &prop.transform(), cone,
            i % 2 ? engine::Color{0.95f, 0.4f, 0.35f, 1} : engine::Color{0.3f, 0.6f, 0.95f, 1},
            {0, 2.5f, 0}, {2.4f, 0.6f, 2.4f});
      } else {  // boulevard: trees
        Art::Solid("Trunk", &prop.transform(), cylinder, trunk, {0, 1.0f, 0}, {0.3f, 2.0f, 0.3f});
        Art::Solid("Crown", &prop.transform(), cone, leaf, {0, 3.0f, 0}, {2.0f, 2.6f, 2.0f});
      }
    }
  }
}

}  // namespace

void RegisterEnvironmentPrefabs(const std::shared_ptr<const Content>& content) {
  for (std::size_t i = 0; i < content->environments.size(); ++i) {
    const std::string name = "Environment" + std::to_string(i);
    // Every level of the environment shows the same sky, and nothing changes it once made.
    const EnvironmentData& env = content->environments[i];
    auto sky = std::make_shared<engine::Material>(engine::ShaderNames::SkyGradient, env.name);
    sky->SetColor("_TopColor", env.skyTop);
    sky->SetColor("_HorizonColor", env.skyBottom);
    sky->SetColor("_BottomColor", env.ground);
    auto prefab =
        std::make_shared<engine::Prefab>(name, [content, i, sky](engine::GameObject& root) {
          const EnvironmentData& env = content->environments[i];
          auto& view = root.AddComponent<EnvironmentView>();
          view.skybox = sky;
          view.fogColor = env.fog;
          BuildScenery(root.transform(), env, static_cast<int>(i));
        });
    engine::Resources::Add<engine::Prefab>("Prefabs/Environments/" + name, prefab);
  }
}
