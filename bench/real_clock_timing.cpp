// Timing on the real clock, from the probe's log of stamps and from the moments the pseudo-terminal
// receives the program's output. Both use the steady clock, which all processes share.
#include "real_clock_timing.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace oq::bench {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Combines two records of one run: the stamps the probe logs and the moments its output is read
// here. answer_timing first plays all turns, keeping the moments of each, and reads the log once
// the session has ended; it then matches the two by time. title_pass_ms and frames_until need no
// log: they group output into frames by the gaps between pieces.
constexpr std::string_view kProbeContinue = "< Press any key to continue. >";
// Output that arrives within this of the previous piece belongs to the same frame.
constexpr double kSameFrameMs = 2.0;
// The title draws its banner every 800 ms; its frames within a pass are far closer than this.
constexpr double kTitleQuietMs = 300.0;

// Counted from the clock's own epoch, not from the start of a run, so that it compares directly
// with the probe's stamps.
double now_ms() {
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

struct Stamp {
    double at_ms;
    std::string kind;  // "frame", "speaker" or "mark"
    std::string what;  // a mark's name
    int value;         // a speaker change's frequency, 0 for silence
};

std::vector<Stamp> read_stamps(const std::string& path) {
    std::vector<Stamp> stamps;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        long long us = 0;
        Stamp s;
        // All four fields must parse, so a line cut short is dropped. Fields are split at blanks,
        // so even a frame's line needs some word in the name's place.
        if (fields >> us >> s.kind >> s.what >> s.value) {
            s.at_ms = static_cast<double>(us) / 1000.0;
            stamps.push_back(s);
        }
    }
    return stamps;
}

// The first stamp at or after `from` that `match` accepts.
template <typename Match>
const Stamp* first_after(const std::vector<Stamp>& stamps, double from, Match match) {
    // Takes the first match in log order, so the stamps must be in time order. The pointer refers
    // into the vector, which must outlive it unchanged.
    for (const Stamp& s : stamps) {
        if (s.at_ms >= from && match(s)) return &s;
    }
    return nullptr;
}

bool is_half_block(const std::string& glyph) {
    return glyph == "\u2584" || glyph == "\u258c" || glyph == "\u2590" || glyph == "\u2580";
}

// Measures from the first tone after the mark to the next silence: a tone at 1002, another at 1050
// and silence at 1112 give 110 ms. A figure with no start or no end in the log adds no sample.
void add_figure(AnswerTiming& timing, const std::vector<Stamp>& stamps, const Stamp& mark) {
    const Stamp* start = first_after(
        stamps, mark.at_ms, [](const Stamp& s) { return s.kind == "speaker" && s.value != 0; });
    if (start == nullptr) return;
    const Stamp* end = first_after(
        stamps, start->at_ms, [](const Stamp& s) { return s.kind == "speaker" && s.value == 0; });
    if (end == nullptr) return;
    (mark.what == "right" ? timing.right_ms : timing.wrong_ms).push_back(end->at_ms - start->at_ms);
}

// The moments frames reach this side of the pseudo-terminal over `duration`: the start of each run
// of output with no gap of kSameFrameMs inside it.
std::vector<double> frame_moments(PlayerSession& game, Millis duration) {
    std::vector<double> starts;
    // Far enough in the past that the first piece counts as a new frame.
    double last_piece = -1e9;
    const double until = now_ms() + static_cast<double>(duration.count());
    while (now_ms() < until) {
        const double left = until - now_ms();
        // The added 1 makes up for the cut to whole milliseconds: with 0.4 ms left the wait would
        // otherwise be 0 and the loop would spin.
        if (game.read_output(Millis(static_cast<int>(std::min(50.0, left)) + 1), true).empty()) {
            continue;
        }
        const double t = now_ms();
        if (t - last_piece > kSameFrameMs) starts.push_back(t);
        // Moves on with every piece, so the gap is measured from the last piece and not from the
        // frame's start: pieces at 100, 101.5 and 103 are one frame, beginning at 100.
        last_piece = t;
    }
    return starts;
}

}  // namespace

std::optional<AnswerTiming> answer_timing(int turns, std::mt19937& rng) {
    char path[] = "/tmp/oq-bench-stamps-XXXXXX";
    // mkstemp reserves a unique name; the descriptor is closed at once because the probe is given
    // the path, not the descriptor.
    const int fd = ::mkstemp(path);
    if (fd < 0) return std::nullopt;
    ::close(fd);
    struct Animation {
        std::vector<double> frames;
        double from_ms, pressed_ms, echo_ms;
    };
    std::vector<Animation> animations;
    {
        testing::SessionOptions options;
        options.argv = {OQ_DEVICE_PROBE_PATH, "answers"};
        options.env = {{"OQ_PROBE_LOG", path}, {"SDL_AUDIODRIVER", "dummy"}};
        PlayerSession probe(options);
        for (int turn = 0; turn < turns; ++turn) {
            // A wait that fails ends the turns but keeps those already recorded.
            if (!probe.wait_until([&] { return is_half_block(probe.text(30, 10, 1)); })) break;
            const double from = now_ms();
            // The random length lets the key fall at varying points of the animation.
            const auto frames =
                frame_moments(probe, Millis(std::uniform_int_distribution<int>(400, 700)(rng)));
            const double pressed = now_ms();
            probe.press("1");
            if (!probe.wait_until([&] { return probe.text(30, 10, 1) == "1"; })) break;
            // Stored only once the echo has been seen, so each entry has all its moments.
            animations.push_back({frames, from, pressed, now_ms() - pressed});
            if (!probe.wait_for_text(kProbeContinue)) break;
            probe.read_output(100ms);
            probe.press(" ");
            // Without this wait the next turn could take the old prompt for its own.
            if (!probe.wait_until([&] { return !probe.screen().contains(kProbeContinue); })) break;
        }
    }
    const std::vector<Stamp> stamps = read_stamps(path);
    ::unlink(path);
    // Comes after the unlink, so the log is removed on this path too.
    if (animations.empty()) return std::nullopt;

    AnswerTiming timing;
    for (const Stamp& s : stamps) {
        if (s.kind == "mark" && (s.what == "right" || s.what == "wrong")) {
            add_figure(timing, stamps, s);
        }
    }
    for (const Animation& a : animations) {
        // The echo as this side of the pseudo-terminal receives it.
        timing.echo_ms.push_back(a.echo_ms);
        const std::vector<double>& frames = a.frames;
        // The same frames as the program hands them to the terminal device.
        double previous = 0;
        for (const Stamp& s : stamps) {
            // Keeps frames from when watching began up to, but not including, the key press, so
            // the redraw that shows the echo adds no gap.
            if (s.kind != "frame" || s.at_ms < a.from_ms || s.at_ms >= a.pressed_ms) continue;
            if (previous > 0) timing.sent_frame_gap_ms.push_back(s.at_ms - previous);
            previous = s.at_ms;
        }
        for (std::size_t i = 1; i < frames.size(); ++i) {
            timing.frame_gap_ms.push_back(frames[i] - frames[i - 1]);
        }
        // Two frames are needed for an interval. Five frames from 1000 to 1060 ms are four
        // intervals, about 66.7 per second.
        if (frames.size() > 1) {
            timing.frames_per_second.push_back(static_cast<double>(frames.size() - 1) * 1000.0 /
                                               (frames.back() - frames.front()));
        }
        const Stamp* tone = first_after(stamps, a.pressed_ms, [](const Stamp& s) {
            return s.kind == "speaker" && s.value == 350;
        });
        // The echo and frame samples are already stored, so the click lists may be shorter than
        // those.
        if (tone == nullptr) continue;
        timing.click_at_ms.push_back(tone->at_ms - a.pressed_ms);
        const Stamp* silence = first_after(stamps, tone->at_ms, [](const Stamp& s) {
            return s.kind == "speaker" && s.value == 0;
        });
        const Stamp* clicked = first_after(stamps, tone->at_ms, [](const Stamp& s) {
            return s.kind == "mark" && s.what == "clicked";
        });
        if (silence != nullptr) timing.click_tone_ms.push_back(silence->at_ms - tone->at_ms);
        // Counted from the tone's start, like click_tone_ms, so it includes the tone itself.
        if (clicked != nullptr) timing.click_ms.push_back(clicked->at_ms - tone->at_ms);
    }
    return timing;
}

std::vector<double> title_pass_ms(PlayerSession& game, Millis duration) {
    const std::vector<double> frame_starts = frame_moments(game, duration);
    std::vector<double> pass_starts;
    for (std::size_t i = 1; i < frame_starts.size(); ++i) {
        // Frames at 0, 20, 800, 820 and 1600 ms give pass starts 800 and 1600, hence one pass of
        // 800 ms. The first frame seen is no start, since watching may have begun in mid-pass.
        if (frame_starts[i] - frame_starts[i - 1] > kTitleQuietMs)
            pass_starts.push_back(frame_starts[i]);
    }
    std::vector<double> passes;
    for (std::size_t i = 1; i < pass_starts.size(); ++i) {
        passes.push_back(pass_starts[i] - pass_starts[i - 1]);
    }
    return passes;
}

std::optional<int> frames_until(PlayerSession& game, std::string_view key, std::string_view text) {
    game.press(key);
    int frames = 0;
    double last_piece = -1e9;
    const double until = now_ms() + 5000.0;
    // The screen is checked before each read: text already showing gives 0, and the frame that
    // brings the text is counted.
    while (!game.screen().contains(text)) {
        if (now_ms() > until) return std::nullopt;
        if (game.read_output(50ms, true).empty()) continue;
        const double t = now_ms();
        if (t - last_piece > kSameFrameMs) ++frames;
        last_piece = t;
    }
    return frames;
}

}  // namespace oq::bench
