// Page switching. The new page is placed only when the page being left has reported that it may
// go, which can be at once (inside HideCurrentPage) or frames later.
#include "game/ui/ui.h"

#include "game/util/actions.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {
// Swaps one page object for another in steps that may span frames. Show starts ShowingUI, which
// raises isLoading, fades the panel in if asked and gives HideCurrentPage a continuation; that
// continuation runs PlaceNewPage, which builds the new page, lowers isLoading and starts the
// fade-out. While the flag is up Show returns at once, so a page that holds back its report also
// holds back later switches. Pages are matched to templates by name.
void AddPageIfMissing(engine::GameObject& page) {
  if (!page.GetComponent<UIPage>()) page.AddComponent<UIPage>();
}
}  // namespace

void UI::Awake() {
  if (!Instance->get()) Instance = engine::Ref<UI>(this);
}

void UI::Start() {
  // The scene's first page did not go through PlaceNewPage, so it gets its UIPage here.
  if (engine::GameObject* page = currentActivePage.get()) AddPageIfMissing(*page);
}

void UI::Show(const engine::Prefab* pageTemplate, bool isToDestroy, bool isToShowLoadingPanel) {
  if (isLoading) return;
  if (!pageTemplate) {
    engine::Log("UI: no page template to show");
    return;
  }
  // The routine and its callback keep the template pointer across frames, so the template must
  // outlive the switch.
  StartCoroutine(ShowingUI(pageTemplate, isToDestroy, isToShowLoadingPanel));
}

bool UI::IsCurrentPage(const engine::Prefab* pageTemplate) const {
  const engine::GameObject* page = currentActivePage.get();
  return page && pageTemplate && page->name == pageTemplate->name();
}

engine::Routine UI::ShowingUI(const engine::Prefab* pageTemplate, bool isToDestroy,
                              bool isToShowLoadingPanel) {
  isLoading = true;
  if (isToShowLoadingPanel && iLoadingPanel) {
    iLoadingPanel->gameObject().SetActive(true);
    if (iLoadingPanel) co_await Actions::FadeTo(*iLoadingPanel, 1.0f, kPanelFadeTime);
  }
  engine::Ref<UI> self(this);
  HideCurrentPage(isToDestroy, [self, pageTemplate] {
    // The switcher may have gone with its scene while the old page was still closing.
    if (UI* ui = self.get()) ui->PlaceNewPage(*pageTemplate);
  });
  co_await engine::NextFrame{};
}

void UI::HideCurrentPage(bool isToDestroy, std::function<void()> continuation) {
  engine::GameObject* page = currentActivePage.get();
  if (!page) {
    continuation();
    return;
  }
  // Finds the left page's template by name; with no match previousActivePage keeps its earlier
  // value.
  for (const engine::Prefab* t : pages) {
    if (t && t->name() == page->name) {
      previousActivePage = t;
      break;
    }
  }
  UIPage* protocol = page->GetComponent<UIPage>();
  engine::Ref<engine::GameObject> leaving(page);
  // The page is destroyed before the continuation runs, and the reference is tested because the
  // page may be gone by the time it reports.
  auto leave = [leaving, isToDestroy, continuation = std::move(continuation)](bool) {
    if (isToDestroy && leaving) engine::Destroy(leaving.get());
    continuation();
  };
  if (protocol)
    protocol->Hide(leave);
  else
    leave(true);
}

void UI::PlaceNewPage(const engine::Prefab& pageTemplate) {
  engine::Transform* parent = UICanvas ? &UICanvas->transform() : nullptr;
  engine::GameObject& page = engine::Instantiate(pageTemplate, parent);
  const engine::GameObject& source = pageTemplate.Template();
  page.transform().SetLocalScale(source.transform().localScale());
  page.transform().SetLocalRotation(source.transform().localRotation());
  engine::RectTransform& rect = engine::RectTransform::Of(page);
  rect.SetOffsetMin({0.0f, 0.0f});
  rect.SetOffsetMax({0.0f, 0.0f});
  page.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  AddPageIfMissing(page);
  // HideCurrentPage and IsCurrentPage compare this name with the template's, so both depend on it
  // being set here.
  page.name = pageTemplate.name();
  currentActivePage = engine::Ref<engine::GameObject>(page);
  isLoading = false;
  StartCoroutine(HideLoadingPanel());
}

engine::Routine UI::HideLoadingPanel() {
  if (!iLoadingPanel) co_return;
  if (iLoadingPanel) co_await Actions::FadeTo(*iLoadingPanel, 0.0f, kPanelFadeTime);
  // The panel can disappear during the fade, so it is tested again.
  if (iLoadingPanel) iLoadingPanel->gameObject().SetActive(false);
}
