// The world pass, checked on read-back pixels: what stands in front of the camera shows in its
// colour, lit from the sun; the clear colour or the sky fills the rest; fog, blending, outlines,
// sprites and 3D text land where they should.
#include "platform/front/scene_renderer.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/media/particle_system.h"
#include "platform/media/rendering.h"
#include "window_world.h"

namespace engine {
namespace {

// Tests place objects with Prop, render a frame and read colours back at chosen points. The usual
// camera stands at the origin looking along +z, and row 0 of a shot is its bottom, so a cube at z
// = 3 shows its near face 2.5 units away around pixel (360, 640). One unit at depth d covers about
// 1108 / d pixels, which is 640 / tan(30 degrees) / d.
class SceneRendererTest : public testing::WindowWorld {
protected:
  // Each call makes a fresh object and a fresh material, so a test can recolour, texture or
  // rescale one prop without touching the rest. The mesh is shared instead: a null mesh stands for
  // the fixture's cube.
  MeshRenderer& Prop(const Vector3& at, const Color& color, const char* shader = ShaderNames::Lit,
                     std::shared_ptr<Mesh> mesh = nullptr) {
    GameObject& go = GameObject::Create("Prop");
    go.transform().SetPosition(at);
    go.AddComponent<MeshFilter>().SetSharedMesh(mesh ? mesh : cube);
    auto& r = go.AddComponent<MeshRenderer>();
    auto m = std::make_shared<Material>(shader);
    m->SetColor(color);
    // The blend state follows from the shader. A blended surface mixes with what the framebuffer
    // already holds, so it has to queue behind the opaque ones or it would blend with the bare
    // background.
    if (m->blendState().blend) m->renderQueue = RenderQueue::Transparent;
    r.SetSharedMaterial(m);
    return r;
  }
  // Projects through the main camera as it stands at the time of the call, so make a camera first
  // and read a shot before moving it. Occlusion plays no part: pass a point on the visible face,
  // such as z = 2.5 for a cube at z = 3, or perspective shifts the sample.
  Color32 Pixel(const Texture2D& shot, const Vector3& world) {
    const Vector3 p = Camera::main()->WorldToScreenPoint(world);
    return shot.GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // Reaches half a unit each way from its centre, hence the 0.5 offsets in the sample points. The
  // upload and draw call counts below rely on props sharing this one object.
  std::shared_ptr<Mesh> cube = PrimitiveMesh::Cube();
};

TEST_F(SceneRendererTest, RedCubeOnBlueClearColour) {
  MakeCamera(Colors::blue);
  Prop({0, 0, 3}, Colors::red, ShaderNames::Unlit);
  auto shot = RenderAndCapture();
  ASSERT_EQ(shot->width(), 720);
  ASSERT_EQ(shot->height(), 1280);
  EXPECT_TRUE(Near(shot->GetPixel32(360, 640), 255, 0, 0)) << "centre should be red";
  EXPECT_TRUE(Near(shot->GetPixel32(5, 5), 0, 0, 255)) << "corner should be blue";
  EXPECT_TRUE(Near(shot->GetPixel32(714, 1274), 0, 0, 255));
  // The cube's silhouette: 1 unit at 2.5 units in front, 60 degrees of view over 1280 pixels.
  const float halfHeight = 0.5f / (2.5f * std::tan(30.0f * Mathf::Deg2Rad)) * 640.0f;
  // halfHeight is 0.5 / 1.443 * 640, about 221.7, so the top edge falls near row 861. The samples
  // at rows 857 and 865 straddle it: close enough to notice a wrong field of view, yet clear of
  // the edge itself.
  EXPECT_TRUE(Near(shot->GetPixel32(360, static_cast<int>(640 + halfHeight - 4)), 255, 0, 0));
  EXPECT_TRUE(Near(shot->GetPixel32(360, static_cast<int>(640 + halfHeight + 4)), 0, 0, 255));
}

TEST_F(SceneRendererTest, SunLightsTheFacesTurnedToIt) {
  Camera& camera = MakeCamera(Colors::black);
  // From above and in front, one shot holds both the top face and the face at z = -0.5.
  camera.transform().SetPosition({0, 3, -3});
  camera.transform().LookAt({0, 0, 0});
  RenderSettings::Current().sunDirection = {0, -1, 0};  // straight down
  RenderSettings::Current().ambientLight = {0.2f, 0.2f, 0.2f, 1};
  Prop({0, 0, 0}, Colors::white);
  auto shot = RenderAndCapture();
  const Color32 top = Pixel(*shot, {0, 0.5f, 0});
  const Color32 front = Pixel(*shot, {0, 0, -0.5f});
  EXPECT_GT(top.r, 230) << "the top faces the sun";
  // The front's normal is at right angles to the sun's direction, so the direct light is zero and
  // 0.2 * 255 = 51 remains.
  EXPECT_NEAR(front.r, 51, 12) << "the front only gets the ambient light";
}

TEST_F(SceneRendererTest, GradientSkyAndFog) {
  MakeCamera(Colors::black);
  auto sky = std::make_shared<Material>(ShaderNames::SkyGradient);
  sky->SetColor("_TopColor", Colors::blue);
  sky->SetColor("_HorizonColor", Colors::white);
  sky->SetColor("_BottomColor", Colors::green);
  RenderSettings::SetSkybox(sky);
  RenderSettings::SetFog(true);
  RenderSettings::SetFogMode(FogMode::Linear);
  RenderSettings::SetFogStartDistance(0);
  RenderSettings::SetFogEndDistance(20);
  // Yellow fog on red cubes leaves red at 255 and raises only green, so green alone measures the
  // fog.
  RenderSettings::SetFogColor({1, 1, 0, 1});
  Prop({-1, 0, 3}, Colors::red, ShaderNames::Unlit);  // 2.5 units: little fog
  Prop({1, 0, 15}, Colors::red, ShaderNames::Unlit);  // 14.5 units: mostly fog
  auto shot = RenderAndCapture();

  const Color32 up = shot->GetPixel32(360, 1275), down = shot->GetPixel32(360, 4);
  // Only a lean is asked for, not the pure colour: with 60 degrees of view the outermost rows look
  // just 30 degrees up or down.
  EXPECT_GT(up.b, up.r + 40) << "the top of the view leans to the top colour";
  EXPECT_GT(down.g, down.r + 40) << "the bottom leans to the bottom colour";
  // The middle row looks level. Column 715 is clear of both cubes, which end near columns 138 and
  // 475. White here also shows that the fog leaves the sky alone, since yellow would pull blue
  // down.
  const Color32 horizon = shot->GetPixel32(715, 640);
  EXPECT_TRUE(Near(horizon, 255, 255, 255, 20)) << "the horizon is the horizon colour";

  // The factor is the share of its own colour a surface keeps: 0.875 near and 0.275 far, so green
  // should read about 32 and 185. Depth is used here; the straight distance to the near sample is
  // 2.69 and would give 34, still within the tolerance.
  const float nearFactor = 1.0f - 2.5f / 20.0f, farFactor = 1.0f - 14.5f / 20.0f;
  const Color32 nearCube = Pixel(*shot, {-1, 0, 2.5f}), farCube = Pixel(*shot, {1, 0, 14.5f});
  const int tolerance = 12;
  EXPECT_NEAR(nearCube.g, 255 * (1 - nearFactor), tolerance);
  EXPECT_NEAR(farCube.g, 255 * (1 - farFactor), tolerance);
  EXPECT_NEAR(farCube.r, 255, tolerance);
}

// Lit, unlit and textured surfaces each draw with a program of their own; side by side in one
// frame, with fog off and on, each must still show its own colour.
TEST_F(SceneRendererTest, EveryKindOfSurfaceShowsItsColourBesideTheOthers) {
  // One colour throughout, so a sample does not depend on texture coordinates or filtering.
  const auto solid = [](const Color& c) {
    auto t = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32, false);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) t->SetPixel(x, y, c);
    t->Apply();
    return t;
  };
  struct Case {
    const char* name;
    const char* shader;
    Color color;
    std::shared_ptr<Texture2D> texture;
    Color expected;  // without fog
  };
  // The sun shines along +z and the faces look back along -z, so its cosine is 1 and a lit white
  // face reaches 0.75, or 191 of 255. The unlit cases must not pick up this factor.
  const float light = 0.25f + 0.5f;  // ambient plus the sun, head on
  // Plain and textured cases of both shaders are mixed, so state left behind by one draw, such as
  // a bound texture, would show in another's colour.
  const std::vector<Case> cases = {
      {"lit", ShaderNames::Lit, Colors::red, nullptr, {light, 0, 0, 1}},
      {"unlit", ShaderNames::Unlit, Colors::green, nullptr, Colors::green},
      {"textured unlit", ShaderNames::Unlit, Colors::white, solid(Colors::blue), Colors::blue},
      {"textured lit", ShaderNames::Lit, Colors::white, solid({1, 1, 0, 1}), {light, light, 0, 1}},
      {"unlit again", ShaderNames::Unlit, {1, 0, 1, 1}, nullptr, {1, 0, 1, 1}},
  };
  MakeCamera(Colors::black);
  RenderSettings::Current().sunDirection = {0, 0, 1};  // from behind the camera
  RenderSettings::Current().ambientLight = {0.25f, 0.25f, 0.25f, 1};
  RenderSettings::Current().sunColor = Colors::white;
  RenderSettings::Current().sunIntensity = 0.5f;
  RenderSettings::SetFogMode(FogMode::Linear);
  RenderSettings::SetFogStartDistance(0);
  RenderSettings::SetFogEndDistance(20);
  RenderSettings::SetFogColor(Colors::white);
  std::vector<Vector3> faces;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Near and far in turn, so the programs alternate in the frame's order.
    const Vector3 at{-2.4f + 1.2f * static_cast<float>(i), 0, i % 2 ? 9.0f : 7.0f};
    MeshRenderer& r = Prop(at, cases[i].color, cases[i].shader);
    // Prop made this material for this cube alone, so the texture reaches no other case.
    if (cases[i].texture) r.sharedMaterials()[0]->SetMainTexture(cases[i].texture);
    faces.push_back(at - Vector3(0, 0, 0.5f));
  }
  for (const bool fog : {false, true}) {
    SCOPED_TRACE(fog ? "fog" : "no fog");
    RenderSettings::SetFog(fog);
    auto shot = RenderAndCapture();
    for (std::size_t i = 0; i < cases.size(); ++i) {
      // f is the share of its own colour a face keeps, by straight distance from the camera at the
      // origin. The middle case, blue at 6.5 units, has f = 0.675 in fog: white adds 0.325, so red
      // and green read about 82 while blue stays near 255.
      const float f = fog ? 1.0f - glm::length(faces[i]) / 20.0f : 1.0f;
      const Color want = Color(1, 1, 1, 1) * (1.0f - f) + cases[i].expected * f;
      EXPECT_TRUE(Near(Pixel(*shot, faces[i]), static_cast<int>(want.r * 255),
                       static_cast<int>(want.g * 255), static_cast<int>(want.b * 255), 12))
          << cases[i].name;
    }
  }
}

TEST_F(SceneRendererTest, TransparentDrawsOverOpaqueBlended) {
  MakeCamera(Colors::black);
  Prop({0, 0, 6}, Colors::red, ShaderNames::Unlit);
  // Nearer than the red cube and half opaque, so each colour contributes 0.5 * 255, about 128.
  Prop({0, 0, 3}, {0, 0, 1, 0.5f}, ShaderNames::UnlitTransparent);
  auto shot = RenderAndCapture();
  const Color32 c = shot->GetPixel32(360, 640);
  EXPECT_NEAR(c.r, 128, 10);
  EXPECT_NEAR(c.b, 128, 10);
  EXPECT_EQ(c.a, 255);
  // Read the alpha channel itself: blending must leave the framebuffer opaque.
  std::vector<std::uint8_t> rgba;
  // If alpha were weighted like the colours, it would end at 0.5 * 0.5 + 1 * 0.5 = 0.75, or 191
  // instead of 255.
  ASSERT_TRUE(ScreenCapture::Read({360, 640, 1, 1}, rgba));
  EXPECT_EQ(rgba[3], 255);
}

TEST_F(SceneRendererTest, OutlineShowsOnlyWithThickness) {
  MakeCamera(Colors::blue);
  MeshRenderer& r = Prop({0, 0, 3}, Colors::white, ShaderNames::Unlit);
  auto outline = std::make_shared<Material>(ShaderNames::Outline);
  outline->SetColor("_OutlineColor", Colors::black);
  outline->SetFloat("_Thicnkess", 0.0f);
  // The outline rides as a second material on the same cube. The test keeps a pointer to it, so
  // the width set further down counts in the next frame without assigning the list again.
  r.SetSharedMaterials({r.sharedMaterial(), outline});
  // The face ends at x = 0.5, about 222 pixels from the middle at this depth. This point lies some
  // 13 pixels farther out: off the cube, but within 0.1 units of it.
  const Vector3 justOutside{0.53f, 0, 2.5f};

  auto shot = RenderAndCapture();
  EXPECT_TRUE(Near(Pixel(*shot, justOutside), 0, 0, 255)) << "no width, no outline";
  outline->SetFloat("_Thicnkess", 0.1f);
  shot = RenderAndCapture();
  EXPECT_TRUE(Near(Pixel(*shot, justOutside), 0, 0, 0)) << "the outline rims the cube";
  EXPECT_TRUE(Near(Pixel(*shot, {0, 0, 2.5f}), 255, 255, 255)) << "the body stays in front";
}

TEST_F(SceneRendererTest, MirroredMeshStillShowsItsOutside) {
  MakeCamera(Colors::blue);
  MeshRenderer& r = Prop({0, 0, 3}, Colors::red, ShaderNames::Unlit);
  // A negative scale on a single axis reverses the winding of the triangles on screen, and winding
  // is what back-face culling goes by.
  r.transform().SetLocalScale({-1, 1, 1});
  auto shot = RenderAndCapture();
  EXPECT_TRUE(Near(shot->GetPixel32(360, 640), 255, 0, 0));
}

TEST_F(SceneRendererTest, SpriteAndTextStandWhereTheirObjectsAre) {
  MakeCamera(Colors::white);
  GameObject& s = GameObject::Create("Sprite");
  s.transform().SetPosition({-1, 1, 5});
  auto& sprite = s.AddComponent<SpriteRenderer>();
  sprite.sprite = Sprite::CreateShape(SpriteShape::Square, Colors::white, 64, 64);  // 1 unit
  sprite.color = Colors::green;

  GameObject& t = GameObject::Create("Text");
  t.transform().SetPosition({0, -1, 5});
  auto& text = t.AddComponent<TextMesh>();
  text.text = "HELLO";
  text.color = Colors::black;
  text.anchor = TextMesh::Anchor::MiddleCenter;
  text.characterSize = 0.5f;

  auto shot = RenderAndCapture();
  EXPECT_TRUE(Near(Pixel(*shot, {-1, 1, 5}), 0, 255, 0)) << "sprite centre";
  EXPECT_TRUE(Near(Pixel(*shot, {-1, 2, 5}), 255, 255, 255)) << "above the sprite";
  // Dark pixels around the text's origin, none far from it.
  const Vector3 centre = Camera::main()->WorldToScreenPoint({0, -1, 5});
  // The text's origin projects to about (360, 418). The second box has the same size around (360,
  // 1100), above the sprite, which fills rows 751 to 973. Both boxes have to miss the sprite: pure
  // green has no red and would count as dark here.
  int dark = 0, farDark = 0;
  for (int y = -60; y <= 60; ++y)
    for (int x = -200; x <= 200; ++x) {
      if (shot->GetPixel32(static_cast<int>(centre.x) + x, static_cast<int>(centre.y) + y).r < 100)
        ++dark;
      if (shot->GetPixel32(x + 360, y + 1100).r < 100) ++farDark;
    }
  EXPECT_GT(dark, 300);
  EXPECT_EQ(farDark, 0);
}

TEST_F(SceneRendererTest, TextSeenFromBehindStillReads) {
  // "L" is heavy on the left of its box from the front; from behind it must stay so.
  auto inkLeftOfCentre = [&](const Texture2D& shot) {
    int left = 0, right = 0;
    for (int y = 540; y < 740; ++y)
      for (int x = 160; x < 560; ++x)
        if (shot.GetPixel32(x, y).r < 100) (x < 360 ? left : right)++;
    // The foot of the L may cross the centre line, so some ink on the right is allowed. The strict
    // comparison also fails when nothing is drawn, as 0 > 0 is false.
    return left > 2 * right;
  };
  Camera& camera = MakeCamera(Colors::white);
  GameObject& t = GameObject::Create("Text");
  t.transform().SetPosition({0, 0, 5});
  auto& text = t.AddComponent<TextMesh>();
  text.text = "L";
  text.color = Colors::black;
  text.anchor = TextMesh::Anchor::MiddleCenter;
  text.characterSize = 2.0f;
  EXPECT_TRUE(inkLeftOfCentre(*RenderAndCapture())) << "from the front";
  // Looking back from z = 10 keeps the distance at 5, so the letter has the same size and one
  // pixel box serves both views. Plain geometry seen from here would put the stem in the right
  // half.
  camera.transform().SetPosition({0, 0, 10});
  camera.transform().LookAt({0, 0, 5});
  EXPECT_TRUE(inkLeftOfCentre(*RenderAndCapture())) << "from behind";
}

TEST_F(SceneRendererTest, MeshesUploadOnceAndAgainWhenChanged) {
  MakeCamera();
  MeshRenderer& a = Prop({-1, 0, 4}, Colors::red);
  Prop({1, 0, 4}, Colors::red);  // shares the cube
  // Several frames, so an upload repeated per frame or per renderer would push the count past 1.
  Step(3);
  EXPECT_EQ(window->renderer().meshUploads(), 1u);
  EXPECT_EQ(window->renderer().cachedMeshes(), 1);
  // Editing a filter's own copy changes what is drawn, uploaded once more.
  auto own = a.filter()->mesh();
  auto vertices = own->vertices();
  for (auto& v : vertices) v *= 2.0f;
  own->SetVertices(vertices);
  Step(2);
  // The count runs on from before: one for the cube, one for the edited copy. The copy is fetched
  // and changed before the next frame, so it goes up only in its final form.
  EXPECT_EQ(window->renderer().meshUploads(), 2u);
  EXPECT_EQ(window->renderer().lastFrame().meshesDrawn, 2);
}

// What a scene holds hidden (a pop-up not yet open) or out of view (the far end of a level) goes
// up in the frames after its load, not in the frame it first shows.
TEST_F(SceneRendererTest, ALoadedSceneGoesUpBeforeItsObjectsShow) {
  MakeCamera();
  // The builder reaches Prop and the cube through this, so the scene may only be loaded while the
  // test is alive.
  SceneManager::Register("Props", [this](Scene&) {
    Prop({0, 0, 4}, Colors::red).gameObject().SetActive(false);
    Prop({0, 0, -4}, Colors::red, ShaderNames::Lit, PrimitiveMesh::Sphere());
  });
  SceneManager::LoadSceneAdditive("Props");
  Step(4);
  // Nothing is drawn, yet both meshes are cached: the cube of the inactive prop and the sphere
  // behind the camera. Two different meshes let the count cover each case.
  EXPECT_EQ(window->renderer().lastFrame().meshesDrawn, 0);
  EXPECT_EQ(window->renderer().cachedMeshes(), 2);
  EXPECT_EQ(window->renderer().meshUploads(), 2u);
}

// A texture with a mip chain, seen small, shows its levels' average: a checkerboard of single
// red and blue texels reads as purple, not as one of its colours.
TEST_F(SceneRendererTest, AFarTextureShowsTheAverageOfItsTexels) {
  MakeCamera(Colors::black);
  auto checker = std::make_shared<Texture2D>(64, 64, TextureFormat::RGBA32, true);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) checker->SetPixel(x, y, (x + y) % 2 ? Colors::red : Colors::blue);
  checker->Apply();
  // At 40 units the quad is about 28 pixels wide, so each pixel spans more than two of the 64
  // texels. A level that averages 2 x 2 blocks already holds two reds and two blues, which is
  // (128, 0, 128).
  MeshRenderer& far = Prop({0, 0, 40}, Colors::white, ShaderNames::Unlit, PrimitiveMesh::Quad());
  far.sharedMaterials()[0]->SetMainTexture(checker);
  auto shot = RenderAndCapture();
  EXPECT_TRUE(Near(shot->GetPixel32(360, 640), 128, 0, 128, 12));
}

TEST_F(SceneRendererTest, SharedMeshesDrawTogetherInTheirOwnColours) {
  MakeCamera(Colors::black);
  const Color colors[] = {Colors::red, Colors::green, {1, 1, 0, 1}, {0, 1, 1, 1}};
  for (int i = 0; i < 4; ++i) Prop({-1.5f + i, 0, 6}, colors[i], ShaderNames::Unlit);
  MeshRenderer& big = Prop({0, -1.5f, 6}, Colors::white, ShaderNames::Unlit);
  big.transform().SetLocalScale({4, 0.5f, 1});  // same mesh, same look: still in the group
  auto shot = RenderAndCapture();
  EXPECT_EQ(window->renderer().lastFrame().meshesDrawn, 5);
  // Prop gave each of the five a material of its own, so a single call means the grouping goes by
  // mesh and look, not by material object. Colour and transform still vary within the call, which
  // the samples below confirm.
  EXPECT_EQ(window->renderer().lastFrame().drawCalls, 1);
  for (int i = 0; i < 4; ++i) {
    const Color32 expected = Color32::From(colors[i]);
    EXPECT_TRUE(Near(Pixel(*shot, {-1.5f + i, 0, 5.5f}), expected.r, expected.g, expected.b, 8))
        << i;
  }
  EXPECT_TRUE(Near(Pixel(*shot, {1.8f, -1.5f, 5.5f}), 255, 255, 255, 8));
}

TEST_F(SceneRendererTest, WhatIsOutOfViewIsNotDrawn) {
  MakeCamera();
  Prop({0, 0, 4}, Colors::red);
  Prop({0, 0, -4}, Colors::red);  // behind
  Prop({50, 0, 4}, Colors::red);  // far to the side
  Step();
  // Drawn and culled add up to the three props. At a depth of 4 the view reaches only about 1.3
  // units to either side, so x = 50 is far outside.
  EXPECT_EQ(window->renderer().lastFrame().meshesDrawn, 1);
  EXPECT_EQ(window->renderer().lastFrame().culled, 2);
}

TEST_F(SceneRendererTest, ParticlesShowAsSpotsFacingTheCamera) {
  Camera& camera = MakeCamera(Colors::black);
  camera.transform().SetPosition({0, 0, -5});
  GameObject& go = GameObject::Create("Sparks");
  go.transform().SetPosition({0, 0, 0});
  auto& ps = go.AddComponent<ParticleSystem>();
  // No speed and no shape keep the particle at the origin, and ten seconds of life outlast the
  // frames drawn here. With the rate at 0 and no play on awake, Emit(1) is the sole source, so
  // there is exactly one spot.
  ps.main.startSpeed = 0.0f;
  ps.main.startLifetime = 10.0f;
  ps.main.startSize = 1.0f;
  ps.main.startColor = Colors::green;
  ps.main.playOnAwake = false;
  ps.emission.rateOverTime = 0;
  ps.shape.enabled = false;
  ps.Emit(1);
  auto shot = RenderAndCapture();
  EXPECT_TRUE(Near(shot->GetPixel32(360, 640), 0, 255, 0)) << "the spot's middle";
  // Half a unit at a distance of 5 is about 111 pixels, so 150 is past the rim.
  EXPECT_TRUE(Near(shot->GetPixel32(360, 640 + 150), 0, 0, 0)) << "beyond its half-unit radius";
  // Seen from the side, a spot still faces the camera.
  camera.transform().SetPosition({-5, 0, 0});
  // From x = -5 a quad fixed in the plane z = 0 would be edge-on and leave the middle black.
  camera.transform().LookAt({0, 0, 0});
  shot = RenderAndCapture();
  EXPECT_TRUE(Near(shot->GetPixel32(360, 640), 0, 255, 0));
  // The particle still has life left, so its absence from the next shot is due to this call and
  // not to its age.
  ps.Clear();
  shot = RenderAndCapture();
  EXPECT_TRUE(Near(shot->GetPixel32(360, 640), 0, 0, 0));
}

TEST_F(SceneRendererTest, NoCameraClearsToBlack) {
  // The cube stands where the usual camera would see it, so a black middle shows that nothing is
  // drawn without one and that the frame is cleared all the same.
  Prop({0, 0, 3}, Colors::red);
  auto shot = RenderAndCapture();
  EXPECT_TRUE(Near(shot->GetPixel32(360, 640), 0, 0, 0));
}

}  // namespace
}  // namespace engine
