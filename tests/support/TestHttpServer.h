#pragma once
// A real HTTP server on 127.0.0.1 for tests, on a port the OS picks, answering on its own threads.
// Tests register what each path serves and how it misbehaves; unregistered paths get 404.
// Every connection carries one request and closes, so stop() is quick and a stopped server
// really refuses connections.
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
}

namespace test {

enum class ServeMode {
    Ok,         // 200 with the body
    FailThenOk, // 500 for the first failCount requests, then as Ok
    NotFound,   // 404 with an HTML page (well-formed, so only the status tells)
    NotXml,     // 200, content type application/xml, a body that is not XML
    Truncated,  // Content-Length larger than the body; the body, then the connection closes
    Oversized,  // 200 with oversizeBytes bytes of 'x'
    SlowDrip,   // 200 with the body, one byte every dripIntervalMs
    Hang,       // never answers until the server stops
    Redirect,   // 302 to location
};

struct Fixture {
    std::string body{};
    std::string contentType = "text/plain";
    ServeMode mode = ServeMode::Ok;
    int failCount = 0;
    std::size_t oversizeBytes = 0;
    bool chunked = false; // Oversized: send without Content-Length
    int dripIntervalMs = 50;
    std::string location{}; // Redirect: where to
};

struct ServerOptions {
    // https with a freshly made self-signed certificate, which no client should trust.
    bool tls = false;
    // Another loopback address (127.0.0.2) stands in for a host off the machine.
    std::string host = "127.0.0.1";
};

class TestHttpServer {
  public:
    using Query = std::multimap<std::string, std::string>;

    explicit TestHttpServer(ServerOptions options = {}); // started
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    void serve(const std::string& path, Fixture fixture);

    int port() const { return port_; }
    // "http://<host>:<port>" (https with tls) followed by path.
    std::string url(std::string_view path) const;

    int requestCount(const std::string& path) const;
    // The decoded query parameters and the method of the latest request for path.
    Query lastQuery(const std::string& path) const;
    std::string lastMethod(const std::string& path) const;

    // Releases hanging and dripping replies, closes the port and waits for the server's threads.
    void stop();
    // Listens again on the same port; false when the port cannot be bound.
    bool start();
    bool isRunning() const { return thread_.joinable(); }

  private:
    struct Seen {
        int count = 0;
        int failuresServed = 0;
        Query lastQuery;
        std::string lastMethod;
    };
    bool listen(int port);
    // Waits up to ms, or less when the server stops; true when it is stopping.
    bool pause(int ms);

    ServerOptions options_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
    std::map<std::string, Fixture> fixtures_;
    std::map<std::string, Seen> seen_;
};

} // namespace test
