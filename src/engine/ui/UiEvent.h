#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace rg::ui {

// A list of callbacks wired in a scene ("on click", "on drag start").
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // A listener may add listeners while running; those run from the next call on.
  void Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& listener : snapshot) listener(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace rg::ui
