// Reaction bubbles: each bubble draws its own picture, so one picture may show on several.
#include "game/runner/emoji_manager.h"

#include "game/runner/emoji_view.h"
#include "platform/core/core.h"

void EmojiManager::OnEnable() {
  emojiViews.clear();
  for (EmojiView* view : gameObject().GetComponentsInChildren<EmojiView>())
    emojiViews.emplace_back(view);
}

engine::Routine EmojiManager::Show(bool toWin) {
  // Copied: the routine may outlive changes to the lists during its 0.3 s waits.
  const std::vector<engine::Ref<EmojiView>> views = emojiViews;
  for (const engine::Ref<EmojiView>& view : views) {
    co_await engine::WaitForSeconds{kInterval};
    const auto& sprites = toWin ? positiveSprites : negetiveSprites;
    if (!view) continue;
    if (sprites.empty()) {
      engine::Log("EmojiManager: no pictures for a " + std::string(toWin ? "won" : "lost") +
                  " level; bubble left empty");
      continue;
    }
    view->Show(sprites[engine::Random::Range(0, static_cast<int>(sprites.size()))]);
  }
}
