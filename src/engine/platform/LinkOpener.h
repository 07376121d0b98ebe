#pragma once

#include <memory>
#include <string>
#include <vector>

namespace rg {

// Opens outbound links (the store page, the studio's profile) in the system
// browser. Only http and https addresses are opened; anything else is refused
// with an error in the log. Every request is recorded, opened or not.
class LinkOpener {
 public:
  // Opens through SDL_OpenURL.
  static std::unique_ptr<LinkOpener> System();
  // Records only; tests and headless runs must never start a browser.
  static std::unique_ptr<LinkOpener> Recording();
  virtual ~LinkOpener() = default;

  // Whether the link was handed to the system.
  bool Open(const std::string& url);
  const std::vector<std::string>& requests() const { return requests_; }

  static bool IsOpenable(const std::string& url);

 protected:
  virtual bool OpenOnSystem(const std::string&) { return true; }

 private:
  std::vector<std::string> requests_;
};

}  // namespace rg
