/*
 * Runs an httplib server on a background thread and answers each GET from the fixture registered
 * for its path, including deliberately broken, slow or endless replies. The handler runs on the
 * server's threads, records the request and copies the fixture under mutex_, then builds the reply
 * from that copy. The same mutex guards the stopping flag, and a condition variable wakes replies
 * that are waiting on it. Stopping raises the flag, wakes the waiters, stops the server and joins
 * the thread, in that order; fixtures, counts and the port survive for a later start.
 */
#include "support/TestHttpServer.h"

#include <algorithm>
#include <chrono>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <stdexcept>

namespace test {
namespace {

// Oversized replies go out in pieces of this size, so a huge body never has to exist in memory.
constexpr std::size_t chunkBytes = 16 * 1024;

// Null means that a step failed; the smart pointers free the key and certificate on each return.
std::unique_ptr<httplib::Server> makeSelfSignedServer() {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    if (!key || !cert) return nullptr;
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
    // The certificate is valid for 3600 seconds from now. A restarted server gets a new one,
    // because listen() calls this again.
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer equal to subject is what makes it self-signed. Signing comes last because the
    // signature covers the fields set above.
    X509_set_issuer_name(cert.get(), name);
    if (!X509_sign(cert.get(), key.get(), EVP_sha256())) return nullptr;
    // The server's context takes its own references.
    auto server = std::make_unique<httplib::SSLServer>(cert.get(), key.get());
    if (!server->is_valid()) return nullptr;
    return server;
}

} // namespace

TestHttpServer::TestHttpServer(ServerOptions options) : options_(options) {
    // Port 0 asks for a free port. When listen() fails no thread has been started, so throwing
    // here leaves nothing to join.
    if (!listen(0)) throw std::runtime_error("test server: cannot bind " + options_.host);
}

TestHttpServer::~TestHttpServer() { stop(); }

void TestHttpServer::serve(const std::string& path, Fixture fixture) {
    std::lock_guard lock(mutex_);
    fixtures_[path] = std::move(fixture);
    // Registering a path again restarts its run of failures but keeps its request count.
    seen_[path].failuresServed = 0;
}

std::string TestHttpServer::url(std::string_view path) const {
    return (options_.tls ? "https://" : "http://") + options_.host + ":" + std::to_string(port_) +
           std::string(path);
}

int TestHttpServer::requestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    // Uses find rather than indexing, so asking about a path adds no entry. Requests that ended in
    // 404 are counted too.
    auto it = seen_.find(path);
    return it == seen_.end() ? 0 : it->second.count;
}

TestHttpServer::Query TestHttpServer::lastQuery(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = seen_.find(path);
    return it == seen_.end() ? Query{} : it->second.lastQuery;
}

std::string TestHttpServer::lastMethod(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = seen_.find(path);
    return it == seen_.end() ? std::string{} : it->second.lastMethod;
}

bool TestHttpServer::pause(int ms) {
    std::unique_lock lock(mutex_);
    // The wait gives up the mutex, and the predicate makes it return at once if stopping_ is
    // already set.
    return stopSignal_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

void TestHttpServer::stop() {
    // Makes a second stop() harmless, such as the destructor's after an explicit one.
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a waiter between testing the flag and going to sleep cannot
        // miss the notification.
        stopping_ = true;
    }
    stopSignal_.notify_all();
    server_->stop();
    thread_.join();
    // Destroyed only after the join, since the thread works through a raw pointer to the server.
    server_.reset();
}

bool TestHttpServer::start() {
    if (thread_.joinable()) return true;
    return listen(port_);
}

bool TestHttpServer::listen(int port) {
    {
        std::lock_guard lock(mutex_);
        // Without this reset, a Hang or SlowDrip reply after a restart would end at once.
        stopping_ = false;
    }
    server_ = options_.tls ? makeSelfSignedServer() : std::make_unique<httplib::Server>();
    if (!server_) return false;
    server_->set_keep_alive_max_count(1);

    server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        Fixture fixture;
        bool known = false;
        bool failNow = false;
        {
            // The lock covers only the bookkeeping and the copy. The reply is built outside it, so
            // a slow one does not block serve() or stop().
            std::lock_guard lock(mutex_);
            Seen& seen = seen_[req.path];
            ++seen.count;
            seen.lastQuery = Query(req.params.begin(), req.params.end());
            seen.lastMethod = req.method;
            if (auto it = fixtures_.find(req.path); it != fixtures_.end()) {
                fixture = it->second;
                known = true;
                // With failCount 2, the first two requests see 0 and 1 here and fail; the third
                // sees 2 and gets the body.
                if (fixture.mode == ServeMode::FailThenOk && seen.failuresServed < fixture.failCount) {
                    ++seen.failuresServed;
                    failNow = true;
                }
            }
        }
        if (!known || fixture.mode == ServeMode::NotFound) {
            res.status = 404;
            res.set_content("<html><body><h1>404 Not Found</h1></body></html>", "text/html");
            return;
        }
        switch (fixture.mode) {
        case ServeMode::Ok:
        case ServeMode::NotFound:
            res.set_content(fixture.body, fixture.contentType);
            break;
        case ServeMode::FailThenOk:
            if (failNow) {
                res.status = 500;
                res.set_content("<html><body>server error</body></html>", "text/html");
            } else {
                res.set_content(fixture.body, fixture.contentType);
            }
            break;
        case ServeMode::NotXml:
            res.set_content("this is plain text, <not> a document", "application/xml");
            break;
        case ServeMode::Truncated: {
            std::string body = fixture.body;
            // The announced length exceeds the body even when that is empty: 10 bytes announce 36,
            // and 0 announce 16.
            res.set_content_provider(body.size() * 2 + 16, fixture.contentType,
                                     [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset >= body.size()) return false; // closes the connection
                                         sink.write(body.data() + offset, body.size() - offset);
                                         return true;
                                     });
            break;
        }
        case ServeMode::Oversized: {
            std::size_t total = fixture.oversizeBytes;
            // Shared ownership, because the provider runs after this handler has returned.
            auto filler = std::make_shared<std::string>(chunkBytes, 'x');
            if (fixture.chunked) {
                auto sent = std::make_shared<std::size_t>(0);
                res.set_chunked_content_provider(fixture.contentType,
                                                 [total, filler, sent](std::size_t, httplib::DataSink& sink) {
                                                     if (*sent >= total) {
                                                         sink.done();
                                                         return true;
                                                     }
                                                     // Trims the last piece: 40000 bytes go out as 16384,
                                                     // 16384 and 7232.
                                                     std::size_t n = std::min(chunkBytes, total - *sent);
                                                     *sent += n;
                                                     return sink.write(filler->data(), n);
                                                 });
            } else {
                res.set_content_provider(total, fixture.contentType,
                                         [filler](std::size_t, std::size_t length, httplib::DataSink& sink) {
                                             return sink.write(filler->data(), std::min(chunkBytes, length));
                                         });
            }
            break;
        }
        case ServeMode::SlowDrip: {
            std::string body = fixture.body;
            int interval = fixture.dripIntervalMs;
            res.set_content_provider(
                body.size(), fixture.contentType,
                [this, body, interval](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    // Waits before each byte, the first included; returning false abandons the
                    // reply when the server is stopping.
                    if (pause(interval)) return false;
                    return sink.write(body.data() + offset, 1);
                });
            break;
        }
        case ServeMode::Redirect:
            res.set_redirect(fixture.location);
            break;
        case ServeMode::Hang: {
            std::unique_lock lock(mutex_);
            stopSignal_.wait(lock, [this] { return stopping_; });
            res.status = 503;
            break;
        }
        }
    });

    if (port == 0) {
        // Only the constructor gets here with port 0. The port is remembered so that start() can
        // ask for the same one.
        port_ = server_->bind_to_any_port(options_.host);
        if (port_ <= 0) return false;
    } else if (!server_->bind_to_port(options_.host, port)) {
        server_.reset();
        return false;
    }
    thread_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
    // stop() only works on a server that has entered its loop.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

} // namespace test
