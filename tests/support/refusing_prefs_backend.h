// A preference backend around a real one that refuses writes on demand, as a full disk, an I/O
// error or a locked file would: tests decide how many of the next writes fail.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/prefs_store.h"

namespace engine::testing {

class RefusingPrefsBackend final : public PrefsBackend {
public:
  // Shared with the test, which keeps it after handing the backend to a store.
  struct Control {
    int refuseNext = 0;  // how many of the coming Apply calls fail
    int refused = 0;     // how many have failed so far
  };

  RefusingPrefsBackend(std::unique_ptr<PrefsBackend> inner, std::shared_ptr<Control> control)
      : inner_(std::move(inner)), control_(std::move(control)) {}

  PrefsMap LoadAll() override { return inner_->LoadAll(); }
  bool Apply(std::span<const PrefsChange> changes) override {
    if (control_->refuseNext == 0) return inner_->Apply(changes);
    --control_->refuseNext;
    ++control_->refused;
    Log("Prefs: could not save " + std::to_string(changes.size()) + " change(s) (refused)");
    return false;
  }

private:
  std::unique_ptr<PrefsBackend> inner_;
  std::shared_ptr<Control> control_;
};

}  // namespace engine::testing
