/*
 * Runs one HTTP request through Emscripten's fetch API and passes the result to a callback. Start
 * links both sides: fetch_ leads to the request, userData back to the object. The side that ends
 * first cuts the link, so neither follows a dangling pointer.
 */
#include "state/web/BrowserFetch.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace rg {

std::unique_ptr<BrowserFetch> BrowserFetch::Start(const FetchRequest& request,
                                                  std::function<void(FetchAnswer)> done) {
  std::unique_ptr<BrowserFetch> result(new BrowserFetch());
  result->done_ = std::move(done);
  result->body_ = request.body;
  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  // The length limit leaves the last byte at the zero set by the init call, so the method stays
  // terminated.
  std::strncpy(attributes.requestMethod, request.method.c_str(),
               sizeof(attributes.requestMethod) - 1);
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.timeoutMSecs = static_cast<unsigned long>(request.timeout.count());
  static const char* jsonHeaders[] = {"Content-Type", "application/json", nullptr};
  if (!result->body_.empty()) {
    attributes.requestHeaders = jsonHeaders;
    attributes.requestData = result->body_.data();
    attributes.requestDataSize = result->body_.size();
  }
  attributes.userData = result.get();
  attributes.onsuccess = Answered;
  // Both outcomes share one handler that goes by status: a 404 arrives through onerror, yet is
  // delivered as an answer with its status and no error text.
  attributes.onerror = Answered;
  result->fetch_ = emscripten_fetch(&attributes, request.url.c_str());
  return result;
}

// The browser still answers a dropped request later; the answer then finds no owner and is
// only released.
BrowserFetch::~BrowserFetch() {
  if (fetch_) fetch_->userData = nullptr;
}

void BrowserFetch::Answered(emscripten_fetch_t* fetch) {
  auto* self = static_cast<BrowserFetch*>(fetch->userData);
  FetchAnswer answer;
  if (self) {
    answer.status = fetch->status;
    if (fetch->data && fetch->numBytes > 0)
      answer.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    if (answer.status == 0)
      answer.error = fetch->statusText[0] ? fetch->statusText : "no answer from the server";
    // Cleared before the close frees the fetch, since the destructor would otherwise write to it.
    self->fetch_ = nullptr;
  }
  emscripten_fetch_close(fetch);
  if (!self) return;
  // `done` may drop this request's owner, and this object with it.
  auto done = std::move(self->done_);
  done(std::move(answer));
}

}  // namespace rg
