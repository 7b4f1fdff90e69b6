// Scenes and prefabs: single and additive loads at the start of the next frame, objects kept
// across loads, the loaded event, templates that never wake, and statics surviving a reload.
#include <string>
#include <vector>

#include "support/test_world.h"

namespace engine {
namespace {

// Loads small scenes built by callbacks and checks which objects exist after each frame. The
// fixture registers the scenes and records the name of each one loaded. A test requests a load,
// which takes effect only at the next Step, and then compares the root objects, the active scene
// and the recorded names. Marker counts its Awake calls, so a reload can be told from an object
// that was kept. The last tests cover prefabs and resource lookup, which need no scene load.
class Marker final : public Behaviour {
public:
  int awakes = 0;
  void Awake() override { ++awakes; }
};

// Lives outside any scene, so a reload must not reset it.
Static<int> g_playCount{0};

class SceneTest : public testing::TestWorld {
protected:
  // Index 1 is deliberately absent, which gives the unknown-scene test an index to miss. "Level 0"
  // is registered by name alone, without a build index.
  SceneTest() {
    SceneManager::AddToBuildList(0, "Game", [](Scene&) {
      GameObject::Create("Hub").AddComponent<Marker>();
      GameObject::Create("Camera");
    });
    SceneManager::AddToBuildList(2, "Stand", [](Scene&) { GameObject::Create("Showcase"); });
    SceneManager::Register("Level 0", [](Scene&) { GameObject::Create("Track"); });
    SceneManager::sceneLoaded().Add(
        [this](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });
  }
  std::vector<std::string> RootNames() {
    std::vector<std::string> names;
    engine().ForEachObject([&](GameObject& go) {
      // Objects with a parent are skipped; returning true carries on to the next object.
      if (!go.transform().parent()) names.push_back(go.name);
      return true;
    });
    return names;
  }
  std::vector<std::string> loaded;
};

using Names = std::vector<std::string>;

TEST_F(SceneTest, LoadsHappenAtTheStartOfTheNextFrame) {
  SceneManager::LoadScene(0);
  EXPECT_TRUE(RootNames().empty());
  Step();
  EXPECT_EQ(RootNames(), (Names{"Hub", "Camera"}));
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
  EXPECT_EQ(loaded, (Names{"Game"}));
}

TEST_F(SceneTest, SingleLoadDestroysEverythingButKeptObjectsAndAdditiveLoadAdds) {
  SceneManager::LoadScene(0);
  Step();
  SceneManager::LoadSceneAdditive("Level 0");
  Step();
  EXPECT_EQ(RootNames(), (Names{"Hub", "Camera", "Track"}));
  // An additive load adds its objects but leaves the active scene as it was.
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");

  GameObject& keeper = GameObject::Create("Keeper");
  DontDestroyOnLoad(keeper);
  // A Ref tests false once its object is destroyed, so it can be checked after the load, where a
  // plain reference would dangle.
  Ref<GameObject> hub = SceneManager::GetActiveScene().GetRootGameObjects()[0];
  SceneManager::LoadScene(2);
  Step();
  EXPECT_FALSE(hub);
  // The kept object is listed after those of the new scene, although it was created earlier.
  EXPECT_EQ(RootNames(), (Names{"Showcase", "Keeper"}));
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
}

TEST_F(SceneTest, ReloadBuildsFreshObjectsWhileStaticsSurvive) {
  SceneManager::LoadScene(0);
  Step();
  Marker* first = FindObjectOfType<Marker>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->awakes, 1);
  g_playCount = g_playCount + 1;
  SceneManager::LoadScene(0);
  Step();
  Marker* second = FindObjectOfType<Marker>();
  ASSERT_NE(second, nullptr);
  // Still 1, not 2: the reload made a new Marker that woke once instead of waking the old one
  // again.
  EXPECT_EQ(second->awakes, 1);
  EXPECT_EQ(g_playCount.get(), 1);
}

TEST_F(SceneTest, UnknownScenesAreLoggedAndIgnored) {
  SceneManager::LoadScene(0);
  Step();
  SceneManager::LoadScene(1);
  SceneManager::LoadSceneAdditive("Level 99");
  Step();
  // Both failed requests leave the current scene whole; the single load must not destroy it first.
  EXPECT_EQ(RootNames(), (Names{"Hub", "Camera"}));
  EXPECT_TRUE(log().ContainsSubstring("build index 1"));
  EXPECT_TRUE(log().ContainsSubstring("'Level 99'"));
}

TEST_F(SceneTest, PrefabInstancesCarryTheTemplateNameAndWakeAfterTheFactory) {
  struct Counter final : Behaviour {
    int hp = 0;
    // Starts at -1 to tell "never woke" from "woke with hp 0". A value of 3 shows that the factory
    // had set hp before Awake ran.
    int hpInAwake = -1;
    void Awake() override { hpInAwake = hp; }
  };
  Prefab coin("Coin", [](GameObject& root) {
    root.AddComponent<Counter>().hp = 3;
    GameObject::Create("Shine", &root.transform());
  });
  GameObject& parent = GameObject::Create("Pool");
  GameObject& a = Instantiate(coin, &parent.transform());
  GameObject& b = Instantiate(coin, &parent.transform());
  EXPECT_EQ(a.name, "Coin");
  EXPECT_NE(&a, &b);
  EXPECT_EQ(a.GetComponent<Counter>()->hpInAwake, 3);
  EXPECT_NE(a.transform().Find("Shine"), nullptr);

  GameObject& t = coin.Template();
  EXPECT_EQ(t.GetComponent<Counter>()->hp, 3);
  EXPECT_EQ(t.GetComponent<Counter>()->hpInAwake, -1);  // a template never wakes
  // Only a and b are found; the template created above isn't counted.
  EXPECT_EQ(FindObjectsOfType<Counter>(true).size(), 2u);
}

TEST_F(SceneTest, ResourcesLoadByPathAndType) {
  auto prefab = std::make_shared<Prefab>("Environment0", [](GameObject&) {});
  Resources::Add<Prefab>("Prefabs/Environments/Environment0", prefab);
  EXPECT_EQ(Resources::Load<Prefab>("Prefabs/Environments/Environment0"), prefab.get());
  EXPECT_EQ(Resources::Load<Prefab>("Prefabs/Environments/Environment9"), nullptr);
  // The type is part of the lookup: the path exists, but as a Prefab, so asking for an int gives
  // null.
  EXPECT_EQ(Resources::Load<int>("Prefabs/Environments/Environment0"), nullptr);
}

}  // namespace
}  // namespace engine
