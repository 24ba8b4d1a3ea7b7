// Whether the display a window would open on is there and answering, asked before SDL is: SDL
// waits without end on a display that accepts the connection and never answers, and one that is
// not there makes it fall back to a driver that shows nothing.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace oq::console::window {

// Where a display's server listens.
struct DisplaySocket {
    enum class Kind { unix_path, unix_abstract, tcp };
    Kind kind;
    std::string where;  // a socket path (abstract: without its leading NUL), or a host name
    int port = 0;       // tcp only
    friend bool operator==(const DisplaySocket&, const DisplaySocket&) = default;
};

// The sockets an X display name (DISPLAY: "[host]:N[.S]", "unix:N", "tcp/host:N") is reached
// by, in the order Xlib tries them; empty when the name is not one.
std::vector<DisplaySocket> x_display_sockets(std::string_view display);

// The socket of a Wayland display name (WAYLAND_DISPLAY: a path, or a name in
// `runtime_dir`); nothing when it has no place to be.
std::optional<DisplaySocket> wayland_display_socket(std::string_view display,
                                                    const char* runtime_dir);

enum class DisplayAnswer {
    answers,      // its server took the first request and replied
    not_running,  // nothing listens there
    silent,       // something took the connection and said nothing in time
};

// A probe's connection, closed when this goes. Kept open until SDL has made its own: an X server
// whose last client leaves starts afresh, which the next connection waits for (some 20 ms).
class HeldConnection {
  public:
    HeldConnection() = default;
    explicit HeldConnection(int fd) : fd_(fd) {}
    HeldConnection(HeldConnection&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    HeldConnection& operator=(HeldConnection&& other) noexcept;
    ~HeldConnection();

  private:
    int fd_ = -1;
};

struct Probed {
    DisplayAnswer answer;
    HeldConnection connection;  // open when it answers
};

// Connects to the X display `display`, sends the start of a connection and waits up to `timeout`
// for any reply (a refusal of the connection's authorisation is a reply too).
Probed probe_x_display(std::string_view display, std::chrono::milliseconds timeout);
// Connects to the Wayland display and waits up to `timeout` for the answer to one sync request.
Probed probe_wayland_display(std::string_view display, const char* runtime_dir,
                             std::chrono::milliseconds timeout);

// The SDL video drivers worth trying, in order ("x11", "wayland"), each for a display named in the
// environment that answers (its probe's connection held); with none, `refusal` says in one line
// which displays could not be opened and why.
struct DisplayChoice {
    std::vector<std::string> drivers;
    std::string refusal;
    std::vector<HeldConnection> held;
};
DisplayChoice choose_displays(const char* x_display, const char* wayland_display,
                              const char* runtime_dir, std::chrono::milliseconds timeout);

}  // namespace oq::console::window
