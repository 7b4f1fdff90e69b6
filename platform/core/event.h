// Typed multicast callbacks. Raising calls every handler in the order added, on a copy of the list,
// so a handler may add or remove handlers (its own included) while the event is being raised.
// Handlers bound to an engine object are skipped and dropped once that object is destroyed.
#pragma once

#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/object.h"

namespace engine {

template <class... Args>
class Event {
public:
  using Token = std::uint64_t;
  using Handler = std::function<void(Args...)>;

  Token Add(Handler handler) {
    Entry e;
    e.token = ++lastToken_;
    e.fn = std::make_shared<Handler>(std::move(handler));
    entries_.push_back(std::move(e));
    return entries_.back().token;
  }

  // "Add when enabled, remove when disabled": the pair (owner, method) identifies the handler.
  template <class T>
  Token Add(T* owner, void (T::*method)(Args...)) {
    // Handlers of destroyed owners also go here, not only when raised: an event that is rarely
    // or never raised would otherwise keep one per object that ever listened to it.
    DropDead();
    Token t = Add([owner, method](Args... args) { (owner->*method)(args...); });
    Entry& e = entries_.back();
    e.owner = owner;
    std::memcpy(e.method, &method, sizeof(method));
    if constexpr (std::is_base_of_v<Object, T>) {
      e.life = owner->liveness();
      e.tracksLife = true;
    }
    return t;
  }

  void Remove(Token token) {
    std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
  }

  template <class T>
  void Remove(T* owner, void (T::*method)(Args...)) {
    static_assert(sizeof(method) <= sizeof(Entry::method));
    unsigned char key[sizeof(Entry::method)] = {};
    std::memcpy(key, &method, sizeof(method));
    // Removes one registration, the latest, as multicast delegates do.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->owner == owner && std::memcmp(it->method, key, sizeof(key)) == 0) {
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }

  void Raise(Args... args) {
    if (entries_.empty()) return;
    const std::vector<Entry> snapshot = entries_;
    bool sawDead = false;
    for (const Entry& e : snapshot) {
      if (IsDead(e)) {
        sawDead = true;
        continue;
      }
      // One failing handler must not keep the others from hearing the event.
      try {
        (*e.fn)(args...);
      } catch (const std::exception& ex) {
        Log(std::string("Exception in an event handler: ") + ex.what());
      }
    }
    if (sawDead) DropDead();
  }
  void operator()(Args... args) { Raise(args...); }

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

private:
  struct Entry {
    Token token = 0;
    std::shared_ptr<Handler> fn;
    const void* owner = nullptr;
    alignas(void*) unsigned char method[2 * sizeof(void*)] = {};
    std::weak_ptr<detail::Liveness> life;
    bool tracksLife = false;
  };

  static bool IsDead(const Entry& e) {
    if (!e.tracksLife) return false;
    auto l = e.life.lock();
    return !l || !l->alive;
  }

  void DropDead() {
    std::erase_if(entries_, [](const Entry& e) { return IsDead(e); });
  }

  std::vector<Entry> entries_;
  Token lastToken_ = 0;
};

}  // namespace engine
