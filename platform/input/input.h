// Input of the current engine: the primary pointer (mouse button 0, or the first touch), keys,
// and the cursor. A backend fills one InputFrame per frame (frame step 3); the scripted backend
// drives it from tests and the autopilot, the window's from the real mouse and keyboard.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace engine {

enum class KeyCode {
  None,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Count
};

// What a backend reports for one frame: where the pointer is, whether it is held, and the keys
// that went down since the previous sample (in order).
struct InputFrame {
  bool pointerPresent = false;    // a mouse exists or a finger touches
  Vector2 pointerPosition{0, 0};  // screen pixels, origin bottom-left
  bool pointerHeld = false;
  std::vector<KeyCode> keysDown;
  std::vector<KeyCode> keysHeld;
};

class InputBackend {
public:
  virtual ~InputBackend() = default;
  virtual InputFrame Sample() = 0;
};

// The system that samples the backend once per frame and answers the queries below.
class InputSystem final : public System {
public:
  static constexpr SystemRank kRank = SystemRank::Input;
  InputSystem();
  void SetBackend(std::unique_ptr<InputBackend> backend);
  InputBackend* backend() const { return backend_.get(); }
  void SampleInput() override;

  const InputFrame& frame() const { return current_; }  // this frame's sample
  bool pointerPressedThisFrame() const { return pressed_; }
  bool pointerReleasedThisFrame() const { return released_; }
  bool cursorVisible = true;
  std::string cursorPicture;  // empty: the system arrow

private:
  std::unique_ptr<InputBackend> backend_;
  InputFrame current_;
  bool wasHeld_ = false;
  bool pressed_ = false;
  bool released_ = false;
};

// The static face the game calls.
class Input {
public:
  static Vector3 mousePosition();  // z is 0
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static int touchCount();  // 1 while the primary pointer is held on a touch screen or mouse
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool anyKeyDown();
  static void SetCursorVisible(bool visible);
  static bool cursorVisible();
  static void SetCursor(const std::string& picture);
};

// Collects pointer and key changes between two samples: a press and a release that both come
// before the next frame still reach it as a press, then a release one frame later. The scripted
// backend and the window's input both collect through it.
class InputCollector {
public:
  void MovePointer(Vector2 position) { state_.pointerPosition = position; }
  void Press();
  void Release();
  void PressKey(KeyCode key);  // down this frame, held until ReleaseKey
  void ReleaseKey(KeyCode key);
  void ReleaseAll();  // focus lost: the releases would never arrive
  InputFrame Sample();
  const InputFrame& state() const { return state_; }

private:
  InputFrame state_{true};
  std::vector<KeyCode> pendingDown_;
  bool pendingPress_ = false;
  bool pendingRelease_ = false;
};

// Steps queued by tests and the autopilot; each Sample applies what was set since the last one.
class ScriptedInput final : public InputBackend {
public:
  void MovePointer(Vector2 position) { events_.MovePointer(position); }
  void Press(Vector2 position) {  // moves there and holds
    events_.MovePointer(position);
    events_.Press();
  }
  void Release() { events_.Release(); }
  void Release(Vector2 position) {
    events_.MovePointer(position);
    events_.Release();
  }
  void PressKey(KeyCode key) { events_.PressKey(key); }
  void ReleaseKey(KeyCode key) { events_.ReleaseKey(key); }
  InputFrame Sample() override { return events_.Sample(); }

  const InputFrame& state() const { return events_.state(); }

private:
  InputCollector events_;
};

// The scripted backend of the current engine, installed on first use.
ScriptedInput& Scripted();

}  // namespace engine
