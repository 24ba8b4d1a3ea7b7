// The end-of-game screen over the question screen, and the other-games screen that ends the
// program.
#include "screens/end_screens.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/centring.hpp"
#include "engine/saving.hpp"
#include "engine/scoring.hpp"
#include "screens/game_words.hpp"
#include "screens/order_info.hpp"
#include "screens/presentation.hpp"
#include "screens/volume_title.hpp"

namespace oq::game {
namespace {

using console::centred_column;

// The column is where the text starts, and the text brings its own leading and trailing space so
// that the coloured bar reaches one cell past the words on both sides.
struct Banner {
    int column;
    ColorPair back;
    int border;
    std::string_view text;
};

// The text is 50 characters long, so from column 15 it covers columns 15 to 64. A changed wording
// needs a new column, as nothing centres the banner when it is drawn.
constexpr Banner kCompletedBanner{
    15, {2, 7}, 4, " Congratulations, you have completed ORBITALQUIZ! "};
constexpr Banner kUnfinishedBanner{20, {4, 7}, 2, " You have not yet finished ORBITALQUIZ! "};
constexpr int kBannerRow = 5;

// Row i belongs to reference i. The drawing loop counts the references, not the rows, so a new
// reference needs a row here too, or the loop reads past the end of this array.
constexpr int kReferenceRows[] = {12, 14, 16};
constexpr std::string_view kReferences[] = {
    "The Skyguard Companion, by Idris Pellamy and Lorna Vantresca",
    "Logbook of the Kestrel Seven: Every Mission Charted, by Tamsin Verrick",
    "Watch and Ward: Skyguard Season by Season, by Corwin Fellbright",
};

// Paired by index with the promotion lines, under the same rule as the reference rows.
constexpr int kPromotionRows[] = {19, 20};
constexpr std::string_view kPromotion[] = {
    "More volumes of ORBITALQUIZ test every corner of the Skyguard service.",
    "Order them from Ombrex Software: the page that follows tells you how!",
};

constexpr std::string_view kReferencesTitle = "References:";

constexpr std::string_view kEndPrompt = "< Press any key to end game. >";

// The maker's other games from row 4 on, one line per row: two heading lines, then four entries
// with a blank row after each. No line reaches column 80, so none of them wraps.
constexpr std::string_view kOtherGamesMaker = "An Ombrex Software Production";
constexpr std::string_view kGreeting = "Have a nice day,";
constexpr std::string_view kSignature = "Quennelbrook";

// The 17 strings take rows 4 to 20, the last empty one leaving a blank row before the greeting on
// row 21 and the signature on row 22. Three rows of the 25 remain for longer text.
constexpr std::string_view kAdvertisement[] = {
    "Quennelbrook has written more programs for Ombrex Software.  If you enjoyed",
    "this quiz, ask your dealer for these other titles:",
    "",
    "* VARROW DRIFT - Pilot a courier skiff through the shifting dust lanes of",
    "     the Varrow Nebula: twelve sectors, fuel to budget, and raiders who",
    "     never give up the chase.  ($14.95)",
    "",
    "* QUAYSIDE LEDGER - Keep a busy orbital dock running: assign the berths,",
    "     balance the cargo manifests and settle the quarrels of freighter",
    "     captains before the shift bell rings.  ($12.95)",
    "",
    "* GLYPHWRIGHT - Over two thousand word puzzles, from gentle anagrams to",
    "     fiendish cross-grids, with a clock for the daring.  ($9.95)",
    "",
    "* MARROWFEN VAULT - Forty sealed rooms, a hundred riddles and one way",
    "     out, in a text adventure for patient explorers.  ($11.95)",
    "",
};

// Sets no foreground of its own: the text takes the one end_game chose just before the call.
void show_banner(Game& game, const Banner& banner) {
    game.con.goto_xy(banner.column, kBannerRow);
    back(game, banner.back);
    border(game, banner.border);
    game.con.write_text(banner.text);
    game.con.write_line();
}

void show_references(Game& game) {
    auto& con = game.con;
    fore(game, 9, 9);
    con.goto_xy(35, 10);
    con.write_text(kReferencesTitle);
    con.write_line();
    fore(game, 6, 7);
    for (std::size_t i = 0; i < std::size(kReferences); ++i) {
        con.goto_xy(centred_column(kReferences[i]), kReferenceRows[i]);
        con.write_text(kReferences[i]);
        con.write_line();
    }
}

// Sets the background as well as the foreground, so the lines do not depend on the colours left by
// what was drawn earlier.
void show_promotion(Game& game) {
    fore(game, 14, 15);
    back(game, 0, 0);
    for (std::size_t i = 0; i < std::size(kPromotion); ++i) {
        game.con.goto_xy(centred_column(kPromotion[i]), kPromotionRows[i]);
        game.con.write_text(kPromotion[i]);
    }
}

// What the end screen says: the headline, the points and rank, then the references and the
// promotion as a page.
void tell_end(Game& game, bool completed) {
    const GameState& s = game.state;
    game.con.tell(console::ToldEnd{
        .completed = completed,
        .headline = console::words_of(completed ? kCompletedBanner.text : kUnfinishedBanner.text),
        .points = s.points,
        .rank = std::string(rank_title(s.points)),
        .rank_line = rank_line(s.points),
        .notice = s.assisted ? std::string(kAssistedNotice) : std::string()});
    std::vector<std::string> paragraphs(std::begin(kReferences), std::end(kReferences));
    // The range-for keeps the returned paragraphs alive until the loop ends, so their strings can
    // be moved out instead of copied.
    for (std::string& p : paragraphs_of(kPromotion)) paragraphs.push_back(std::move(p));
    tell_page(game, kReferencesTitle, std::move(paragraphs));
}

}  // namespace

// The saved game is dropped before the wait for a key, so a program that ends at the prompt leaves
// no finished game to resume. Control never comes back to the caller, because the last call,
// other_games_screen, ends the program.
void end_game(Game& game, bool completed) {
    auto& con = game.con;
    // This game is over: nothing of it is offered at the next start.
    forget_saved_game(game);
    // Only the middle of the question screen is cleared: the frame, the status row and the key
    // legend stay. Both callers leave the background black.
    con.set_window(2, 4, 79, 22);
    con.clear_screen();
    fore(game, 15, 0);
    // Back to the whole screen before drawing, since the positions that follow are screen
    // positions. The banner on row 5, the references, the promotion and the prompt on row 22 all
    // fall in the cleared rows 4 to 22.
    con.set_window(1, 1, 80, 25);

    show_banner(game, completed ? kCompletedBanner : kUnfinishedBanner);
    show_rank(game);
    show_references(game);
    show_promotion(game);

    fore(game, 7, 7);
    back(game, 0, 0);
    // The prompt is 30 characters, so columns 26 to 55 leave 25 free on either side.
    con.goto_xy(26, 22);
    con.write_text(kEndPrompt);
    // The result is told before the key is asked for, so a device that puts it in words gives it
    // ahead of the question.
    tell_end(game, completed);
    ask_any_key(game, kEndPrompt);
    game.state.last_key = con.read_key();
    click(game);
    // Drops keys still waiting, so that a key pressed repeatedly here does not also answer the
    // next screen.
    flush_keys(game);

    order_info_screen(game, false);
    other_games_screen(game);
}

void other_games_screen(Game& game) {
    auto& con = game.con;
    fore(game, 7, 7);
    border(game, 0);
    // Set before the clearing, which fills the screen with the current background.
    back(game, 0, 0);
    con.clear_screen();
    const std::string title = volume_title(game);
    con.goto_xy(console::centred_column(title), 1);
    con.write_text(title);
    con.goto_xy(26, 2);
    con.write_text(kOtherGamesMaker);
    // The cursor is still on row 2 after the maker's line, so this gives row 4 and leaves row 3
    // blank.
    con.goto_xy(1, con.where_y() + 2);
    for (std::string_view line : kAdvertisement) {
        con.write_text(line);
        con.write_line();
    }
    con.write_text(kGreeting);
    con.write_line();
    con.write_text(kSignature);
    // The page told repeats the drawn text in the same order; the volume title goes separately, as
    // the page's title.
    std::vector<std::string> paragraphs{std::string(kOtherGamesMaker)};
    for (std::string& p : paragraphs_of(kAdvertisement)) paragraphs.push_back(std::move(p));
    paragraphs.emplace_back(kGreeting);
    paragraphs.emplace_back(kSignature);
    tell_page(game, title, std::move(paragraphs));
    cursor(game, kCursorNormal);
    flush_keys(game);
    // This call must not return, as the function is declared noreturn and has nothing after it.
    con.end_program(0);
}

}  // namespace oq::game
