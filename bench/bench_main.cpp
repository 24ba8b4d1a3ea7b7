// orbitalquiz_bench: measures every performance figure the game has a budget for and prints them
// in one table with the budget and a pass or fail mark. Figures about the terminal come from the
// real program in an 80x25 pseudo-terminal, the window's from the real program on an Xvfb; the
// game-logic figure comes from the scripted device. Every figure is the median of several runs.
// Usage: orbitalquiz_bench [--runs N] [--seconds S] [--only terminal|window|plain]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "budget_table.hpp"
#include "game_tour.hpp"
#include "pixel_render.hpp"
#include "plain_cost.hpp"
#include "process_stats.hpp"
#include "real_clock_timing.hpp"
#include "responsiveness.hpp"
#include "screen_change.hpp"
#include "scripted_game.hpp"
#include "terminal_cost.hpp"
#ifdef OQ_BENCH_WINDOW
#include "window_cost.hpp"
#endif

namespace oq::bench {
namespace {

using namespace std::chrono_literals;

struct Options {
    int runs = 3;
    // A tour measures seven screens for this long and the run with the dummy audio driver one
    // more, so the default 10 s makes about 80 s of measuring per run, or four minutes over three
    // runs.
    int seconds = 10;  // each CPU and bytes figure is taken over this long
    bool terminal = true;
    bool window = true;
    bool plain = true;
};

constexpr int kAnswerSamplesPerRun = 8;
constexpr int kTimedAnswersPerRun = 6;  // three right and three wrong figures
constexpr auto kTitleWatch = 6s;
constexpr int kStartupSamplesPerRun = 3;
constexpr int kScriptedReplays = 15;
// The budgets are compared as numbers, while the text in the budget column is written out
// separately in the rows below ("<= 1.50 x", "< 10 MiB"). Change both together.
constexpr double kScreenChangeAllowance = 1.5;
constexpr double kMemoryBudgetKib = 10 * 1024;
// The label of the window's start-up row says "median of 5" in plain text and has to follow this
// number.
constexpr int kWindowStartups = 5;
constexpr int kPlainGames = 5;
constexpr int kPlainAnswers = 40;
constexpr double kPlainMemoryBudgetKib = 5 * 1024;
constexpr double kWindowMemoryBudgetKib = 40 * 1024;

// Samples of every figure, by name, over all runs.
using Samples = std::map<std::string, std::vector<double>>;

// Takes its values by copy, so sorting leaves the caller's samples in the order they came. An even
// count averages the middle two: 1, 2, 3, 4 gives 2.5. An empty list gives 0, which is no
// measurement; budget_row() checks for emptiness so that this 0 cannot pass a budget.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Picks an actual sample instead of interpolating. With 24 samples the index is 24 * 9 / 10 = 21,
// the third largest; with ten or fewer it is the largest one. The index stays below the size for
// every list that is not empty.
double percentile_90(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() * 9 / 10];
}

// Files one cost under three keys made of a prefix and the screen's name. cpu_rows() and the bytes
// rows build the same keys to read them back, so a screen's name has to be spelled alike in both
// places; a mismatch shows as a figure that was not measured.
void record_cost(Samples& samples, const std::string& screen, const Cost& cost) {
    samples["cpu " + screen].push_back(cost.cpu_percent);
    samples["wakeups " + screen].push_back(cost.wakeups_per_second);
    samples["bytes " + screen].push_back(cost.bytes_per_second);
}

// Waits for a screen to stop sending (a plain wait) or lets an animation run a moment, then
// measures it for the figure's time.
void measure_screen(Samples& samples, GameTour& tour, const std::string& screen, bool animated,
                    const Options& options) {
    if (animated) {
        tour.session().read_output(500ms);
    } else {
        tour.session().settle();
    }
    record_cost(samples, screen,
                measure_cost(tour.session(), std::chrono::seconds(options.seconds)));
}

// Drawing the question screen over the first order page: the bytes sent, against the reference.
bool measure_question_screen(Samples& samples, GameTour& tour) {
    // The picture and the output's length are both taken before the key is pressed. The later
    // differences then cover just this one change of screen, in cells and in bytes.
    PlayerSession& game = tour.session();
    const Snapshot before = snapshot(game.screen());
    const std::size_t offset = game.output().size();
    game.press(" ");
    // The glyph at the answer prompt starts to animate once the question screen is up, so this
    // marks the end of the drawing. The read after it is kept to 2 ms, because each further
    // animation frame would add bytes that do not belong to the change.
    if (!game.wait_until([&] { return tour.answer_prompt_animating(); })) return false;
    game.read_output(2ms);  // the end of the frame, if it came in pieces
    const ChangeReference reference = change_reference(before, snapshot(game.screen()));
    const auto sent = static_cast<double>(game.output().size() - offset);
    samples["screen change bytes"].push_back(sent);
    samples["screen change reference"].push_back(static_cast<double>(reference.bytes()));
    // A ratio makes screens of different content comparable: 1800 bytes sent against a reference
    // of 1500 is 1.20, within the allowance of 1.5.
    samples["screen change ratio"].push_back(sent / static_cast<double>(reference.bytes()));
    samples["screen change cells"].push_back(static_cast<double>(reference.changed_cells));
    samples["screen change runs"].push_back(static_cast<double>(reference.colour_runs));
    return true;
}

// One player's way through every screen with a budget, sound off.
bool tour_run(Samples& samples, const Options& options, std::mt19937& rng) {
    GameTour tour;
    if (!tour.at_startup_question()) return false;
    measure_screen(samples, tour, "start-up question", false, options);
    if (!tour.to_title()) return false;
    // At the design's 800 ms a pass, a watch of 6 s has room for about seven passes, and each is a
    // sample of its own. The title's CPU is measured afterwards, over a separate stretch of time.
    for (double ms : title_pass_ms(tour.session(), kTitleWatch))
        samples["title pass"].push_back(ms);
    measure_screen(samples, tour, "title", true, options);
    if (!tour.to_instructions()) return false;
    measure_screen(samples, tour, "instructions", false, options);
    // A missing frame count costs only this sample. The tour goes on, since advance() below does
    // its own waiting for the method prompt.
    if (const auto frames = frames_until(tour.session(), " ", kMethodPrompt)) {
        samples["growing window frames"].push_back(*frames);
    }
    if (!tour.advance(kMethodPrompt, "1", kOrderPrompt)) return false;
    // Its prompt's arrows blink: the console turns them, so it never falls quiet.
    measure_screen(samples, tour, "first order page", true, options);
    if (!measure_question_screen(samples, tour)) return false;
    measure_screen(samples, tour, "answer prompt", true, options);
    for (double ms : answer_prompt_latencies(tour, kAnswerSamplesPerRun, rng)) {
        samples["latency answer prompt"].push_back(ms);
    }
    if (!tour.to_end_screen()) return false;
    measure_screen(samples, tour, "end screen", false, options);
    if (!tour.to_second_order_page()) return false;
    measure_screen(samples, tour, "second order page", true, options);
    // Read at the end so that the peak covers every screen of the tour, but before finish(), which
    // ends the program whose pid is asked about.
    samples["peak KiB sound off"].push_back(
        static_cast<double>(peak_resident_kib(tour.session().pid())));
    return tour.finish();
}

// Sound on: the clicks and the answer's tones open the audio device. `driver` is SDL's audio
// driver: "dummy" opens a device that plays (silently), as a sound card does; empty lets SDL
// probe the machine as it does for a player (this machine has no sound card: the game then runs
// silent). With a device, the wait after the answer's tones is measured too; then the peak
// memory.
bool sound_on_run(Samples& samples, const std::string& name, const std::string& driver,
                  const Options& options) {
    GameTour tour({true, {{"SDL_AUDIODRIVER", driver}}});
    PlayerSession& game = tour.session();
    // The chain stops at the first step that fails, and the run then leaves no sample at all. No
    // screen is measured on the way here, unlike in tour_run().
    if (!tour.to_title() || !tour.to_instructions() || !tour.to_first_order_page() ||
        !tour.to_answer_prompt()) {
        return false;
    }
    game.read_output(300ms);
    // This key is sent once, where GameTour::advance() would repeat it. If the game does not take
    // it, the continue prompt stays away and the run gives up.
    game.press("1");
    if (!game.wait_for_text(kContinuePrompt)) return false;
    if (!driver.empty()) {
        record_cost(samples, "after an answer, sound on",
                    measure_cost(game, std::chrono::seconds(options.seconds)));
    } else {
        game.read_output(500ms);
    }
    // Read after the tones and the wait, so the peak includes whatever the audio device took to
    // open and play.
    samples["peak KiB " + name].push_back(static_cast<double>(peak_resident_kib(game.pid())));
    return true;
}

// Appends the timings of one run to those of earlier runs, so the medians are taken over all
// single samples and not over one median per run. The names are the keys that terminal_figures()
// reads.
void add_answer_timing(Samples& samples, const AnswerTiming& timing) {
    const auto add = [&](const std::string& name, const std::vector<double>& values) {
        auto& all = samples[name];
        all.insert(all.end(), values.begin(), values.end());
    };
    add("right figure", timing.right_ms);
    add("wrong figure", timing.wrong_ms);
    add("click tone", timing.click_tone_ms);
    add("click", timing.click_ms);
    add("echo", timing.echo_ms);
    add("click at", timing.click_at_ms);
    add("frame gap", timing.frame_gap_ms);
    add("sent frame gap", timing.sent_frame_gap_ms);
    add("frames per second", timing.frames_per_second);
}

std::string percent(double value) {
    return format("%.3f %%", value);
}

// The caller has already worked out `value_text` and `met`, from a median of 0 if there were no
// samples, and 0 would meet any "less than" budget. An empty list therefore drops both and gives a
// dash and no mark, which BudgetTable::all_met() counts as not met.
Row budget_row(const std::string& figure, const std::vector<double>& values,
               const std::string& value_text, const std::string& budget, bool met) {
    if (values.empty()) return {figure, "-", budget, std::nullopt};
    return {figure, value_text, budget, met};
}

// A length against the design's: the median, and nine samples in ten, within 1 % of it. The
// sample furthest off is shown too: on a busy machine the last pause of a figure can still end
// late, when the process is woken late.
void length_row(BudgetTable& table, const std::string& figure, const std::vector<double>& values,
                double design_ms) {
    std::vector<double> off;
    // Holds the sample itself, not its distance, so the row shows on which side of the design it
    // fell. Starting from the design's length means that the first sample off it replaces it.
    double worst = design_ms;
    for (double v : values) {
        off.push_back(std::abs(v - design_ms));
        if (std::abs(v - design_ms) > std::abs(worst - design_ms)) worst = v;
    }
    const double mid = median(values);
    const double allowed = design_ms / 100.0;
    // Both tests are needed: the median alone would hide a wide scatter, and the scatter is judged
    // by distance so that early and late count alike. For a design of 110 ms the allowance is 1.10
    // ms. Samples of 109.5, 110.4 and 110.6 have a median 0.4 off and a 90th percentile of 0.6, so
    // the row passes.
    const bool met = std::abs(mid - design_ms) <= allowed && percentile_90(off) <= allowed;
    table.add(budget_row(figure, values,
                         format("%.2f ms", mid) + format(" (p90 off %.2f", percentile_90(off)) +
                             format(", furthest %.2f)", worst),
                         format("%.0f ms", design_ms) + format(" +- %.2f", allowed), met));
}

// `samples` is not const because operator[] adds an empty list for a name that was never recorded,
// which budget_row() then shows as not measured. The reference to the CPU list stays valid while
// further names are added, as std::map does not move its elements.
void cpu_rows(BudgetTable& table, Samples& samples, const std::string& kind,
              const std::vector<std::string>& screens, double budget_percent) {
    for (const std::string& screen : screens) {
        const auto& cpu = samples["cpu " + screen];
        const double value = median(cpu);
        table.add(budget_row("CPU " + kind + ": " + screen, cpu, percent(value),
                             format("< %.1f %%", budget_percent), value < budget_percent));
        // A note is simply appended to the table, so it has to come right after the row it
        // explains.
        table.note("wake-ups per second", format("%.0f /s", median(samples["wakeups " + screen])));
    }
}

// `kib` counts units of 1024 bytes: the budget of 10240 KiB is 10485760 bytes, which is 10.49 MB.
double mega_bytes(double kib) {
    return kib * 1024.0 / 1e6;
}

// In MiB, the budget's unit, and in MB (10^6 bytes).
std::string memory(double kib) {
    return format("%.2f MiB", kib / 1024.0) + format(" = %.2f MB", mega_bytes(kib));
}

void print_header(const Options& options) {
    // The zeros are what gets printed if the system cannot give its load. The load is shown
    // because a busy machine wakes the game late and stretches the timed figures.
    double load[3] = {0, 0, 0};
    ::getloadavg(load, 3);
    std::printf("OrbitalQuiz benchmarks: release build, %ld cores, load average %.2f\n",
                ::sysconf(_SC_NPROCESSORS_ONLN), load[0]);
    std::printf(
        "terminal figures: orbitalquiz in an 80x25 pseudo-terminal (TERM=xterm-256color,\n"
        "UTF-8), sound off unless said; CPU is the process's own CPU time over %d s.\n"
        "window figures: orbitalquiz --window on an Xvfb of its own (1600x1200, the picture at\n"
        "scale 2), sound off; the X server's CPU beside the program's.\n"
        "Each figure is the median of %d runs.\n\n",
        options.seconds, options.runs);
}

// An option that takes a value is matched only when another argument follows, so a trailing
// "--runs" ends in the usage text, as an unknown option does. Exit status 2 keeps a wrong call
// apart from the 1 that main() returns for a missed budget.
Options parse_options(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const bool has_value = i + 1 < argc;
        if (std::strcmp(argv[i], "--runs") == 0 && has_value) {
            // atoi() gives 0 for text that is not a number; the lower bound turns that, and any
            // negative count, into one run. The increment steps over the value, so the loop does
            // not read it as an option.
            options.runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--seconds") == 0 && has_value) {
            options.seconds = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--only") == 0 && has_value &&
                   (std::strcmp(argv[i + 1], "terminal") == 0 ||
                    std::strcmp(argv[i + 1], "window") == 0 ||
                    std::strcmp(argv[i + 1], "plain") == 0)) {
            const char* only = argv[++i];
            // Sets all three switches, not just the chosen one, so if "--only" is given twice the
            // last one counts.
            options.terminal = std::strcmp(only, "terminal") == 0;
            options.window = std::strcmp(only, "window") == 0;
            options.plain = std::strcmp(only, "plain") == 0;
        } else {
            std::fprintf(stderr,
                         "usage: orbitalquiz_bench [--runs N] [--seconds S] "
                         "[--only terminal|window|plain]\n");
            std::exit(2);
        }
    }
    return options;
}

// Every figure of the terminal game, and the game logic's on the scripted device.
void terminal_figures(BudgetTable& table, const Options& options) {
    // The fixed seed gives the same sequence of random numbers on every start of the benchmark.
    // The helpers share this one generator, so adding or reordering a call that draws from it
    // changes the numbers all later ones get.
    std::mt19937 rng(2024);
    Samples samples;

    const ScriptedGameCost game = measure_scripted_game(kScriptedReplays);
    for (int run = 0; run < options.runs; ++run) {
        std::fprintf(stderr, "run %d of %d ...\n", run + 1, options.runs);
        // A tour that fails is reported and nothing more: the start-ups, the timed answers and the
        // sound runs below start games of their own. A figure ends up unmeasured only if no run
        // gave a sample for it.
        if (!tour_run(samples, options, rng)) {
            std::fprintf(stderr, "run %d: the game did not reach every screen\n", run + 1);
        }
        for (int i = 0; i < kStartupSamplesPerRun; ++i) {
            // One start yields both a first-frame time and a key latency; a start that fails adds
            // neither, so the two lists stay equally long.
            if (const auto sample = startup_sample(rng)) {
                samples["start-up"].push_back(sample->first_frame_ms);
                samples["latency start-up question"].push_back(sample->key_to_screen_ms);
            }
        }
        if (const auto timing = answer_timing(kTimedAnswersPerRun, rng)) {
            add_answer_timing(samples, *timing);
        }
        sound_on_run(samples, "dummy driver", "dummy", options);
        sound_on_run(samples, "probing driver", "", options);
    }

    cpu_rows(table, samples, "at a plain wait",
             {"start-up question", "instructions", "end screen", "first order page",
              "after an answer, sound on"},
             0.5);
    cpu_rows(table, samples, "while animating", {"title", "answer prompt", "second order page"},
             1.0);

    const auto& prompt_bytes = samples["bytes answer prompt"];
    table.add(budget_row("bytes/s of the answer-prompt animation", prompt_bytes,
                         format("%.0f B/s", median(prompt_bytes)), "< 1200 B/s",
                         median(prompt_bytes) < 1200));
    const auto& flash_bytes = samples["bytes second order page"];
    table.add(budget_row("bytes/s of the flashing line, second order page", flash_bytes,
                         format("%.0f B/s", median(flash_bytes)), "< 8000 B/s",
                         median(flash_bytes) < 8000));

    // The row shows the median of the ratios, while the notes show the medians of bytes and
    // reference separately, so dividing the two notes need not give exactly the row's value.
    const auto& ratio = samples["screen change ratio"];
    table.add(budget_row("bytes to draw the question screen, x reference", ratio,
                         format("%.2f x", median(ratio)), "<= 1.50 x",
                         median(ratio) <= kScreenChangeAllowance));
    table.note("bytes sent", format("%.0f B", median(samples["screen change bytes"])));
    table.note("reference: changed cells' text + one colour change per run",
               format("%.0f B", median(samples["screen change reference"])));
    table.note("changed cells / colour runs",
               format("%.0f", median(samples["screen change cells"])) + " / " +
                   format("%.0f", median(samples["screen change runs"])));

    // A copy, because the start-up question's latencies are added to it while the notes below
    // still need the answer prompt's alone. By default and with no sample lost, that is 24
    // latencies from the answer prompt and 9 from the start-up question, so the first weigh more
    // in the joint median.
    std::vector<double> latencies = samples["latency answer prompt"];
    const auto& startup_latencies = samples["latency start-up question"];
    latencies.insert(latencies.end(), startup_latencies.begin(), startup_latencies.end());
    table.add(budget_row("key-to-screen latency, median", latencies,
                         format("%.2f ms", median(latencies)), "< 2 ms", median(latencies) < 2));
    for (const char* where : {"answer prompt", "start-up question"}) {
        const auto& values = samples[std::string("latency ") + where];
        table.note(std::string("at the ") + where + " (median / p90, samples)",
                   format("%.2f", median(values)) + " / " +
                       format("%.2f ms", percentile_90(values)) +
                       format(", %.0f", static_cast<double>(values.size())));
    }

    length_row(table, "right-answer figure, first tone to silence", samples["right figure"], 110);
    length_row(table, "wrong-answer figure", samples["wrong figure"], 1575);
    length_row(table, "click: its tone", samples["click tone"], 40);
    length_row(table, "click: its tone and the pause after it", samples["click"], 90);
    length_row(table, "title pass, banner to banner", samples["title pass"], 800);

    const auto& echo = samples["echo"];
    table.add(
        budget_row("answer to a key, sound on: key to the echo on the terminal", echo,
                   format("%.2f ms", median(echo)) + format(" (p90 %.2f ms)", percentile_90(echo)),
                   "< 5 ms", !echo.empty() && percentile_90(echo) < 5));
    table.note("key to the click's tone (median)", format("%.2f ms", median(samples["click at"])));

    const auto& gaps = samples["frame gap"];
    // The shortest gap matters here, not the median: one pair of frames sent too close together
    // breaks the limit. min_element() on an empty list returns the end, which must not be read,
    // hence the test.
    const double shortest_gap = gaps.empty() ? 0 : *std::min_element(gaps.begin(), gaps.end());
    const auto& sent = samples["sent frame gap"];
    const double shortest_sent = sent.empty() ? 0 : *std::min_element(sent.begin(), sent.end());
    const auto& rate = samples["frames per second"];
    // At most one frame per display refresh, as the program hands them to the terminal device.
    table.add(budget_row("answer-prompt animation: shortest time between frames sent", sent,
                         format("%.2f ms", shortest_sent), ">= 16.67 ms",
                         shortest_sent >= 1000.0 / 60.0 - 0.01));
    // The budget is a minimum time of 1000 / 60 = 16.67 ms, less 0.01 ms for rounding, so 16.66
    // passes and 16.65 does not.
    table.note("frames per second on the terminal", format("%.1f /s", median(rate)));
    table.note("median time between frames, sent / on the terminal",
               format("%.2f", median(sent)) + format(" / %.2f ms", median(gaps)));
    table.note("shortest time between frames on the terminal (the reader's jitter too)",
               format("%.2f ms", shortest_gap));
    const auto& grow = samples["growing window frames"];
    // Each of the 16 steps should reach the terminal as a frame of its own. A smaller count means
    // that some steps were not seen separately.
    table.add(budget_row("growing window: frames while it grows (16 steps)", grow,
                         format("%.0f", median(grow)), ">= 16", median(grow) >= 16));

    const auto& startup = samples["start-up"];
    table.add(budget_row("start-up: process start to the first frame", startup,
                         format("%.2f ms", median(startup)), "< 15 ms", median(startup) < 15));

    const double game_ms = median(game.cpu_ms);
    table.add(budget_row("CPU of a whole 100-question game, scripted device", game.cpu_ms,
                         format("%.2f ms", game_ms), "< 20 ms", game_ms < 20));
    table.note("questions / frames / virtual minutes", format("%.0f", game.questions) + " / " +
                                                           format("%.0f", game.frames) + " / " +
                                                           format("%.1f", game.virtual_minutes));
    table.note("replay shows what the recorded game showed", game.replayed_exactly ? "yes" : "NO");

    // The pixel screens' renderer (canvas and window): figures without a budget of their own.
    const PixelRenderCost pixels = measure_pixel_render();
    // The empty budget and the missing mark keep this row out of the pass or fail result. It goes
    // in through add() because it is a figure in its own right, not a note on the row above.
    table.add({"pixel renderer: a whole 720x400 frame", format("%.1f us", pixels.whole_frame_us),
               "", std::nullopt});
    table.add({"pixel renderer: a frame with one changed cell",
               format("%.2f us", pixels.one_cell_us), "", std::nullopt});
    table.note("pixels to copy after it", format("%.0f", pixels.one_cell_pixels));

    const double dummy = median(samples["peak KiB dummy driver"]);
    const double probing = median(samples["peak KiB probing driver"]);
    // The budget is held against the higher of the two medians, so it has to hold both with a
    // device that plays and with SDL's probing.
    const double peak = std::max(dummy, probing);
    // Memory budgets and floors are given in MiB.
    table.add(budget_row("peak resident memory, sound on", samples["peak KiB dummy driver"],
                         memory(peak), "< 10 MiB", peak < kMemoryBudgetKib));
    table.note("SDL's dummy driver (an audio device that plays)", memory(dummy));
    table.note("SDL probing the machine (no sound card here: silent)", memory(probing));
    table.note("sound off", memory(median(samples["peak KiB sound off"])));
}

// The plain edition's figures: whole games from a file of answers, answers timed on pipes.
void plain_figures(BudgetTable& table) {
    std::fprintf(stderr, "plain edition ...\n");
    const PlainCost plain = measure_plain(kPlainGames, kPlainAnswers);
    const double cpu = median(plain.game_cpu_ms);
    // A game that broke off early would look cheap, so the CPU figure passes only if the games
    // were completed.
    table.add(budget_row("plain text: CPU of a whole 100-question game from a pipe, sound off",
                         plain.game_cpu_ms, format("%.0f ms", cpu), "< 2000 ms",
                         plain.completed && cpu < 2000));
    const double peak = median(plain.peak_kib);
    table.add(budget_row("plain text: peak resident memory of that game", plain.peak_kib,
                         memory(peak), "< 5 MiB", peak < kPlainMemoryBudgetKib));
    const auto& answer = plain.answer_ms;
    table.add(budget_row(
        "plain text: a key written to its verdict read, median", answer,
        format("%.3f ms", median(answer)) + format(" (p90 %.3f ms)", percentile_90(answer)),
        "< 1 ms", median(answer) < 1));
    table.note("the saved game on the disk of /tmp, its fsync before the verdict (median)",
               format("%.3f ms", median(plain.answer_on_disk_ms)));
    table.note("the saved game on the disk of /tmp: CPU of the whole game (median)",
               format("%.0f ms", median(plain.game_on_disk_cpu_ms)));
}

#ifdef OQ_BENCH_WINDOW
// The desktop window's figures (sound off), on an Xvfb of its own.
void window_figures(BudgetTable& table, const Options& options) {
    Samples samples;
    std::optional<TextSpot> spot;
    for (int run = 0; run < options.runs; ++run) {
        std::fprintf(stderr, "window run %d of %d ...\n", run + 1, options.runs);
        const WindowTour tour = window_tour(std::chrono::seconds(options.seconds));
        if (!tour.complete) {
            std::fprintf(stderr, "window run %d: the game did not reach every screen\n", run + 1);
        }
        // The costs of an incomplete tour are kept, since each belongs to a screen that was
        // measured. The peak memory below is taken from complete tours only: a game that stopped
        // early may not have reached its highest use.
        for (const auto& [screen, cost] : tour.costs) {
            samples["cpu " + screen].push_back(cost.cpu_percent);
            samples["wakeups " + screen].push_back(cost.wakeups_per_second);
            samples["server " + screen].push_back(cost.server_cpu_percent);
        }
        if (tour.complete) samples["peak KiB"].push_back(static_cast<double>(tour.peak_kib));
        if (!spot) spot = tour.startup_question;
    }
    // Without a spot from any run the loop does not start, and the start-up row then shows as not
    // measured. A start that fails is not repeated, so there can be fewer than five samples.
    for (int i = 0; spot && i < kWindowStartups; ++i) {
        if (const auto ms = window_first_frame_ms(*spot)) samples["start-up"].push_back(*ms);
    }

    // Budgets in percent of CPU, one for each screen. The names are the keys under which
    // window_tour() returns its costs, so they have to match them exactly.
    const std::pair<const char*, double> screens[] = {
        {"instructions", 0.5}, {"start-up question", 0.5}, {"title", 1.0}, {"answer prompt", 2.0}};
    for (const auto& [screen, budget] : screens) {
        const auto& cpu = samples[std::string("cpu ") + screen];
        const double value = median(cpu);
        table.add(budget_row(std::string("window CPU: ") + screen, cpu, percent(value),
                             format("< %.1f %%", budget), value < budget));
        table.note("wake-ups per second / the X server's CPU",
                   format("%.0f /s", median(samples[std::string("wakeups ") + screen])) + " / " +
                       percent(median(samples[std::string("server ") + screen])));
    }
    const auto& startup = samples["start-up"];
    table.add(budget_row("window start-up: start to the dialog on the X server (median of 5)",
                         startup, format("%.1f ms", median(startup)), "< 150 ms",
                         median(startup) < 150));
    if (!startup.empty()) {
        table.note("fastest / slowest",
                   format("%.1f", *std::min_element(startup.begin(), startup.end())) + " / " +
                       format("%.1f ms", *std::max_element(startup.begin(), startup.end())));
    }
    const auto& peak = samples["peak KiB"];
    table.add(budget_row("window peak resident memory, sound off", peak, memory(median(peak)),
                         "< 40 MiB", median(peak) < kWindowMemoryBudgetKib));
}
#endif

}  // namespace
}  // namespace oq::bench

int main(int argc, char** argv) {
    using namespace oq::bench;
    const Options options = parse_options(argc, argv);
    print_header(options);
    BudgetTable table;
    if (options.terminal) terminal_figures(table, options);
    if (options.plain) plain_figures(table);
#ifdef OQ_BENCH_WINDOW
    if (options.window) window_figures(table, options);
#else
    // Without the window part no rows are added for it, so a default call prints this line and its
    // exit status rests on the other figures alone.
    if (options.window) std::fprintf(stderr, "the window's figures need SDL2 and Xlib's headers\n");
#endif
    table.print();
    // The exit status lets a script tell the outcome: 0 only when every figure with a budget was
    // measured and met it.
    return table.all_met() ? 0 : 1;
}
