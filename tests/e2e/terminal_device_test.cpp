// The terminal device as a player sees it, on the device probe's known scenes: glyphs, colours,
// monochrome, cursor kinds, the border, small terminals, keys, signals and the restored terminal.
#include <dirent.h>
#include <signal.h>

#include <string>

#include "console/cp437.hpp"
#include "e2e_support.hpp"

namespace oq::testing {
namespace {

using oq::console::cp437_to_ascii;
using oq::console::cp437_to_unicode;

// Builds the expected text from the console's own conversion table, so a comparison with it checks
// what was drawn and not whether the table itself is right.
std::string utf8_of(std::uint8_t c) {
    std::string s;
    oq::console::append_utf8(s, cp437_to_unicode(c));
    return s;
}

// The probe's glyph scene puts byte c at column 1 + 2 * (c % 32), row 1 + c / 32.
int glyph_x(int c) {
    // Byte 130 has remainder 2, so it stands in column 5. The gap after each glyph keeps a wrongly
    // wide one from hiding its neighbour.
    return 1 + 2 * (c % 32);
}
int glyph_y(int c) {
    // Bytes 0 to 255 fill rows 1 to 8; 130 / 32 is 4, so byte 130 stands in row 5.
    return 1 + c / 32;
}

// The tests take the Z in the last cell as the sign that the scene has arrived, and wait for it
// before reading any other cell. The position is the terminal's own, so this holds only while the
// terminal is 80x25.
bool glyphs_shown(const PlayerSession& s) {
    return s.text(80, 25, 1) == "Z";
}

TEST(TerminalDevice, ShowsEveryCodePage437GlyphAsUnicode) {
    auto game = start_probe("glyphs");
    ASSERT_TRUE(game->wait_until([&] { return glyphs_shown(*game); }))
        << game->screen().screen_text();
    for (int c = 0; c < 256; ++c) {
        EXPECT_EQ(game->text(glyph_x(c), glyph_y(c), 1), utf8_of(static_cast<std::uint8_t>(c)))
            << "byte " << c;
    }
    // These literals do not come from the conversion table, so they catch a wrong entry that the
    // loop above would accept on both sides.
    EXPECT_EQ(game->text(glyph_x(130), glyph_y(130), 1), "é");
    EXPECT_EQ(game->text(glyph_x(16), glyph_y(16), 1), "►");
    // Writing the bottom-right cell scrolled nothing: row 1 still starts with byte 0's blank.
    EXPECT_EQ(game->text(glyph_x(1), glyph_y(1), 1), "☺");
    // A cell is never sent as a control byte (a bell would ring, a shift would change charset).
    for (unsigned char b : game->output()) {
        // The byte is unsigned so that the bytes of UTF-8 characters, 0x80 and up, do not turn
        // negative and count as control bytes.
        if (b < 0x20) {
            // Esc opens the terminal's sequences, and the other four can move the cursor. Any
            // other control byte must have come from a cell.
            EXPECT_TRUE(b == 0x1b || b == '\r' || b == '\n' || b == '\b' || b == '\t') << int(b);
        }
    }
}

TEST(TerminalDevice, ShowsTheSixteenColoursWithBrightAsColourNotBold) {
    auto game = start_probe("glyphs");
    ASSERT_TRUE(game->wait_until([&] { return glyphs_shown(*game); }));
    // Row 10 holds one glyph for each foreground, all on blue: colour 14, for example, stands in
    // column 1 + 2 * 14 = 29.
    for (int fg = 0; fg < 16; ++fg) {
        const CellLook on_blue = game->cell(1 + 2 * fg, 10);
        EXPECT_TRUE(looks_like(on_blue.fg, kVga[fg]))
            << "foreground " << fg << ": " << on_blue.fg.r << "," << on_blue.fg.g << ","
            << on_blue.fg.b << " index " << on_blue.fg_index;
        EXPECT_TRUE(looks_like(on_blue.bg, kVga[1])) << "background under " << fg;
        EXPECT_FALSE(on_blue.bold) << "bright as bold: " << fg;
        EXPECT_FALSE(on_blue.blink);
    }
    // Only eight backgrounds exist, because the top bit of a PC text attribute means blink and
    // leaves three bits for the background.
    for (int bg = 0; bg < 8; ++bg) {
        const CellLook cell = game->cell(1 + 2 * bg, 12);
        EXPECT_TRUE(looks_like(cell.bg, kVga[bg])) << "background " << bg;
        // A colour comparison alone could pass for black on a terminal whose default background is
        // black too, so the flag is checked as well.
        EXPECT_FALSE(cell.default_bg) << "the player's theme shows through at " << bg;
    }
    EXPECT_FALSE(game->cell(40, 20).default_bg) << "blank cells have the theme's background";
}

// Blinking glyphs come and go as the console turns the blink, in their own colours; the terminal
// is never asked to blink them itself (at its own rate, or not at all as kitty).
TEST(TerminalDevice, BlinkingGlyphsComeAndGoByTheConsolesBlink) {
    auto game = start_probe("glyphs");
    ASSERT_TRUE(game->wait_until([&] { return glyphs_shown(*game); }));
    // True only when all sixteen cells of row 11 show the glyph, so a row caught halfway through a
    // redraw counts as neither half.
    const auto row_shows = [&](const char* glyph) {
        for (int fg = 0; fg < 16; ++fg) {
            if (game->text(1 + 2 * fg, 11, 1) != glyph) return false;
        }
        return true;
    };
    // Waiting for the halves in this order proves that the blink keeps turning: off, on and off
    // again, each change within two seconds. If the scene is first seen in its blank half, the
    // first wait lasts until the glyphs return.
    for (const char* half : {"*", " ", "*", " "}) {
        ASSERT_TRUE(game->wait_until([&] { return row_shows(half); }, 2s))
            << "waiting for \"" << half << "\"\n"
            << game->screen().screen_text();
        // The cells are read straight after the wait, without settling, since a pause could let
        // the next half of the blink in.
        for (int fg = 0; fg < 16; ++fg) {
            const CellLook blinking = game->cell(1 + 2 * fg, 11);
            EXPECT_FALSE(blinking.blink) << "foreground " << fg + 16;
            // A blank shows no ink, so its foreground says nothing and is checked only in the
            // shown half.
            if (*half == '*') {
                EXPECT_TRUE(looks_like(blinking.fg, kVga[fg])) << fg + 16;
            }
            EXPECT_TRUE(looks_like(blinking.bg, kVga[0])) << fg + 16;
            EXPECT_EQ(game->text(1 + 2 * fg, 10, 1), "#") << "a cell that does not blink";
        }
    }
}

TEST(TerminalDevice, EightColourTerminalShowsBrightAsBold) {
    auto game = start_probe("glyphs", Look{.term = "xterm"});
    ASSERT_TRUE(game->wait_until([&] { return glyphs_shown(*game); }));
    // The PC numbers colours with blue as 1 and red as 4, the terminal the other way round, so
    // brown 6 (binary 110) becomes index 3 (011). Yellow 14 is 6 + 8: the same index 3, with the 8
    // shown as bold. Only bold tells the two apart here.
    const CellLook yellow = game->cell(1 + 2 * 14, 10);
    EXPECT_TRUE(yellow.bold);
    EXPECT_EQ(yellow.fg_index, 3);
    const CellLook brown = game->cell(1 + 2 * 6, 10);
    EXPECT_FALSE(brown.bold);
    EXPECT_EQ(brown.fg_index, 3);
}

TEST(TerminalDevice, WithoutUtf8ShowsAsciiStandInsOnly) {
    auto game = start_probe("glyphs", Look{.locale = "C"});
    ASSERT_TRUE(game->wait_until([&] { return glyphs_shown(*game); }));
    // A sample of symbols, an accented letter, shading, frame lines and blocks, none of which
    // ASCII has.
    for (int c : {1, 16, 130, 176, 201, 205, 219, 254}) {
        EXPECT_EQ(game->text(glyph_x(c), glyph_y(c), 1),
                  std::string(1, cp437_to_ascii(static_cast<std::uint8_t>(c))))
            << "byte " << c;
    }
    // Stops at the first bad byte, where an EXPECT would report every one of them.
    for (unsigned char b : game->output()) ASSERT_LT(b, 0x80) << "8-bit byte sent";
}

TEST(TerminalDevice, MonochromeShowsGreysWithUnderlineAndReverse) {
    auto game = start_probe("mono");
    ASSERT_TRUE(game->wait_for_text("M M M M M"));  // the blinking one in its shown half
    struct Expect {
        int x;
        Rgb fg, bg;
        bool underline, blink;
        const char* what;
    };
    // The attributes are read as a monochrome adapter reads them: 9 is 8 for bright plus 1 for
    // underline, 0x70 is black on light grey, and 0x87 is 0x80 for blink plus 7. Blink is expected
    // false even for the last, as the terminal must not be asked for it.
    const Expect cases[] = {
        {1, kVga[7], kVga[0], false, false, "7: light grey"},
        {3, kVga[15], kVga[0], true, false, "9: bright, underlined"},
        {5, kVga[15], kVga[0], false, false, "15: bright"},
        {7, kVga[0], kVga[7], false, false, "0x70: reverse"},
        {9, kVga[7], kVga[0], false, false, "0x87: blinking, drawn by its halves"},
    };
    for (const Expect& e : cases) {
        const CellLook c = game->cell(e.x, 1);
        EXPECT_TRUE(looks_like(c.fg, e.fg)) << e.what;
        EXPECT_TRUE(looks_like(c.bg, e.bg)) << e.what;
        EXPECT_EQ(c.underline, e.underline) << e.what;
        EXPECT_EQ(c.blink, e.blink) << e.what;
        EXPECT_TRUE(c.fg.r == c.fg.g && c.fg.g == c.fg.b) << e.what << ": not a grey";
    }
}

TEST(TerminalDevice, CursorKindsAreUnderlineBlockAndNoneAndThePlayersComesBack) {
    // Each key takes the scene one step on, from underline to block to hidden, and the third ends
    // it.
    auto game = start_probe("cursors");
    ASSERT_TRUE(game->wait_for_text("underline"));
    // The word can arrive before the sequences that place and shape the cursor, so the output must
    // settle before the cursor is read.
    game->settle();
    EXPECT_TRUE(game->screen().cursor_visible());
    EXPECT_TRUE(game->screen().cursor_blinks());
    EXPECT_EQ(game->screen().cursor_shape(), 2);  // VTERM_PROP_CURSORSHAPE_UNDERLINE
    EXPECT_EQ(game->screen().cursor_x(), 5);
    EXPECT_EQ(game->screen().cursor_y(), 5);
    game->press("x");
    ASSERT_TRUE(game->wait_for_text("block"));
    game->settle();
    EXPECT_TRUE(game->screen().cursor_visible());
    EXPECT_EQ(game->screen().cursor_shape(), 1);  // VTERM_PROP_CURSORSHAPE_BLOCK
    game->press("x");
    ASSERT_TRUE(game->wait_for_text("hidden"));
    game->settle();
    EXPECT_FALSE(game->screen().cursor_visible());
    game->press("x");
    const auto status = game->wait_exit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 0);
    expect_terminal_restored(*game);
    // This sequence gives the cursor back the terminal's default style. Without it the player's
    // shell would keep the block or underline.
    EXPECT_NE(game->output().find("\x1b[0 q"), std::string::npos) << "cursor style not reset";
}

TEST(TerminalDevice, LargerTerminalCentresTheScreenInTheBorderColour) {
    // The spare 20 columns and 5 rows are halved, rounding down, to margins of 10 and 2. The
    // game's first cell therefore falls on column 11, row 3, and its area ends at column 90, row
    // 27.
    auto game = start_probe("border", Look{.rows = 30, .cols = 100});
    ASSERT_TRUE(game->wait_for_text("border"));
    game->settle();
    EXPECT_EQ(game->text(11, 3, 6), "border") << game->screen().screen_text();
    // Two opposite corners, then the cells that touch the game's area on the left, on the right
    // and below, where an error of one would show.
    for (auto [x, y] : {std::pair{1, 1}, {100, 30}, {10, 15}, {91, 15}, {50, 28}}) {
        EXPECT_TRUE(looks_like(game->cell(x, y).bg, kVga[4])) << x << "," << y;
    }
    EXPECT_TRUE(looks_like(game->cell(11, 15).bg, kVga[0]));
    game->press("x");
    ASSERT_TRUE(game->wait_until([&] { return looks_like(game->cell(1, 1).bg, kVga[2]); }));
}

TEST(TerminalDevice, SmallTerminalShowsANoticeUntilItGrows) {
    auto game = start_probe("keys", Look{.rows = 20, .cols = 60});
    // The notice gives the size needed and the present one, columns first, while resize takes rows
    // first: resize(10, 30) below shows as 30x10.
    ASSERT_TRUE(game->wait_for_text("80x21")) << game->screen().screen_text();
    EXPECT_TRUE(game->wait_for_text("60x20")) << game->screen().screen_text();
    EXPECT_TRUE(game->wait_for_text("Ctrl-C ends the game")) << game->screen().screen_text();
    game->resize(25, 80);
    ASSERT_TRUE(game->wait_for_text("ready")) << game->screen().screen_text();
    game->resize(10, 30);
    ASSERT_TRUE(game->wait_for_text("30x10")) << game->screen().screen_text();
    game->resize(26, 90);
    ASSERT_TRUE(game->wait_for_text("ready"));
    game->settle();
    // Ten spare columns put the game's first column at 6; the one spare row halves to 0, so its
    // first row stays at 1.
    EXPECT_EQ(game->text(6, 1, 5), "ready") << game->screen().screen_text();
    // Keys still work after all this.
    game->press("q");
    const auto status = game->wait_exit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 0);
}

TEST(TerminalDevice, TerminalOf80x24IsAskedToGrowAndPutBack) {
    auto game = start_probe("keys", Look{.rows = 24, .cols = 80});
    // Ungrown, the screen shows in 24 rows, one blank row left out.
    ASSERT_TRUE(game->wait_for_text("ready"));
    EXPECT_EQ(game->text(1, 1, 5), "ready");
    EXPECT_NE(game->output().find("\x1b[8;25;80t"), std::string::npos);
    game->resize(25, 80);  // as a terminal that honours the request would
    game->press("x");
    // 120 is the code of x. Waiting for it shows that keys are still read after the resize, before
    // q ends the program.
    ASSERT_TRUE(game->wait_for_text("120"));
    game->press("q");
    ASSERT_TRUE(game->wait_exit());
    EXPECT_NE(game->output().find("\x1b[8;24;80t"), std::string::npos) << "size not put back";
}

TEST(TerminalDevice, KeysReadAsThePcReadsThem) {
    auto game = start_probe("keys");
    ASSERT_TRUE(game->wait_for_text("ready"));
    struct Press {
        std::string bytes;
        std::string shown;
    };
    // Keys outside the character set read as 27 followed by a scan code. The keypad's 1 reads as
    // the plain digit, é as its code page 437 byte, and the unknown sequence before x leaves no
    // key behind.
    const Press presses[] = {
        {"\x1b[A", "27 72"}, {"\x1bOB", "27 80"},  {"\x1b[24~", "27 134"}, {"\x1bOP", "27 59"},
        {"\x1bOq", "49"},    {"\r", "13"},         {"\x7f", "8"},          {"\t", "9"},
        {"\xc3\xa9", "130"}, {"\x1b[99~x", "120"}, {"\x1b", "27"},
    };
    // Row 1 holds the word ready, and each press is shown on a row of its own below it.
    int row = 2;
    for (const Press& p : presses) {
        game->press(p.bytes);
        ASSERT_TRUE(game->wait_until([&] {
            // The added space ends the number, so 8 is not found in 80, nor 13 in 130. Waiting for
            // each row before the next press also keeps the bytes of two keys from running
            // together.
            return game->screen().row(row).find(p.shown + " ") == 0;
        })) << "after "
            << p.shown << ":\n"
            << game->screen().screen_text();
        ++row;
    }
    // (A sequence split across reads is the decoder's test: here the gap would depend on how
    // busy the machine is.)
    game->press("q");
    const auto status = game->wait_exit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 0);
    expect_terminal_restored(*game);
}

TEST(TerminalDevice, CtrlCEndsWith255AndCaretCOnTheRestoredTerminal) {
    auto game = start_probe("keys");
    ASSERT_TRUE(game->wait_for_text("ready"));
    game->press("\x03");
    const auto status = game->wait_exit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 255);
    expect_terminal_restored(*game);
    EXPECT_TRUE(game->screen().contains("^C")) << game->screen().screen_text();
}

TEST(TerminalDevice, CtrlZGivesTheTerminalBackAndTakesItAgain) {
    // In the test's pseudo-terminal no shell takes the stopped job, so the kernel does not stop
    // it: the device gives the terminal back and takes it again at once, with the screen redrawn.
    auto game = start_probe("keys");
    ASSERT_TRUE(game->wait_for_text("ready"));
    game->settle();
    // The output already holds the switch to the game's screen made at start-up, so only what
    // comes after this point may count.
    const std::size_t before = game->output().size();
    game->press("\x1a");
    ASSERT_TRUE(game->wait_until([&] {
        const std::string since = game->output().substr(before);
        const auto left = since.find("\x1b[?1049l");
        // The search for the return starts at the leave, so the two must come in that order.
        return left != std::string::npos && since.find("\x1b[?1049h", left) != std::string::npos;
    })) << "no leave and enter after Ctrl-Z";
    game->settle();
    EXPECT_TRUE(game->screen().alternate_screen());
    EXPECT_EQ(game->text(1, 1, 5), "ready");
    game->press("\x1b[B");
    ASSERT_TRUE(game->wait_for_text("27 80"));
}

TEST(TerminalDevice, TerminationSignalsRestoreTheTerminal) {
    // Each signal ends the program, so each needs a new one.
    for (int signal : {SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT}) {
        auto game = start_probe("keys");
        ASSERT_TRUE(game->wait_for_text("ready"));
        game->settle();
        game->send_signal(signal);
        const auto status = game->wait_exit();
        ASSERT_TRUE(status) << "signal " << signal;
        // The program must die of the signal itself and not exit with a code, so that whoever
        // started it sees the true cause.
        EXPECT_EQ(status->signal, signal);
        expect_terminal_restored(*game);
    }
}

TEST(TerminalDevice, ClosedTerminalEndsTheProgram) {
    auto game = start_probe("wait");
    ASSERT_TRUE(game->wait_for_text("waiting"));
    game->hang_up();
    const auto status = game->wait_exit();
    // Only the end is checked, since the closed terminal can no longer show what was restored.
    ASSERT_TRUE(status) << "still running after its terminal closed";
}

TEST(TerminalDevice, SoundPlaysAndNothingReachesTheScreenFromAudio) {
    // ALSA with no configuration complains on standard error; none of it may reach the screen.
    auto game = start_probe("sound", Look{.env = {{"SDL_AUDIODRIVER", "alsa"},
                                                  {"ALSA_CONFIG_PATH", "/nonexistent/alsa.conf"}}});
    ASSERT_TRUE(game->wait_for_text("sounded"));
    game->settle();
    EXPECT_EQ(game->screen().row(2).find_first_not_of(' '), std::string::npos)
        << game->screen().screen_text();
    // The raw output is searched too, because a message could have been drawn over before the
    // screen was read.
    EXPECT_EQ(game->output().find("ALSA"), std::string::npos);
    game->press("x");
    const auto status = game->wait_exit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 0);
}

TEST(TerminalDevice, SoundOnTheDummyDriverRunsTheWholeAudioPath) {
    auto game = start_probe("sound");
    ASSERT_TRUE(game->wait_for_text("sounded"));
    game->press("x");
    const auto status = game->wait_exit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 0);
    expect_terminal_restored(*game);
}

// Linux lists each thread of a process as an entry in this folder. A result of 1 means the main
// thread alone, and 0 that the folder could not be opened, as when the process is gone.
int thread_count(pid_t pid) {
    int count = 0;
    if (DIR* dir = ::opendir(("/proc/" + std::to_string(pid) + "/task").c_str())) {
        while (const dirent* entry = ::readdir(dir)) count += entry->d_name[0] != '.';
        ::closedir(dir);
    }
    return count;
}

TEST(TerminalDevice, OverSshTheSpeakerStaysClosed) {
    // An open audio device runs a thread of its own; over SSH none may be opened on the host.
    auto local = start_probe("sound");
    ASSERT_TRUE(local->wait_for_text("sounded"));
    // The local run is the control: without it, a speaker that never opens anywhere would pass the
    // check over SSH.
    EXPECT_GT(thread_count(local->pid()), 1) << "the speaker did not open at all";
    // SSH servers set this variable for the sessions they start, so setting it makes the run look
    // remote.
    auto remote = start_probe("sound", Look{.env = {{"SSH_CONNECTION", "10.0.0.1 5 10.0.0.2 22"}}});
    ASSERT_TRUE(remote->wait_for_text("sounded"));
    EXPECT_EQ(thread_count(remote->pid()), 1);
}

}  // namespace
}  // namespace oq::testing
