// The window's cost from /proc (the program's threads and the X server's), its start read back
// from the window's pixels.
#include "window_cost.hpp"

#include <stdlib.h>

#include <cstdio>
#include <string_view>
#include <thread>

#include "game_tour.hpp"
#include "process_stats.hpp"
#include "window/screen_reading.hpp"
#include "window/x_session.hpp"

namespace oq::bench {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using testing::WindowSession;

// The question without its default answer, where the cursor blinks.
constexpr std::string_view kStartupQuestion = kColourQuestion.substr(0, kColourQuestion.rfind(' '));
// The first order page's prompt flashes: the page is known by its words.
constexpr std::string_view kOrderPage = "More volumes";
// A screen's first frames and the key's own work are over by then.
constexpr auto kSettle = 1s;

// Always an Xvfb of the benchmark's own, even on a desktop: the figures are the window's and the
// server's alone, and no window opens on the player's screen.
void use_own_server() {
    static const bool started = [] {
        ::unsetenv("DISPLAY");
        return testing::XServer::display().has_value();
    }();
    (void)started;
}

WindowSession start_window() {
    use_own_server();
    return WindowSession({ORBITALQUIZ_PATH, "--window"});
}

// Sleeps through `duration` and says what it cost the program and the X server.
WindowCost measure(const WindowSession& window, std::chrono::milliseconds duration) {
    const auto start = Clock::now();
    CpuWatch program(window.pid());
    std::optional<CpuWatch> server;
    if (const auto pid = testing::XServer::own_server_pid()) server.emplace(*pid);
    const long long switches_before = context_switches(window.pid());
    while (Clock::now() - start < duration) {
        std::this_thread::sleep_for(
            std::min<Clock::duration>(100ms, duration - (Clock::now() - start)));
        program.look();
        if (server) server->look();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return {100.0 * program.seconds() / seconds,
            static_cast<double>(context_switches(window.pid()) - switches_before) / seconds,
            server ? 100.0 * server->seconds() / seconds : 0.0};
}

std::optional<TextSpot> spot_of(const testing::Screenshot& shot, std::string_view text) {
    const std::string screen = testing::screen_text(shot);
    const auto at = screen.find(text);
    if (at == std::string::npos) return std::nullopt;
    constexpr std::size_t kLine = 81;  // 80 cells and the line's end
    return TextSpot{static_cast<int>(at % kLine) + 1, static_cast<int>(at / kLine) + 1};
}

}  // namespace

WindowTour window_tour(std::chrono::milliseconds each) {
    WindowTour tour;
    WindowSession window = start_window();
    if (!window.wait_for_window() || !window.wait_until([&] {
            return testing::shows_text(window, std::string(kStartupQuestion));
        })) {
        return tour;
    }
    tour.startup_question = spot_of(window.screenshot(), kStartupQuestion);
    const auto stop = [&](const std::string& screen) {
        std::this_thread::sleep_for(kSettle);
        tour.costs[screen] = measure(window, each);
    };
    stop("start-up question");
    const auto step = [&](std::string_view key, std::string_view here, std::string_view next) {
        const ::testing::AssertionResult pressed =
            testing::press_for(window, std::string(key), std::string(here), std::string(next));
        if (!pressed) std::fprintf(stderr, "window tour: %s\n", pressed.message());
        return bool(pressed);
    };
    if (!step("c", kStartupQuestion, kSoundQuestion) || !step("n", kSoundQuestion, kTitleCredit)) {
        return tour;
    }
    stop("title");
    if (!step("space", kTitleCredit, kInstructionsText)) return tour;
    stop("instructions");
    if (!step("space", kInstructionsText, kMethodPrompt) || !step("1", kMethodPrompt, kOrderPage) ||
        !step("space", kOrderPage, kAnswerPrompt)) {
        return tour;
    }
    stop("answer prompt");
    tour.peak_kib = peak_resident_kib(window.pid());
    tour.complete = true;
    return tour;
}

std::optional<double> window_first_frame_ms(const TextSpot& spot) {
    WindowSession window = start_window();
    if (!window.wait_for_window(10s, 1ms)) return std::nullopt;
    const testing::Screenshot first = window.screenshot_rows(0, 1);
    const console::window::Placement placement = testing::placement_in(first);
    const auto rows = console::window::shown_rows(
        placement, (spot.row - 1) * console::pixels::kCellHeight, console::pixels::kCellHeight);
    const int length = static_cast<int>(kStartupQuestion.size());
    std::optional<double> shown_ms;
    window.wait_until(
        [&] {
            const testing::Screenshot band =
                window.screenshot_rows(placement.area.y + rows.first, rows.count);
            if (band.pixels.empty() || testing::text_at(band, placement, spot.column, spot.row,
                                                        length) != kStartupQuestion) {
                return false;
            }
            shown_ms = std::chrono::duration<double, std::milli>(Clock::now() - window.started_at())
                           .count();
            return true;
        },
        10s, 1ms);
    return shown_ms;
}

}  // namespace oq::bench
