#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "state/ConfigFetcher.h"
#include "state/ConfigUrlCheck.h"
#include "state/RemoteConfigCache.h"
#include "state/RemoteConfigLoader.h"
#include "state/RemoteTestFiles.h"
#include "state/RemoteVariables.h"

namespace rg {
namespace {

using namespace std::chrono_literals;

// Tests fill this with designated initialisers, which must follow the declaration order, so the
// fields cannot be reordered freely.
struct Answer {
  int status = 200;
  std::string body;
  std::string location;  // sent as Location when set
  bool chunked = false;  // no Content-Length, so only the running count can stop a large body
};

// An HTTP server on 127.0.0.1 that gives every GET /config the same answer.
class LocalServer {
 public:
  // The handler captures this and runs on the server's threads, so answer_ is set before the
  // thread starts and is not changed afterwards. The port is bound here, not in the thread, so
  // Url() is right as soon as the constructor returns.
  explicit LocalServer(Answer answer) : answer_(std::move(answer)) {
    server_.Get("/config", [this](const httplib::Request&, httplib::Response& response) {
      response.status = answer_.status;
      if (!answer_.location.empty()) response.set_header("Location", answer_.location);
      if (answer_.chunked) {
        response.set_chunked_content_provider("application/json", [this](size_t, auto& sink) {
          sink.write(answer_.body.data(), answer_.body.size());
          sink.done();
          return true;
        });
      } else {
        response.set_content(answer_.body, "application/json");
      }
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~LocalServer() {
    // stop() only reaches a server that is already listening.
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    server_.stop();
    thread_.join();
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

 private:
  Answer answer_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// Short limits keep a failed transfer from stalling the tests; a test that needs another limit
// overrides it on the result.
ConfigFetchOptions Options(std::string url, const std::filesystem::path& dataDirectory) {
  ConfigFetchOptions options;
  options.url = std::move(url);
  options.dataDirectory = dataDirectory;
  options.connectTimeout = 2s;
  options.totalTimeout = 5s;
  return options;
}

TEST(RemoteConfigFetchTest, UrlPolicy) {
  struct UrlCase {
    const char* url;
    bool allowed;
  };
  // Plain http passes for the loopback hosts alone, in either letter case. 127.0.0.1.example.com
  // is an ordinary host name, so a check that just matched the leading 127. would wrongly accept
  // it.
  const UrlCase cases[] = {
      {"https://config.example.com/tuning.json", true},
      {"http://127.0.0.1:8080/config", true},
      {"http://127.8.9.10/config", true},
      {"http://localhost:1/config", true},
      {"http://LOCALHOST/config", true},
      {"http://[::1]:8080/config", true},
      {"http://example.invalid/", false},
      {"http://127.0.0.1.example.com/", false},
      {"http://10.0.0.1/", false},
      {"ftp://127.0.0.1/config", false},
      {"file:///etc/hosts", false},
      {"not a url", false},
      {"", false},
  };
  for (const UrlCase& c : cases) {
    ConfigUrlCheck check = CheckConfigUrl(c.url);
    EXPECT_EQ(check.allowed, c.allowed) << c.url << ": " << check.reason;
    EXPECT_EQ(check.reason.empty(), c.allowed) << c.url;
  }
}

TEST(RemoteConfigFetchTest, RefusedUrlStartsNothing) {
  test::ScratchDirectory dataDirectory;
  LogCapture log;
  ConfigFetcher fetcher(Options("http://example.invalid/", dataDirectory.path()));
  EXPECT_FALSE(fetcher.started());
  // finished() must be true although nothing started, or a caller polling for the end would wait
  // forever.
  EXPECT_TRUE(fetcher.finished());
  EXPECT_FALSE(fetcher.succeeded());
  EXPECT_NE(fetcher.failure().find("plain http"), std::string::npos);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("example.invalid"));
}

TEST(RemoteConfigFetchTest, NoLogLineShowsTheCredentialsOfAUrl) {
  LocalServer failing({.status = 500});
  const std::string local = failing.Url().substr(std::string("http://").size());
  const std::string urls[] = {
      "http://user:S3CRETPASS@example.invalid/cfg?token=TOK123SECRET",
      "ftp://user:S3CRETPASS@127.0.0.1/cfg?token=TOK123SECRET",
      "http://user:S3CRETPASS@" + local + "?token=TOK123SECRET#TOK123SECRET",
  };
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    test::ScratchDirectory dataDirectory;
    LogCapture log;
    {
      ConfigFetcher fetcher(Options(url, dataDirectory.path()));
      fetcher.Wait();
      EXPECT_FALSE(fetcher.succeeded());
      EXPECT_EQ(fetcher.failure().find("S3CRET"), std::string::npos);
    }
    ASSERT_FALSE(log.messages().empty());
    for (const auto& [level, text] : log.messages()) {
      EXPECT_EQ(text.find("S3CRETPASS"), std::string::npos) << text;
      EXPECT_EQ(text.find("TOK123SECRET"), std::string::npos) << text;
    }
  }
}

TEST(RemoteConfigFetchTest, WithoutUrlNothingHappens) {
  test::ScratchDirectory dataDirectory;
  LogCapture log;
  // An empty URL fails CheckConfigUrl too, but here it means that there is nothing to fetch, so
  // unlike a refused URL it logs nothing.
  ConfigFetcher fetcher(Options("", dataDirectory.path()));
  EXPECT_FALSE(fetcher.started());
  EXPECT_TRUE(fetcher.finished());
  EXPECT_TRUE(log.messages().empty());
}

TEST(RemoteConfigFetchTest, AnswerReplacesTheCacheForTheNextStartOnly) {
  // RemoteVariables is shared by the whole process, so the test resets it on entry and again at
  // the end.
  RemoteVariables::Reset();
  RemoteVariables::Install(*RemoteConfig::Parse(R"({"Level Earning": 120})"));
  ASSERT_EQ(RemoteVariables::values().levelEarning, 120);

  test::ScratchDirectory dataDirectory;
  test::WriteText(RemoteConfigCachePath(dataDirectory.path()), R"({"Level Earning": 120})");
  LocalServer server({.body = R"({"Level Earning": 150, "Use Rate Us": "true"})"});
  ConfigFetcher fetcher(Options(server.Url(), dataDirectory.path()));
  EXPECT_TRUE(fetcher.started());
  fetcher.Wait();

  EXPECT_TRUE(fetcher.succeeded()) << fetcher.failure();
  // Loads as the next start would: the cache now gives 150, while the installed value is still
  // 120. The text "true" reads as a bool.
  RemoteConfig next = LoadRemoteConfig(std::nullopt, dataDirectory.path());
  EXPECT_EQ(next.GetInt("Level Earning", 0), 150);
  EXPECT_TRUE(next.GetBool("Use Rate Us", false));
  EXPECT_EQ(dataDirectory.Names(), std::vector<std::string>{"remote-config.json"});
  EXPECT_EQ(RemoteVariables::values().levelEarning, 120);
  RemoteVariables::Reset();
}

TEST(RemoteConfigFetchTest, UnusableAnswerLeavesTheOldCache) {
  struct BadAnswer {
    const char* name;
    Answer answer;
    const char* failure;
  };
  // The 500 answer carries valid JSON, so its status alone condemns it. The large bodies are valid
  // too, as JSON allows leading spaces, but they have 200 + 2 = 202 bytes against a limit of 100.
  // The redirect is reported as status 302 instead of being followed.
  const BadAnswer cases[] = {
      {"not JSON", {.body = "<html>hello</html>"}, "not valid JSON"},
      {"not an object", {.body = "[1, 2, 3]"}, "not a JSON object"},
      {"error status", {.status = 500, .body = "{}"}, "HTTP status 500"},
      {"redirect", {.status = 302, .location = "http://example.invalid/"}, "HTTP status 302"},
      {"too large", {.body = std::string(200, ' ') + "{}"}, "larger than"},
      {"too large, chunked",
       {.body = std::string(200, ' ') + "{}", .chunked = true},
       "larger than"},
  };
  const std::string oldCache = R"({"Level Earning": 120})";
  for (const BadAnswer& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchDirectory dataDirectory;
    const auto cache = RemoteConfigCachePath(dataDirectory.path());
    test::WriteText(cache, oldCache);
    LocalServer server(c.answer);
    ConfigFetchOptions options = Options(server.Url(), dataDirectory.path());
    options.maxBodyBytes = 100;
    ConfigFetcher fetcher(options);
    fetcher.Wait();

    EXPECT_FALSE(fetcher.succeeded());
    EXPECT_NE(fetcher.failure().find(c.failure), std::string::npos) << fetcher.failure();
    EXPECT_EQ(test::ReadText(cache), oldCache);
    EXPECT_EQ(dataDirectory.Names(), std::vector<std::string>{"remote-config.json"});
  }
}

// Accepts connections (the kernel completes them) and never says a word.
class SilentListener {
 public:
  SilentListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the system for a free one; getsockname
    // reads back the choice, in network byte order.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), length), 0);
    EXPECT_EQ(::listen(fd_, 4), 0);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentListener() { ::close(fd_); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST(RemoteConfigFetchTest, SilentServerEndsInATimeout) {
  test::ScratchDirectory dataDirectory;
  SilentListener listener;
  ConfigFetchOptions options = Options(listener.Url(), dataDirectory.path());
  // The connection itself succeeds, so the connect timeout does not help; the limit on the whole
  // transfer has to end it.
  options.totalTimeout = 300ms;
  ConfigFetcher fetcher(options);
  EXPECT_TRUE(fetcher.started());
  // The main thread polls, as the splash does; the bound only keeps a broken timeout from hanging.
  const auto giveUp = std::chrono::steady_clock::now() + 10s;
  while (!fetcher.finished() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(10ms);

  // ASSERT, so that the outcome is not examined while the transfer is still running.
  ASSERT_TRUE(fetcher.finished());
  EXPECT_FALSE(fetcher.succeeded());
  EXPECT_NE(fetcher.failure().find("timed out"), std::string::npos) << fetcher.failure();
  EXPECT_TRUE(dataDirectory.Names().empty());
}

TEST(RemoteConfigFetchTest, QuittingCancelsATransferStillRunning) {
  test::ScratchDirectory dataDirectory;
  SilentListener listener;
  ConfigFetchOptions options = Options(listener.Url(), dataDirectory.path());
  options.totalTimeout = 60s;
  const auto start = std::chrono::steady_clock::now();
  {
    // Leaving this block destroys the fetcher in mid-transfer; the destructor has to cancel the
    // transfer and return.
    ConfigFetcher fetcher(options);
    EXPECT_TRUE(fetcher.started());
  }
  // Far below the transfer's own timeout: the destructor did not wait it out.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  EXPECT_TRUE(dataDirectory.Names().empty());
}

}  // namespace
}  // namespace rg
