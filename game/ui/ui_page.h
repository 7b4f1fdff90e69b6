// The page protocol of the page switcher. UIPage sits on every page the switcher shows and tells
// the page's components when the page has come up and when it is about to go; a component takes
// part by implementing PageListener.
#pragma once

#include <functional>

#include "platform/core/component.h"

class PageListener {
public:
  using Finished = std::function<void(bool)>;
  virtual ~PageListener() = default;

  // The page's first frame.
  virtual void OnUIEnable() {}
  // The page is about to be left. Call isFinished(true) once the page may go (at once, or after
  // an animation of its own).
  virtual void OnUIDisabling(const Finished& isFinished) { isFinished(true); }
};

class UIPage final : public engine::Behaviour {
public:
  // Before its first frame: OnUIEnable to every listener on its object.
  void Start() override;

  // OnUIDisabling to every listener on its object; isFinished(true) runs once, when all of them
  // have reported (at once when none listens, so that a page without listeners can still be
  // left).
  void Hide(const PageListener::Finished& isFinished);
};
