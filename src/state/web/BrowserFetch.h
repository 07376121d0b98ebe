#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

struct emscripten_fetch_t;

namespace rg {

// What a browser request came back with. Status 0: no answer (network, timeout, refused by
// the browser's rules), `error` says which.
struct FetchAnswer {
  unsigned short status = 0;
  std::string body;
  std::string error;
};

struct FetchRequest {
  std::string method = "GET";
  std::string url;
  std::string body;  // sent as application/json when not empty
  std::chrono::milliseconds timeout{5000};
};

// One HTTP request through the browser's fetch. The browser has no threads to give: the request
// runs alongside the frames and `done` is called from the main loop between two of them.
// Dropping the object before the answer came means `done` is never called.
class BrowserFetch {
 public:
  static std::unique_ptr<BrowserFetch> Start(const FetchRequest& request,
                                             std::function<void(FetchAnswer)> done);
  ~BrowserFetch();
  BrowserFetch(const BrowserFetch&) = delete;
  BrowserFetch& operator=(const BrowserFetch&) = delete;

 private:
  BrowserFetch() = default;
  static void Answered(emscripten_fetch_t* fetch);

  std::function<void(FetchAnswer)> done_;
  std::string body_;  // the request's, alive until the browser has sent it
  emscripten_fetch_t* fetch_ = nullptr;
};

}  // namespace rg
