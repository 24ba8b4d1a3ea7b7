// Xvfb, the window's X properties and images through Xlib, keys through xdotool.
#include "x_session.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <thread>

// Runs a program on an X server and drives its window from outside, as a user would. The server is
// settled once per process: the one DISPLAY names, or else an Xvfb started here and stopped at
// exit. A WindowSession connects to it and spawns the program, after which wait_for_window must
// succeed before anything that reads or drives the window, because it finds the window id the
// other methods use. Pixels and properties are read over the session's own connection, while keys
// go through a separate xdotool process. The exit code is stored once the program is reaped, and
// the destructor relies on that to know whether there is still a process to kill.
extern char** environ;

namespace oq::testing {
namespace {

Display* as_display(void* d) {
    return static_cast<Display*>(d);
}

// Starts `argv` with the test's environment and `more` variables set; -1 when it cannot start.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& more = {},
            posix_spawn_file_actions_t* actions = nullptr) {
    // Overrides go in first, and an inherited entry is added only if none of them has its name, so
    // no variable appears twice.
    std::vector<std::string> env_strings(more);
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // The name keeps its '=', so an override of DISPLAY does not also drop a variable whose
        // name merely begins with DISPLAY.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& m : more) replaced = replaced || m.starts_with(name);
        if (!replaced) env_strings.push_back(entry);
    }
    // These arrays only point into the strings of `argv` and `env_strings`, which must not change
    // from here until the spawn. Both end with a null pointer, as exec requires.
    std::vector<char*> args, env;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : env_strings) env.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    env.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, args[0], actions, nullptr, args.data(), env.data()) != 0) return -1;
    return pid;
}

// Xvfb started for this test program, stopped when it ends.
struct OwnXvfb {
    pid_t pid = -1;
    std::optional<std::string> display;

    // Xvfb picks a free display number itself and writes it to the pipe once it is ready, so
    // reading it also waits for the server to start. On failure `display` stays empty.
    OwnXvfb() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // The child needs only the write end, which it inherits under the same descriptor number
        // that is passed to -displayfd.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        // Large enough for the picture at scale 2 with its border band.
        pid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x1200x24",
                     "-nolisten", "tcp", "-noreset"},
                    {}, &actions);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // The read stops at the newline, or at end of file if Xvfb dies first. The latter works
        // only because this process has already closed its own write end; otherwise the read would
        // block forever.
        std::string number;
        char c;
        while (pid > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (!number.empty()) display = ":" + number;
    }
    ~OwnXvfb() {
        // Waiting after the signal reaps the child, so no zombie is left and the server is gone
        // before this returns.
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

// Gives the exit status, or -1 when the program could not start, could not be waited for or was
// ended by a signal.
int run_and_wait(const std::vector<std::string>& argv) {
    const pid_t pid = spawn(argv);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

Atom atom(Display* d, const char* name) {
    return XInternAtom(d, name, False);
}

// A window property's bytes, or nothing.
std::optional<std::string> property(Display* d, Window w, const char* name, Atom type) {
    Atom actual_type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    // The length limit counts 32-bit units, so at most 4096 bytes of a property are read.
    if (XGetWindowProperty(d, w, atom(d, name), 0, 1024, False, type, &actual_type, &format, &count,
                           &after, &data) != Success ||
        data == nullptr) {
        return std::nullopt;
    }
    std::string bytes(reinterpret_cast<char*>(data), count * (format / 8));
    // Xlib returns format 32 items as longs, whatever their size. On 64-bit Linux one item takes 8
    // bytes, where count * (32 / 8) would keep only 4.
    if (format == 32) bytes.assign(reinterpret_cast<char*>(data), count * sizeof(long));
    XFree(data);
    return bytes;
}

// The shift and width of a colour mask, to read a channel out of a pixel.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    // Without a set bit the search for the lowest one below would never end properly.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long max = mask >> shift;
    // Scales the channel to 0..255 whatever its width: an 8-bit value is unchanged, while 16 of a
    // 5-bit channel becomes 16 * 255 / 31 = 131.
    return static_cast<std::uint8_t>(value * 255 / max);
}

}  // namespace

bool Screenshot::save(const std::string& path) const {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    // Rows are counted from the pixels because a shot from screenshot_rows may hold fewer than
    // `height`. An empty shot has width 0, which must not be divided by.
    const int rows = width == 0 ? 0 : static_cast<int>(pixels.size()) / width;
    std::fprintf(file, "P6\n%d %d\n255\n", width, rows);
    for (const console::Rgb& p : pixels) {
        const unsigned char rgb[3] = {p.r, p.g, p.b};
        std::fwrite(rgb, 1, 3, file);
    }
    return std::fclose(file) == 0;
}

namespace {

// The Xvfb started for this program, when one was.
const OwnXvfb* own_xvfb = nullptr;

// Xlib's own handler ends the process on any error. A request naming the program's window can
// meet it already gone (the close button ends the program, which may be destroying its window
// as the request arrives): that is the program's business, which the test reads from its exit,
// so the test's connection goes on.
int keep_going_on_x_errors(Display*, XErrorEvent*) {
    // Xlib ignores this value; the failed call reports through its own result, such as a zero
    // status or a null image, so callers have to check that.
    return 0;
}

}  // namespace

const std::optional<std::string>& XServer::display() {
    // A static initialiser runs once, so every session in the process shares one server, and a
    // failed start is not tried again.
    static const std::optional<std::string> name = []() -> std::optional<std::string> {
        const char* set = std::getenv("DISPLAY");
        if (set != nullptr && *set != '\0') return std::string(set);
        // Static, so the server outlives all sessions and its destructor stops it at program exit.
        static OwnXvfb xvfb;
        own_xvfb = &xvfb;
        // Children started without overrides, such as xdotool, find the server through the
        // inherited environment.
        if (xvfb.display) ::setenv("DISPLAY", xvfb.display->c_str(), 1);
        return xvfb.display;
    }();
    return name;
}

std::optional<pid_t> XServer::own_server_pid() {
    // Calling display() first makes sure the choice of server has been made. A server that was
    // already running gives nothing, since its process is not ours.
    if (!display() || own_xvfb == nullptr || own_xvfb->pid <= 0) return std::nullopt;
    return own_xvfb->pid;
}

WindowSession::WindowSession(std::vector<std::string> argv) {
    const auto& name = XServer::display();
    if (!name)
        throw std::runtime_error("no X server: install xvfb (./scripts/ensure-packages test)");
    XSetErrorHandler(keep_going_on_x_errors);
    display_ = XOpenDisplay(name->c_str());
    if (display_ == nullptr) throw std::runtime_error("cannot connect to the X server " + *name);
    // A writable array, because mkdtemp replaces the X's in place with the name it created.
    char state_home[] = "/tmp/oq-window-state-XXXXXX";
    if (::mkdtemp(state_home) == nullptr) throw std::runtime_error("cannot make a state folder");
    state_home_ = state_home;
    started_at_ = std::chrono::steady_clock::now();
    // No video driver named, as on a desktop: the program finds the X display answering and
    // takes SDL's X11 driver for it itself.
    pid_ = spawn(argv, {"DISPLAY=" + *name, "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=",
                        "SDL_AUDIODRIVER=dummy", "XDG_STATE_HOME=" + state_home_,
                        "LSAN_OPTIONS=print_suppressions=0:suppressions=" LSAN_SUPPRESSIONS});
    if (pid_ < 0) throw std::runtime_error("cannot start " + argv[0]);
}

WindowSession::~WindowSession() {
    // A stored exit code means the process was already reaped and its pid may since belong to
    // another, so it must not be signalled. SIGKILL cannot be ignored, so the wait ends.
    if (!exit_code_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (display_ != nullptr) XCloseDisplay(as_display(display_));
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!state_home_.empty()) std::filesystem::remove_all(state_home_, ignored);
}

bool WindowSession::wait_for_window(std::chrono::milliseconds timeout,
                                    std::chrono::milliseconds every) {
    Display* d = as_display(display_);
    return wait_until(
        [&] {
            Window root_return, parent, *children = nullptr;
            unsigned count = 0;
            // Only direct children of the root are searched, which is where a top-level window
            // sits when no window manager reparents it.
            if (!XQueryTree(d, DefaultRootWindow(d), &root_return, &parent, &children, &count)) {
                return false;
            }
            for (unsigned i = 0; i < count && window_ == 0; ++i) {
                const auto pid = property(d, children[i], "_NET_WM_PID", XA_CARDINAL);
                XWindowAttributes attributes;
                // Matching the pid skips other programs' windows. The window must also be
                // viewable, since focusing it or reading its image fails before it is mapped.
                if (pid && *reinterpret_cast<const long*>(pid->data()) == pid_ &&
                    XGetWindowAttributes(d, children[i], &attributes) &&
                    attributes.map_state == IsViewable) {
                    window_ = children[i];
                }
            }
            if (children != nullptr) XFree(children);
            return window_ != 0;
        },
        timeout, every);
}

std::string WindowSession::title() const {
    Display* d = as_display(display_);
    return property(d, window_, "_NET_WM_NAME", atom(d, "UTF8_STRING")).value_or("");
}

std::vector<std::uint32_t> WindowSession::icon() const {
    Display* d = as_display(display_);
    Atom actual_type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::vector<std::uint32_t> values;
    if (XGetWindowProperty(d, window_, atom(d, "_NET_WM_ICON"), 0, 1 << 16, False, XA_CARDINAL,
                           &actual_type, &format, &count, &after, &data) != Success ||
        data == nullptr) {
        return values;
    }
    // Xlib hands 32-bit items over as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    if (format == 32 && count >= 2) {
        // The property may hold several icons in a row, each as width, height and then its pixels.
        // Only the first is kept: 2 + 48 * 48 = 2306 values for a 48x48 icon. The minimum below
        // guards against a property shorter than its size claims.
        const unsigned long first = 2 + items[0] * items[1];
        for (unsigned long i = 0; i < std::min(count, first); ++i) {
            values.push_back(static_cast<std::uint32_t>(items[i]));
        }
    }
    XFree(data);
    return values;
}

Screenshot WindowSession::screenshot() const {
    return screenshot_rows(0, std::numeric_limits<int>::max());
}

Screenshot WindowSession::screenshot_rows(int first, int count) const {
    Display* d = as_display(display_);
    XWindowAttributes attributes;
    Screenshot shot;
    if (!XGetWindowAttributes(d, window_, &attributes)) return shot;
    // `first` is clamped before `count`, so the height left is never negative. With height 416,
    // rows from 400 and a count of 100 give 16 rows, and the huge count from screenshot() becomes
    // the whole window.
    first = std::clamp(first, 0, attributes.height);
    count = std::clamp(count, 0, attributes.height - first);
    if (count == 0) return shot;
    XImage* image = XGetImage(d, window_, 0, first, attributes.width, static_cast<unsigned>(count),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return shot;
    shot.width = attributes.width;
    // This is the window's full height even when fewer rows were read; `top` says which window row
    // the first row of pixels is.
    shot.height = attributes.height;
    shot.top = first;
    shot.pixels.reserve(static_cast<std::size_t>(shot.width) * count);
    for (int y = 0; y < count; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            shot.pixels.push_back({channel(p, image->red_mask), channel(p, image->green_mask),
                                   channel(p, image->blue_mask)});
        }
    }
    XDestroyImage(image);
    return shot;
}

void WindowSession::resize(int width, int height) {
    Display* d = as_display(display_);
    XResizeWindow(d, window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // Waits until the server has handled the request. The program learns of its new size by an
    // event later, so callers still poll for the result.
    XSync(d, False);
}

void WindowSession::press(const std::string& key) {
    Display* d = as_display(display_);
    // No window manager gives the window the keyboard: the test does, as a click would.
    XSetInputFocus(d, window_, RevertToParent, CurrentTime);
    // xdotool uses its own connection, and requests on two connections have no fixed order, so the
    // focus must have taken effect before the key is sent.
    XSync(d, False);
    run_and_wait({"xdotool", "key", "--clearmodifiers", key});
}

void WindowSession::request_close() {
    Display* d = as_display(display_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = atom(d, "WM_PROTOCOLS");
    event.xclient.format = 32;
    // This is the message a window manager sends for the close button: it asks the program to
    // close, leaving it to end in its own way with its own exit code.
    event.xclient.data.l[0] = static_cast<long>(atom(d, "WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window_, False, NoEventMask, &event);
    XSync(d, False);
}

bool WindowSession::wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                               std::chrono::milliseconds every) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The condition is tested before the clock, so it is tried at least once even with a zero
        // timeout.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(every);
    }
}

std::optional<int> WindowSession::wait_for_exit(std::chrono::milliseconds timeout) {
    wait_until(
        [&] {
            // A reaped child cannot be waited for again, so later calls must answer from the
            // stored code.
            if (exit_code_) return true;
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
            // Death by a signal is reported as a shell does, so SIGKILL (9) gives 137 and cannot
            // pass for a normal small exit code.
            exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        },
        timeout);
    return exit_code_;
}

}  // namespace oq::testing
