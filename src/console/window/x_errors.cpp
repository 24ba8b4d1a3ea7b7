// An Xlib error is a request the X server refused, told later and asynchronously: a reason to say
// something, never to end a game. Xlib itself is SDL's, loaded by its run-time name.
#include "console/window/x_errors.hpp"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace oq::console::window {
namespace {

constexpr const char* kXlibName = "libX11.so.6";

std::atomic<bool> reported{false};

// A request about a window already destroyed is answered so by the server, and that is what
// happens when the window closes while SDL's wake-up for its own event loop (sent on a second
// connection) is still on its way: nothing is lost. Any other refusal is said once on standard
// error, which a window's game keeps for the desktop's log.
int answer_x_error(Display*, XErrorEvent* error) {
    const bool window_gone = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (window_gone || reported.exchange(true)) return 0;
    char line[160];
    const int n = std::snprintf(line, sizeof line,
                                "orbitalquiz: the X server refused a request (error %d, request "
                                "%d.%d); the game goes on\n",
                                error->error_code, error->request_code, error->minor_code);
    if (n > 0) {
        const auto length = static_cast<std::size_t>(n) < sizeof line ? static_cast<std::size_t>(n)
                                                                      : sizeof line - 1;
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, length);
    }
    return 0;
}

}  // namespace

void keep_x_errors_from_ending_the_game() {
    // Kept open for good, as SDL keeps it: the handler stays Xlib's until the program ends.
    void* xlib = ::dlopen(kXlibName, RTLD_NOW | RTLD_LOCAL);
    if (xlib == nullptr) return;  // SDL finds no X11 either
    using SetHandler = XErrorHandler (*)(XErrorHandler);
    const auto set_handler = reinterpret_cast<SetHandler>(::dlsym(xlib, "XSetErrorHandler"));
    if (set_handler != nullptr) set_handler(answer_x_error);
}

}  // namespace oq::console::window
