#include "runtime/net/ClosedPort.h"

#include "runtime/core/Log.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace rt {

namespace {

int bindClosedPort() {
    auto unbound = [](int fd) {
        Log::line(std::string("[RUNTIME]: no closed loopback port (") + std::strerror(errno) + "), using 9");
        if (fd >= 0) ::close(fd);
        return 9;
    };
    // Without SO_REUSEADDR or SO_REUSEPORT nobody else can bind the port while this socket holds it.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return unbound(fd);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return unbound(fd);
    // Held until the process ends.
    return ntohs(address.sin_port);
}

} // namespace

int closedLoopbackPort() {
    static const int port = bindClosedPort();
    return port;
}

} // namespace rt
