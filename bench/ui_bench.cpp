// One Tick of a shop-like screen while a finger drags one of its lists: a canvas with two
// scrolling lists of 30 cards (picture, label, buy button each) in grids with fitters, and a HUD
// of 40 labelled images; the layout pass, the UI ray test and the drag all run every frame.
// Also the draw list a renderer would build for that screen.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_engine.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_list.h"

namespace {

using namespace engine;

RectTransform& Box(const std::string& name, Transform& parent, Rect r) {
  RectTransform& rt = RectTransform::Create(name, &parent);
  rt.SetAnchors({0, 0}, {0, 0});
  rt.SetPivot({0, 0});
  rt.SetSizeDelta(r.size());
  rt.SetAnchoredPosition(r.position());
  return rt;
}

void BuildShop(bool withLists = true) {
  Canvas& canvas = Canvas::Create("Canvas");
  Transform& root = canvas.transform();
  for (int list = 0; list < (withLists ? 2 : 0); ++list) {
    RectTransform& view =
        Box("List" + std::to_string(list), root, {0, 100.0f + list * 550, 720, 500});
    view.gameObject().AddComponent<Image>();
    view.gameObject().AddComponent<RectMask2D>();
    RectTransform& content = RectTransform::Create("Content", &view.transform());
    content.Stretch();
    content.SetPivot({0.5f, 1});
    content.gameObject().AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::MinSize;
    auto& grid = content.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {220, 300};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = false;
    for (int i = 0; i < 30; ++i) {
      RectTransform& card = RectTransform::Create("card" + std::to_string(i), &content.transform());
      card.gameObject().AddComponent<Image>();
      Box("Picture", card.transform(), {10, 60, 200, 200}).gameObject().AddComponent<Image>();
      Box("Name", card.transform(), {10, 260, 200, 30}).gameObject().AddComponent<Text>().text =
          "Item " + std::to_string(i);
      RectTransform& buy = Box("Buy", card.transform(), {10, 5, 200, 50});
      buy.gameObject().AddComponent<Image>();
      buy.gameObject().AddComponent<Button>();
      Box("Price", buy.transform(), {0, 0, 200, 50}).gameObject().AddComponent<Text>().text = "500";
    }
  }
  for (int i = 0; i < 40; ++i) {
    RectTransform& icon = Box("Hud" + std::to_string(i), root, {i * 18.0f, 1200, 16, 16});
    icon.gameObject().AddComponent<Image>();
    Box("Label", icon.transform(), {0, 0, 16, 16}).gameObject().AddComponent<Text>().text = "1";
  }
}

struct Shop {
  explicit Shop(bool withLists = true) {
    BuildShop(withLists);
    engine.Tick(1.0 / 60.0);
  }
  LogCapture quiet;
  Engine engine{BenchEngineConfig()};
};

void BM_UiTickWhileDragging(benchmark::State& state) {
  Shop shop;
  float y = 300;
  Scripted().Press({360, y});
  for (auto _ : state) {
    y = y > 500 ? 300 : y + 4;
    Scripted().MovePointer({360, y});
    shop.engine.Tick(1.0 / 60.0);
  }
}
BENCHMARK(BM_UiTickWhileDragging)->Unit(benchmark::kMicrosecond);

// A frame on which nothing on screen changes and the pointer rests: the HUD alone (0), or with the
// two lists, whose grids and fitters are laid out on every frame (1).
void BM_UiTickSteady(benchmark::State& state) {
  Shop shop(state.range(0) != 0);
  Scripted().MovePointer({360, 640});
  shop.engine.Tick(1.0 / 60.0);
  for (auto _ : state) shop.engine.Tick(1.0 / 60.0);
}
BENCHMARK(BM_UiTickSteady)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_UiDrawList(benchmark::State& state) {
  Shop shop;
  std::size_t items = 0;
  for (auto _ : state) {
    auto list = BuildUIDrawList();
    items = list.size();
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_UiDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
