// The saved game's text: one "name values" line per field in a fixed order between a title and
// version line and a CRC-32 line, and the reader that checks all of it.
#include "engine/saved_game.hpp"

#include <algorithm>
#include <charconv>
#include <vector>

namespace oq::game {
namespace {

constexpr std::string_view kTitle = "OrbitalQuiz saved game";
constexpr std::string_view kVersionField = "version";
constexpr std::string_view kChecksumField = "checksum";
// A full game saves in about 400 bytes; anything much larger is not ours.
constexpr std::size_t kMaxSize = 2048;

constexpr std::string_view kNotASave = "not a saved game";
constexpr std::string_view kNewer = "written by a newer version of the game";
constexpr std::string_view kCutShort = "cut short";
constexpr std::string_view kBadChecksum = "checksum does not match";
constexpr std::string_view kMalformed = "fields malformed";
constexpr std::string_view kOutOfRange = "counts out of range";
constexpr std::string_view kRepeated = "a question listed twice";
constexpr std::string_view kCreditsDisagree = "credits that do not agree with the answers";

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string hex(std::uint64_t value, int digits) {
    std::string out(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) {
        out[static_cast<std::size_t>(i)] = "0123456789abcdef"[value & 0xf];
    }
    return out;
}

// Exactly `digits` lowercase hexadecimal digits, as hex() writes them.
std::optional<std::uint64_t> parse_hex(std::string_view text, std::size_t digits) {
    if (text.size() != digits) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        const bool digit = c >= '0' && c <= '9', letter = c >= 'a' && c <= 'f';
        if (!digit && !letter) return std::nullopt;
        value = value << 4 | static_cast<std::uint64_t>(digit ? c - '0' : c - 'a' + 10);
    }
    return value;
}

// A decimal number as the writer spells it: digits only, no sign, no leading zero, short enough
// that it cannot overflow.
std::optional<int> parse_number(std::string_view text) {
    if (text.empty() || text.size() > 4 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The text's lines one by one, each without its line end; a last line without one is not a line.
class LineReader {
  public:
    explicit LineReader(std::string_view text) : rest_(text) {}

    std::optional<std::string_view> next() {
        const std::size_t end = rest_.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return line;
    }
    bool done() const { return rest_.empty(); }

  private:
    std::string_view rest_;
};

// The numbers of a line "name n n n", single spaces between; nothing when the line is another
// field's or is not spelled so.
std::optional<std::vector<int>> numbers_of(std::optional<std::string_view> line,
                                           std::string_view name) {
    if (!line || !line->starts_with(name) || line->size() <= name.size() + 1 ||
        (*line)[name.size()] != ' ') {
        return std::nullopt;
    }
    std::string_view rest = line->substr(name.size() + 1);
    std::vector<int> values;
    while (true) {
        const std::size_t space = rest.find(' ');
        const auto value = parse_number(rest.substr(0, space));
        if (!value || values.size() > kQuestionCount) return std::nullopt;
        values.push_back(*value);
        if (space == std::string_view::npos) return values;
        rest.remove_prefix(space + 1);
    }
}

std::optional<int> number_of(std::optional<std::string_view> line, std::string_view name) {
    const auto values = numbers_of(line, name);
    if (!values || values->size() != 1) return std::nullopt;
    return values->front();
}

std::optional<bool> flag_of(std::optional<std::string_view> line, std::string_view name) {
    const auto value = number_of(line, name);
    if (!value || *value > 1) return std::nullopt;
    return *value == 1;
}

bool allowed_colour(int c) {
    return (c >= 1 && c <= 6) || (c >= 9 && c <= 15);
}

// The fields between the version and the checksum, in the order the writer puts them; false
// when one is missing, misspelt or out of order, or something follows them.
bool read_fields(LineReader& lines, SavedGame& game, std::vector<int>& asked) {
    const auto questions_asked = number_of(lines.next(), "questions_asked");
    const auto awaiting = number_of(lines.next(), "awaiting_answer");
    const auto correct = number_of(lines.next(), "correct_count");
    const auto credits = number_of(lines.next(), "credits");
    auto asked_list = numbers_of(lines.next(), "asked");
    const auto history = numbers_of(lines.next(), "color_history");
    const auto color_mode = flag_of(lines.next(), "color_mode");
    const auto sound_on = flag_of(lines.next(), "sound_on");
    const auto reveal = flag_of(lines.next(), "reveal_answer");
    const auto assisted = flag_of(lines.next(), "assisted");
    const auto random_line = lines.next();
    constexpr std::string_view kRandom = "random_state ";
    const auto random = random_line && random_line->starts_with(kRandom)
                            ? parse_hex(random_line->substr(kRandom.size()), 16)
                            : std::nullopt;
    if (!questions_asked || !awaiting || !correct || !credits || !asked_list || !history ||
        history->size() != game.color_history.size() || !color_mode || !sound_on || !reveal ||
        !assisted || !random || !lines.done()) {
        return false;
    }
    // Every number is at most four digits, so these fit the game's 16-bit fields.
    game.questions_asked = static_cast<std::int16_t>(*questions_asked);
    game.awaiting_answer = static_cast<std::int16_t>(*awaiting);
    game.correct_count = static_cast<std::int16_t>(*correct);
    game.credits = static_cast<std::int16_t>(*credits);
    std::transform(history->begin(), history->end(), game.color_history.begin(),
                   [](int c) { return static_cast<std::int16_t>(c); });
    game.color_mode = *color_mode;
    game.sound_on = *sound_on;
    game.reveal_answer = *reveal;
    game.assisted = *assisted;
    game.random_state = *random;
    asked = std::move(*asked_list);
    return true;
}

// The rules every state of a game in progress keeps; empty when they hold.
std::string_view check_state(SavedGame& game, const std::vector<int>& asked) {
    // A game whose every question is answered, or that has none begun, has nothing to go on with.
    const int answered = game.answered();
    if (game.questions_asked < 1 || game.questions_asked > kQuestionCount || answered < 0 ||
        answered >= kQuestionCount || game.correct_count > answered ||
        static_cast<int>(asked.size()) != game.questions_asked) {
        return kOutOfRange;
    }
    for (const int number : asked) {
        if (number < 1 || number > kQuestionCount) return kOutOfRange;
        if (game.asked.test(static_cast<std::size_t>(number))) return kRepeated;
        game.asked.set(static_cast<std::size_t>(number));
    }
    if (game.awaiting_answer != 0 &&
        (game.awaiting_answer > kQuestionCount ||
         !game.asked.test(static_cast<std::size_t>(game.awaiting_answer)))) {
        return kOutOfRange;
    }
    if (!std::all_of(game.color_history.begin(), game.color_history.end(), allowed_colour)) {
        return kOutOfRange;
    }
    if (game.credits != credits_after(answered, game.correct_count) || game.credits < 1) {
        return kCreditsDisagree;
    }
    return {};
}

}  // namespace

std::string write_saved_game(const SavedGame& game) {
    std::string body;
    auto line = [&body](std::string_view name, const std::string& values) {
        body.append(name).append(" ").append(values).append("\n");
    };
    body.append(kTitle).append("\n");
    line(kVersionField, std::to_string(kSaveVersion));
    line("questions_asked", std::to_string(game.questions_asked));
    line("awaiting_answer", std::to_string(game.awaiting_answer));
    line("correct_count", std::to_string(game.correct_count));
    line("credits", std::to_string(game.credits));
    std::string asked;
    for (int n = 1; n <= kQuestionCount; ++n) {
        if (!game.asked.test(static_cast<std::size_t>(n))) continue;
        if (!asked.empty()) asked += ' ';
        asked += std::to_string(n);
    }
    line("asked", asked);
    std::string history;
    for (const std::int16_t c : game.color_history) {
        if (!history.empty()) history += ' ';
        history += std::to_string(c);
    }
    line("color_history", history);
    line("color_mode", game.color_mode ? "1" : "0");
    line("sound_on", game.sound_on ? "1" : "0");
    line("reveal_answer", game.reveal_answer ? "1" : "0");
    line("assisted", game.assisted ? "1" : "0");
    line("random_state", hex(game.random_state, 16));
    return seal_saved_game(body);
}

std::string seal_saved_game(std::string_view body) {
    std::string text(body);
    text.append(kChecksumField).append(" ").append(hex(crc32(body), 8)).append("\n");
    return text;
}

LoadedGame read_saved_game(std::string_view text) {
    auto refuse = [](std::string_view why) { return LoadedGame{std::nullopt, std::string(why)}; };
    if (text.size() > kMaxSize) return refuse(kNotASave);

    LineReader head(text);
    const auto title = head.next();
    if (!title) {
        // A beginning of the title line is a save that lost its end; anything else is not ours.
        return refuse(std::string_view(kTitle).starts_with(text) ? kCutShort : kNotASave);
    }
    if (*title != kTitle) return refuse(kNotASave);
    // The version comes before the checksum: a newer game may seal its saves another way.
    const auto version_line = head.next();
    if (!version_line) return refuse(kCutShort);
    const auto version = number_of(version_line, kVersionField);
    if (!version || *version < 1) return refuse(kNotASave);
    if (*version > kSaveVersion) return refuse(kNewer);

    // The checksum line is the last; a file that lost its end has none.
    if (!text.ends_with('\n')) return refuse(kCutShort);
    const std::size_t last_start = text.rfind('\n', text.size() - 2) + 1;
    const std::string_view body = text.substr(0, last_start);
    const std::string_view last = text.substr(last_start, text.size() - 1 - last_start);
    const std::string checksum_prefix = std::string(kChecksumField) + " ";
    if (!last.starts_with(checksum_prefix)) return refuse(kCutShort);
    const auto checksum = parse_hex(last.substr(checksum_prefix.size()), 8);
    if (!checksum) return refuse(kCutShort);
    if (*checksum != crc32(body)) return refuse(kBadChecksum);

    LineReader fields(body);
    fields.next();
    fields.next();  // the title and version, read above
    SavedGame game;
    std::vector<int> asked;
    if (!read_fields(fields, game, asked)) return refuse(kMalformed);
    if (const std::string_view problem = check_state(game, asked); !problem.empty()) {
        return refuse(problem);
    }
    return LoadedGame{game, {}};
}

}  // namespace oq::game
