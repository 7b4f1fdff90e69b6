// The world pass, checked on read-back pixels: what stands in front of the camera shows in its
// colour, lit from the sun; the clear colour or the sky fills the rest.
#include "platform/front/scene_renderer.h"

#include <gtest/gtest.h>

#include "platform/media/rendering.h"
#include "window_world.h"

namespace engine {
namespace {

class SceneRendererTest : public testing::WindowWorld {
protected:
  MeshRenderer& Cube(const Vector3& at, const Color& color, const char* shader = ShaderNames::Lit) {
    GameObject& go = GameObject::Create("Cube");
    go.transform().SetPosition(at);
    go.AddComponent<MeshFilter>().SetSharedMesh(cube);
    auto& r = go.AddComponent<MeshRenderer>();
    auto m = std::make_shared<Material>(shader);
    m->SetColor(color);
    r.SetSharedMaterial(m);
    return r;
  }
  std::shared_ptr<Mesh> cube = PrimitiveMesh::Cube();
};

TEST_F(SceneRendererTest, RedCubeOnBlueClearColour) {
  MakeCamera(Colors::blue);
  Cube({0, 0, 3}, Colors::red, ShaderNames::Unlit);
  auto shot = RenderAndCapture();
  ASSERT_EQ(shot->width(), 720);
  ASSERT_EQ(shot->height(), 1280);
  EXPECT_TRUE(Near(shot->GetPixel32(360, 640), 255, 0, 0)) << "centre should be red";
  EXPECT_TRUE(Near(shot->GetPixel32(5, 5), 0, 0, 255)) << "corner should be blue";
  EXPECT_TRUE(Near(shot->GetPixel32(714, 1274), 0, 0, 255));
  std::filesystem::create_directories("/tmp/hl-front");
  ScreenCapture::CaptureScreenshot("/tmp/hl-front/red_cube.png");
}

}  // namespace
}  // namespace engine
