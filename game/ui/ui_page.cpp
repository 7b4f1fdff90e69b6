// The two page notifications, delivered to the listeners on the page's own object.
#include "game/ui/ui_page.h"

#include <memory>

#include "platform/core/game_object.h"

void UIPage::Start() {
  for (PageListener* listener : gameObject().GetComponents<PageListener>()) listener->OnUIEnable();
}

void UIPage::Hide(const PageListener::Finished& isFinished) {
  const std::vector<PageListener*> listeners = gameObject().GetComponents<PageListener>();
  if (listeners.empty()) {
    if (isFinished) isFinished(true);
    return;
  }
  // One report per listener counts; the page goes when the last one has said so.
  auto remaining = std::make_shared<std::size_t>(listeners.size());
  for (PageListener* listener : listeners) {
    auto reported = std::make_shared<bool>(false);
    listener->OnUIDisabling([remaining, reported, isFinished](bool) {
      if (*reported) return;
      *reported = true;
      if (--*remaining == 0 && isFinished) isFinished(true);
    });
  }
}
