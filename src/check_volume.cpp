// The volume checker's command: every diagnostic, a summary line, and the optional preview drawn
// by the game's own question code on a console in memory.
#include "check_volume.hpp"

#include <memory>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "console/scripted/scripted_device.hpp"
#include "console/windows.hpp"
#include "engine/turn.hpp"
#include "screens/question_layout.hpp"
#include "volume_file.hpp"

namespace oq {
namespace {

// One screen row as UTF-8, without the blanks that end it.
std::string row_text(const console::Console& con, int row, int from, int to) {
    std::string cp437;
    for (int x = from; x <= to; ++x) cp437 += static_cast<char>(con.cell(x, row).ch);
    cp437.erase(cp437.find_last_not_of(' ') + 1);
    return console::cp437_to_utf8(cp437);
}

// Each question as the question screen shows it (rows 6 and 7 with the closing character, the
// answers at their column), the right answer marked, and the fact as a right answer shows it.
void show_questions(const game::Volume& volume, std::ostream& out) {
    console::ScriptedDevice device;
    console::Console con(device);
    console::WindowKit windows(con);
    auto game = std::make_unique<game::Game>(game::Game{con, windows, {}, {}, nullptr, volume});
    game::new_game(*game);
    for (int n = 1; n <= game::kQuestionCount; ++n) {
        game->state.current_question = static_cast<std::int16_t>(n);
        game::repeat_question(*game);
        const int right = game::correct_position(static_cast<std::int16_t>(n));
        out << "\n== " << n << " ==\n";
        for (int row : game::kQuestionRows) out << row_text(con, row, 1, 80) << '\n';
        for (int i = 1; i <= 4; ++i) {
            const std::string answer =
                row_text(con, game->state.answer_rows[i], game::kAnswerColumn, 80);
            if (answer.empty()) continue;
            out << (i == right ? " *" : "  ") << i << "  " << answer << '\n';
        }
        std::string fact(game->bank.entry(n).bonus_fact.view());
        if (fact.ends_with('*')) {
            fact.pop_back();
        } else {
            fact += '.';
        }
        out << "  Bonus Fact: " << console::cp437_to_utf8(fact) << '\n';
    }
}

}  // namespace

int check_volume_command(const std::string& path, bool show, std::ostream& out, std::ostream& err) {
    const VolumeFile file = read_volume_file(path);
    if (!file.problem.empty()) {
        err << path << ": error: " << file.problem << '\n';
        return 1;
    }
    const game::CheckedVolume checked = game::check_volume(file.bytes);
    for (const game::Diagnostic& d : checked.diagnostics) {
        out << format_diagnostic(path, d) << '\n';
    }
    const int errors = count_of(checked.diagnostics, game::Severity::error);
    const int warnings = count_of(checked.diagnostics, game::Severity::warning);
    const int accepted = count_of(checked.diagnostics, game::Severity::accepted);
    out << path << ": " << errors << (errors == 1 ? " error, " : " errors, ") << warnings
        << (warnings == 1 ? " warning, " : " warnings, ") << accepted << " accepted\n";
    if (show && checked.volume) show_questions(*checked.volume, out);
    out.flush();
    return errors > 0 ? 1 : 0;
}

}  // namespace oq
