// Another volume in play: the example volume played through on the scripted device, its name
// wherever the game names it, its rank titles, and the title's VOLUME line in half blocks for
// the numerals I to X (and none for another name).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "console/scripted/scripted_device.hpp"
#include "engine/run_game.hpp"
#include "engine/scoring.hpp"
#include "engine/volume_parser.hpp"
#include "screens/instructions_text.hpp"
#include "screens/order_info.hpp"
#include "screens/title.hpp"
#include "screens/title_art.hpp"
#include "support/game_session.hpp"

namespace oq::game::testing {
namespace {

std::shared_ptr<const Volume> read_volume(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ParsedVolume parsed = parse_volume(bytes);
    EXPECT_TRUE(parsed.volume) << path;
    return parsed.volume ? std::make_shared<const Volume>(std::move(*parsed.volume)) : nullptr;
}

std::shared_ptr<const Volume> example_volume() {
    static const auto volume = read_volume(OQ_SOURCE_DIR "/data/example-volume.txt");
    return volume;
}

// Our volume under another name.
std::shared_ptr<const Volume> renamed(std::string name) {
    auto volume = std::make_shared<Volume>(our_volume());
    volume->name = std::move(name);
    volume->content_hash = 1;
    return volume;
}

// One screen procedure run on a volume until it waits for a key the script does not have.
struct VolumeScreen {
    explicit VolumeScreen(const Volume& volume) : game{con, windows, {}, {}, nullptr, volume} {}

    void show(const std::function<void()>& steps) {
        try {
            con.run(steps);
        } catch (const console::ScriptExhausted&) {
        }
    }
    // A row of the screen, the banner's glyphs as the art's stand-ins ('#', '_', '^').
    std::string art_row(int y) const {
        std::string out;
        for (int x = 1; x <= 80; ++x) {
            const std::uint8_t c = con.cell(x, y).ch;
            out += c == 219 ? '#' : c == 220 ? '_' : c == 223 ? '^' : static_cast<char>(c);
        }
        return out;
    }
    std::string text(int x, int y, int length) const {
        std::string out;
        for (int i = 0; i < length; ++i) out += static_cast<char>(con.cell(x + i, y).ch);
        return out;
    }

    console::ScriptedDevice dev{1, 60'000};
    console::Console con{dev};
    console::WindowKit windows{con};
    Game game;
};

TEST(VolumeGame, TheExampleVolumePlaysThroughToItsOwnTopRank) {
    const auto volume = example_volume();
    ASSERT_TRUE(volume);
    PlayerDevice dev(20270103, [](int) { return Move::right; });
    dev.use_volume(*volume);
    script_opening(dev.keys());
    std::string status;
    dev.at_each_question = [&](int turn) {
        if (turn == 1) status = dev.text(2, 2, 24);
    };
    StartupAnswers answers;
    answers.volume = volume;
    EXPECT_EQ(run_game(dev, answers), 0);
    EXPECT_EQ(dev.turns_answered(), 100);
    EXPECT_EQ(status, "ORBITALQUIZ - VOLUME III");
    ASSERT_TRUE(dev.end_of_game_screen());
    std::string rank_row;
    for (int x = 1; x <= 80; ++x)
        rank_row += static_cast<char>(dev.end_of_game_screen()->at(x, 7).ch);
    EXPECT_NE(rank_row.find("With 130 points, your rank is Keeper of the Sky Charts!"),
              std::string::npos)
        << rank_row;
    // The other-games screen names the volume, centred, as its last screen.
    EXPECT_EQ(dev.text(28, 1, 24), "ORBITALQUIZ - VOLUME III");
}

TEST(VolumeGame, RankTitlesRunFromRank1AtNoPointsToRank15AtTheTop) {
    const Volume& volume = *example_volume();
    EXPECT_EQ(rank_title(0, volume), "Cloud Gazer");
    EXPECT_EQ(rank_title(7, volume), "Backyard Stargazer");
    EXPECT_EQ(rank_title(45, volume), "Variable Star Timer");
    EXPECT_EQ(rank_title(130, volume), "Keeper of the Sky Charts");
    // A volume without rank titles keeps ours.
    EXPECT_EQ(rank_title(45, *renamed("VOLUME II")), "Helmsman");
}

TEST(VolumeGame, TheTitleDrawsTheNumeralInTheSameLettersOrNoVolumeLine) {
    // Ours, exactly as it always was.
    const Banner<3, std::string> ours = volume_banner("I");
    EXPECT_EQ(ours.first_column, 19);
    EXPECT_EQ(ours.rows[0], "##   ## _#^^#_ ##   ##  ## ##_ _## ##^^   ^#^");
    EXPECT_EQ(ours.rows[1], " ## ##  ##  ## ##   ##  ## ## ^ ## ##^     # ");
    EXPECT_EQ(ours.rows[2], "  ^#^   ^#__#^ ##__ ^#__#^ ##   ## ##__   _#_");

    const struct {
        const char* name;
        const char* row20;  // from column 1, the blanks at its end left out
    } cases[] = {
        {"VOLUME X", "                ##   ## _#^^#_ ##   ##  ## ##_ _## ##^^   ^#_ _#^"},
        {"VOLUME IV", "              ##   ## _#^^#_ ##   ##  ## ##_ _## ##^^   ^#^ ##   ##"},
        {"THE SKY", ""},
        {"VOLUME XI", ""},
    };
    for (const auto& c : cases) {
        const auto volume = renamed(c.name);
        VolumeScreen screen(*volume);
        screen.dev.keys().at(1000, ' ');
        screen.show([&] { title_screen(screen.game); });
        std::string row = screen.art_row(20);
        row.erase(row.find_last_not_of(' ') + 1);
        EXPECT_EQ(row, c.row20) << c.name;
        // The banner above it is the same for every volume.
        EXPECT_NE(screen.art_row(4).find('#'), std::string::npos) << c.name;
    }
}

TEST(VolumeGame, FramesAndTitleBoxesCentreALongerName) {
    VolumeScreen screen(*example_volume());
    screen.show([&] { order_info_screen(screen.game, true); });
    EXPECT_EQ(screen.text(27, 1, 28), "\x10 ORBITALQUIZ - VOLUME III \x11");
    // The statement ends where ours ends, before its bright word.
    EXPECT_EQ(screen.text(16, 5, 39), "ORBITALQUIZ - VOLUME III is a SHAREWARE");

    VolumeScreen instructions(*example_volume());
    instructions.show([&] { instructions_screen(instructions.game); });
    EXPECT_EQ(instructions.text(27, 3, 26), " ORBITALQUIZ - VOLUME III ");
    EXPECT_EQ(instructions.text(27, 2, 26), std::string(26, '\xdc'));
}

}  // namespace
}  // namespace oq::game::testing
