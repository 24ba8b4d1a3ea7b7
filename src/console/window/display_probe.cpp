// The display checks: a connection made and one request sent, as Xlib and libwayland would, and a
// wait with a deadline for the first byte of the reply. Nothing is read; the connection stays open
// until SDL has its own.
#include "console/window/display_probe.hpp"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace oq::console::window {
namespace {

// Turns the values of DISPLAY and WAYLAND_DISPLAY into candidate sockets and finds out which
// drivers have a display that answers. choose_displays() runs one probe for each variable that is
// set; the probe parses the value, then probe() connects, sends a fixed request and polls. One
// deadline covers the connects and the reply, so a later candidate gets only the time the earlier
// ones left. A connection that answers moves out as a HeldConnection into the caller's
// DisplayChoice.
constexpr int kXTcpPort = 6000;  // display N listens on port 6000 + N
constexpr const char* kXSocketFolder = "/tmp/.X11-unix/X";

using Clock = std::chrono::steady_clock;

// Rounds up, so 0.3 ms left still waits 1 ms instead of not at all, and stops at 0, since a
// negative timeout makes poll() wait without limit.
int ms_until(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

// Finishes a non-blocking connect by the deadline: 1 connected, 0 still waiting, -1 refused.
int finish_connect(int fd, int connected, Clock::time_point deadline) {
    if (connected == 0) return 1;
    // errno must still be what connect() left: nothing may run between that call and this test.
    if (errno != EINPROGRESS) return -1;
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, ms_until(deadline)) <= 0) return 0;
    int error = 0;
    socklen_t length = sizeof error;
    // Writable means only that the attempt is over: a refusal wakes poll() too, and SO_ERROR tells
    // the two apart.
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) return -1;
    return 1;
}

// The connected socket, or -1 (nothing listens), or -2 (the connection was not taken in time).
int connect_to(const DisplaySocket& where, Clock::time_point deadline) {
    if (where.kind != DisplaySocket::Kind::tcp) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const bool abstract = where.kind == DisplaySocket::Kind::unix_abstract;
        const std::size_t offset = abstract ? 1 : 0;  // an abstract name starts with a NUL
        // With Linux's 108-byte sun_path, a path may have 107 characters, its closing NUL coming
        // from the zeroed address, and an abstract name 106.
        if (where.where.size() + offset >= sizeof address.sun_path) return -1;
        std::memcpy(address.sun_path + offset, where.where.data(), where.where.size());
        // Every byte counts in an abstract name, so the length must be exact: trailing zeros would
        // name another socket. "/tmp/.X11-unix/X0" has 17 characters and takes 18 bytes of
        // sun_path either way, the extra one being the leading or the closing NUL.
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                                   where.where.size() + (abstract ? 0 : 1));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) return -1;
        const int done = finish_connect(
            fd, ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length), deadline);
        if (done == 1) return fd;
        ::close(fd);
        return done == 0 ? -2 : -1;
    }
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(where.port);
    if (::getaddrinfo(where.where.c_str(), port.c_str(), &hints, &found) != 0) return -1;
    int result = -1;
    // A refused address leads on to the next, as when a name has both an IPv6 and an IPv4 address;
    // a timeout ends the loop, the deadline being spent.
    for (const addrinfo* a = found; a != nullptr && result == -1; a = a->ai_next) {
        const int fd =
            ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) continue;
        const int done = finish_connect(fd, ::connect(fd, a->ai_addr, a->ai_addrlen), deadline);
        if (done == 1) {
            result = fd;
        } else {
            ::close(fd);
            if (done == 0) result = -2;
        }
    }
    ::freeaddrinfo(found);
    return result;
}

// Sends `request` on the first of `sockets` that takes a connection and waits for a reply.
Probed probe(const std::vector<DisplaySocket>& sockets, std::span<const std::uint8_t> request,
             std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    for (const DisplaySocket& where : sockets) {
        const int fd = connect_to(where, deadline);
        // The deadline is used up, so the remaining sockets are not tried; a refusal costs little
        // and moves on.
        if (fd == -2) return {DisplayAnswer::silent, {}};
        if (fd < 0) continue;
        // From here the socket is closed on each return but the one that moves the connection out.
        HeldConnection connection(fd);
        // MSG_NOSIGNAL makes a send to a closed connection fail instead of raising SIGPIPE, which
        // by default ends the process.
        if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(request.size())) {
            return {DisplayAnswer::answers, {}};  // it hung up at once: a refusal SDL will word
        }
        pollfd p{fd, POLLIN, 0};
        // A hang-up wakes poll() as well, so a server that closes without a word counts as
        // answering, like the failed send above.
        if (::poll(&p, 1, ms_until(deadline)) <= 0) return {DisplayAnswer::silent, {}};
        return {DisplayAnswer::answers, std::move(connection)};
    }
    return {DisplayAnswer::not_running, {}};
}

}  // namespace

// Closes its own descriptor before taking the other's, and leaves the source at -1 so that only
// one holder closes it. Without the self test, moving onto itself would close the connection it is
// meant to keep.
HeldConnection& HeldConnection::operator=(HeldConnection&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

HeldConnection::~HeldConnection() {
    if (fd_ >= 0) ::close(fd_);
}

// Splits [protocol/]host:number[.screen] and lists the sockets in the order probe() tries them.
// "tcp/box:1.0" gives host "box" and port 6001. A malformed value gives an empty list, which
// probe() reports as not_running.
std::vector<DisplaySocket> x_display_sockets(std::string_view display) {
    std::string_view protocol;
    // A slash at the start belongs to a socket path, not to a protocol.
    if (const auto slash = display.find('/');
        slash != std::string_view::npos && slash != 0 && display.rfind(':') > slash) {
        protocol = display.substr(0, slash);
        display.remove_prefix(slash + 1);
    }
    // The last colon splits, so a host with colons of its own stays whole: "::1:0" gives host
    // "::1".
    const auto colon = display.rfind(':');
    if (colon == std::string_view::npos) return {};
    const std::string_view host = display.substr(0, colon);
    std::string_view number = display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    int n = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
    // from_chars() stops at the first non-digit without an error, so the end is compared too: "0x"
    // is refused there, "-1" by its sign.
    if (error != std::errc{} || end != number.data() + number.size() || number.empty() || n < 0) {
        return {};
    }
    if (!host.empty() && host.front() == '/') {
        return {{DisplaySocket::Kind::unix_path, std::string(host)}};  // a socket's own path
    }
    const bool unix_socket = protocol == "unix" || host.empty() || host == "unix";
    if (!unix_socket) return {{DisplaySocket::Kind::tcp, std::string(host), kXTcpPort + n}};
    const std::string path = kXSocketFolder + std::to_string(n);
    std::vector<DisplaySocket> sockets{{DisplaySocket::Kind::unix_abstract, path},
                                       {DisplaySocket::Kind::unix_path, path}};
    // ":N" with no protocol named: Xlib tries the local TCP port last.
    if (protocol.empty() && host.empty()) {
        sockets.push_back({DisplaySocket::Kind::tcp, "localhost", kXTcpPort + n});
    }
    return sockets;
}

// An absolute name stands alone; another needs an absolute runtime_dir, so "wayland-0" in
// "/run/user/1000" becomes "/run/user/1000/wayland-0".
std::optional<DisplaySocket> wayland_display_socket(std::string_view display,
                                                    const char* runtime_dir) {
    if (display.empty()) return std::nullopt;
    if (display.front() == '/')
        return DisplaySocket{DisplaySocket::Kind::unix_path, std::string(display)};
    if (runtime_dir == nullptr || runtime_dir[0] != '/') return std::nullopt;
    return DisplaySocket{DisplaySocket::Kind::unix_path,
                         std::string(runtime_dir) + "/" + std::string(display)};
}

Probed probe_x_display(std::string_view display, std::chrono::milliseconds timeout) {
    // The connection's opening: little-endian, protocol 11.0, no authorisation. The server
    // answers it with success, failure or a demand for authorisation, each a reply.
    constexpr std::array<std::uint8_t, 12> kSetup{'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return probe(x_display_sockets(display), kSetup, timeout);
}

Probed probe_wayland_display(std::string_view display, const char* runtime_dir,
                             std::chrono::milliseconds timeout) {
    const std::optional<DisplaySocket> socket = wayland_display_socket(display, runtime_dir);
    if (!socket) return {DisplayAnswer::not_running, {}};
    // wl_display (object 1) .sync (opcode 0, 12 bytes), its callback as object 2, in the
    // machine's own byte order as the protocol is.
    const std::array<std::uint32_t, 3> sync{1, 12u << 16, 2};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(sync.data());
    return probe({*socket}, {bytes, sizeof sync}, timeout);
}

// Tries X before Wayland, and `drivers` and `held` keep that order, entry for entry. Each probe
// has the whole timeout, so two silent displays wait twice as long. `refusal` is filled only when
// no display answers.
DisplayChoice choose_displays(const char* x_display, const char* wayland_display,
                              const char* runtime_dir, std::chrono::milliseconds timeout) {
    struct Named {
        const char* driver;
        const char* variable;
        const char* value;
        const char* kind;
    };
    const Named displays[] = {{"x11", "DISPLAY", x_display, "X"},
                              {"wayland", "WAYLAND_DISPLAY", wayland_display, "Wayland"}};
    DisplayChoice choice;
    std::vector<std::string> why;
    for (const Named& d : displays) {
        if (d.value == nullptr || *d.value == '\0') continue;
        Probed probed = d.driver == std::string_view("x11")
                            ? probe_x_display(d.value, timeout)
                            : probe_wayland_display(d.value, runtime_dir, timeout);
        const DisplayAnswer answer = probed.answer;
        if (answer == DisplayAnswer::answers) {
            choice.drivers.emplace_back(d.driver);
            // The move keeps the connection open past this turn of the loop; left in `probed`, it
            // would close here.
            choice.held.push_back(std::move(probed.connection));
            continue;
        }
        const std::string place = std::string(d.variable) + "=" + d.value;
        why.push_back(answer == DisplayAnswer::silent
                          ? "the " + std::string(d.kind) + " display at " + place +
                                " does not answer"
                          : "no " + std::string(d.kind) + " display is running at " + place);
    }
    if (choice.drivers.empty()) {
        // DISPLAY=:9 with no server and WAYLAND_DISPLAY unset reads "no X display is running at
        // DISPLAY=:9".
        choice.refusal = why.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY is set" : why[0];
        if (why.size() > 1) choice.refusal += ", and " + why[1];
    }
    return choice;
}

}  // namespace oq::console::window
