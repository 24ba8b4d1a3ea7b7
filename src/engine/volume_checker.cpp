// The reviewer's checks of a volume. Texts are compared as words (lower case, plurals and "'s"
// taken off), so "music boxes" finds "a music box"; a single word or a name counts only where it
// is rare in the volume, so the series' everyday names do not warn in every entry.
#include "engine/volume_checker.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace oq::game {
namespace {

// A word or name found in at most this many entries is distinctive enough to give one away.
constexpr int kRareEntries = 3;
// A distinctive phrase of a longer answer.
constexpr std::size_t kPhraseWords = 3;
// A fact restates its question when this share of its words is already in the question and the
// answer, or when it repeats this many of the question's words in a row.
constexpr double kRestatedShare = 0.8;
constexpr std::size_t kRestatedRun = 5;
// Facts with fewer meaningful words are not judged by their share. At three words all three must
// be known, since 0.8 * 3 is 2.4; at five, four are enough.
constexpr std::size_t kRestatedMinWords = 3;
// A wrong answer may stand in two entries; from the third it wears out.
constexpr std::size_t kWrongAnswerEntries = 2;

// The two-choice entries the game's shape is built for.
constexpr int kShapeTwoChoice[] = {2, 28, 47, 50};

// Compared with stems, not with words as written, so an entry must have the form stem_of leaves:
// "does" is found as "doe".
constexpr std::string_view kStopWords[] = {
    "a",     "about", "after", "all",    "also",  "an",   "and",  "any",   "are",   "as",
    "at",    "be",    "been",  "before", "but",   "by",   "can",  "could", "did",   "do",
    "doe",   "down",  "each",  "every",  "first", "for",  "from", "had",   "ha",    "have",
    "he",    "her",   "him",   "his",    "how",   "i",    "if",   "in",    "into",  "is",
    "it",    "its",   "last",  "me",     "more",  "most", "my",   "never", "no",    "not",
    "of",    "on",    "one",   "only",   "or",    "our",  "out",  "over",  "own",   "she",
    "so",    "than",  "that",  "the",    "their", "them", "then", "there", "they",  "thi",
    "this",  "to",    "two",   "up",     "wa",    "was",  "we",   "were",  "what",  "when",
    "where", "which", "who",   "whom",   "whose", "why",  "will", "with",  "would", "yes",
    "you",   "your",  "true",  "false",  "it'",   "s",    "t",    "off",   "still", "ever"};

bool is_stop(const std::string& word) {
    return std::find(std::begin(kStopWords), std::end(kStopWords), word) != std::end(kStopWords);
}

// Letters and digits of code page 437: ASCII, and the accented letters from 128 to 165.
bool word_char(unsigned char c) {
    // The argument must be an unsigned char: as a signed char, the bytes from 128 up would be
    // negative and fail these comparisons.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c >= 128 && c <= 165) || c == 225;
}

// The stem serves for comparing; `at` and `length` refer to the untouched text, so a warning can
// point at the word and quote it as written.
struct Word {
    std::string stem;
    std::size_t at = 0;        // character index in its text
    std::size_t length = 0;    // characters as written
    bool capital = false;      // written with a capital letter
    bool starts_text = false;  // the first word of its text, or the first after ". " or ": "
};

// Takes a word to the form in which words are compared. The endings are tried from the most
// particular to the plain "s", and at most one is taken off: "stories" gives "story", "boxes"
// gives "box", "planets" gives "planet".
std::string stem_of(std::string word) {
    for (char& c : word) {
        // Only ASCII capitals are lowered; accented letters keep their bytes, so an accented
        // capital and its small letter stay different.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    const auto ends = [&](std::string_view s) { return word.ends_with(s); };
    // The length test keeps four-letter words out: "dies" falls through to the last branch and
    // becomes "die", not "dy".
    if (word.size() > 4 && ends("ies")) {
        word.replace(word.size() - 3, 3, "y");
    } else if (word.size() > 3 && ends("es") &&
               (ends("xes") || ends("ches") || ends("shes") || ends("sses") || ends("zes"))) {
        word.resize(word.size() - 2);
    } else if (word.size() > 3 && ends("s") && !ends("ss") && !ends("us") && !ends("is")) {
        // "glass", "virus" and "this" keep their s, and so does a word of three letters such as
        // "gas".
        word.pop_back();
    }
    return word;
}

// Cuts a text into words in reading order. Characters that belong to no word only separate, so
// punctuation and spacing play no part when two texts are compared.
std::vector<Word> words_of(std::string_view text) {
    std::vector<Word> words;
    bool sentence_start = true;
    // The header does not advance i: the separator branch steps by one, and the word branch moves
    // past at least one character.
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!word_char(c)) {
            // The mark stays set over the spaces that follow until a word uses it up. A capital
            // after such a character may be mere sentence style and is no sign of a name.
            if (c == '.' || c == ':' || c == '!' || c == '?' || c == '"') sentence_start = true;
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && word_char(static_cast<unsigned char>(text[i]))) ++i;
        std::string word(text.substr(start, i - start));
        const std::size_t length = i - start;
        // "Ostrova's" is Ostrova; "don't" keeps its letters apart, which is harmless.
        if (i + 1 < text.size() && text[i] == '\'' && (text[i + 1] == 's' || text[i + 1] == 'S') &&
            (i + 2 == text.size() || !word_char(static_cast<unsigned char>(text[i + 2])))) {
            // Skips the ending so that it does not become a word "s" of its own; the length was
            // measured before, so a quoted word leaves it out.
            i += 2;
        }
        words.push_back({stem_of(word), start, length, c >= 'A' && c <= 'Z', sentence_start});
        sentence_start = false;
    }
    return words;
}

// Whether a word means something by itself. It looks at the stem only, and is handed to the
// counting algorithms below as their predicate.
bool content(const Word& w) {
    return !is_stop(w.stem);
}

// The seven texts of an entry with where each stands.
struct EntryText {
    // A view into the volume's own string, so the volume has to outlive it.
    std::string_view text;
    std::size_t index;  // into kEntryKeys
    std::vector<Word> words;
};

std::string key_name(std::size_t index) {
    return std::string(kEntryKeys[index]);
}

// Works in two passes: the constructor splits and counts the words of all hundred entries, then
// run() makes the checks. The counts must be complete first, since whether a word is rare depends
// on the whole volume. Both constructor arguments are kept as references and must outlive the
// object.
class Review {
  public:
    Review(const Volume& volume, const std::array<EntryPlaces, kQuestionCount>& places)
        : volume_(volume), places_(places) {
        for (int n = 1; n <= kQuestionCount; ++n) {
            const VolumeEntry& e = volume.entry(n);
            std::vector<EntryText>& texts = texts_[static_cast<std::size_t>(n - 1)];
            const std::string* all[] = {&e.line1,      &e.line2,      &e.answers[0], &e.answers[1],
                                        &e.answers[2], &e.answers[3], &e.bonus_fact};
            // A set for each entry, so a word used five times in one entry still adds one to its
            // count: entries_with_ counts entries, not occurrences.
            std::set<std::string> seen;
            for (std::size_t i = 0; i < 7; ++i) {
                // Empty texts are left out, which is why each EntryText carries its index: its
                // position in the list may differ.
                if (all[i]->empty()) continue;
                texts.push_back({*all[i], i, words_of(*all[i])});
                const std::vector<Word>& words = texts.back().words;
                for (std::size_t k = 0; k < words.size(); ++k) {
                    seen.insert(words[k].stem);
                    // Phrases share the map with single stems. They cannot be confused, as
                    // phrase() puts a space after each stem and a stem holds none.
                    if (k + kPhraseWords <= words.size()) seen.insert(phrase(words, k));
                    // First words are left out of both sets, because their capital comes from
                    // their position.
                    if (!words[k].starts_text) {
                        (words[k].capital ? capital_inside_ : lower_inside_).insert(words[k].stem);
                    }
                }
            }
            // Done once per entry, after its seven texts have been gathered.
            for (const std::string& gram : seen) ++entries_with_[gram];
        }
    }

    // The findings come out grouped by entry, with the repeated wrong answers last; check_volume
    // sorts them by place afterwards.
    std::vector<Diagnostic> run() {
        for (int n = 1; n <= kQuestionCount; ++n) {
            leaks_of(n);
            same_question(n);
            two_choice(n);
            fact_restates(n);
        }
        repeated_wrong_answers();
        // found_ is a member, so a plain return would copy the list.
        return std::move(found_);
    }

  private:
    // The caller must make sure that kPhraseWords words remain from `from` on; there is no check
    // here.
    static std::string phrase(const std::vector<Word>& words, std::size_t from) {
        std::string out;
        for (std::size_t k = from; k < from + kPhraseWords; ++k) out += words[k].stem + ' ';
        return out;
    }

    int entries_with(const std::string& gram) const {
        const auto found = entries_with_.find(gram);
        return found == entries_with_.end() ? 0 : found->second;
    }

    // A name: written with a capital inside a sentence, and never in lower case there.
    bool is_name(const std::string& stem) const {
        // A single lower-case use inside a sentence, anywhere in the volume, is enough to
        // disqualify a word. A number never counts as a name, since it has no capital.
        return capital_inside_.count(stem) != 0 && lower_inside_.count(stem) == 0;
    }

    // Entries are numbered from 1, the array from 0.
    const std::vector<EntryText>& texts(int n) const {
        return texts_[static_cast<std::size_t>(n - 1)];
    }

    // correct_position counts the choices from 1, hence the subtraction before indexing.
    const std::string& right_answer(int n) const {
        return volume_.entry(n)
            .answers[static_cast<std::size_t>(correct_position(static_cast<std::int16_t>(n)) - 1)];
    }

    // `entry` is where the warning is placed and `other` the entry it refers to, or 0 for none.
    // Together with `kind` they are what an acceptance comment is matched against, so changing a
    // kind's name breaks the comments already written in volumes.
    void warn(int entry, std::size_t text_index, std::size_t at, std::string kind, int other,
              std::string message) {
        const TextPlace& place = places_[static_cast<std::size_t>(entry - 1)].texts[text_index];
        found_.push_back({Severity::warning, place.line, place.column + static_cast<int>(at),
                          std::move(message), std::move(kind), entry, other});
    }

    // Where `needle` (a run of words) stands in `words`: the index of its first word.
    static std::optional<std::size_t> find_run(const std::vector<Word>& words,
                                               const std::vector<Word>& needle, std::size_t from,
                                               std::size_t count) {
        // An empty run would otherwise match at the first position.
        if (count == 0 || words.size() < count) return std::nullopt;
        for (std::size_t i = 0; i + count <= words.size(); ++i) {
            bool same = true;
            for (std::size_t k = 0; k < count && same; ++k) {
                // Only stems are compared, so capitals and plurals make no difference; the words
                // must follow one another in the same order.
                same = words[i + k].stem == needle[from + k].stem;
            }
            if (same) return i;
        }
        return std::nullopt;
    }

    // A piece that every choice of entry `a` holds ("Apollo" of "Apollo 11" among Apollo 8, 13
    // and 15) does not tell its right answer from the others.
    bool in_every_choice(int a, const std::vector<Word>& answer, std::size_t from,
                         std::size_t count) const {
        // The right answer is among the choices and holds the piece by itself, so it is the wrong
        // ones that decide.
        const VolumeEntry& e = volume_.entry(a);
        for (const std::string& choice : e.answers) {
            // A two-choice entry leaves two answers empty; counting them would make this false for
            // such entries.
            if (choice.empty()) continue;
            if (!find_run(words_of(choice), answer, from, count)) return false;
        }
        return true;
    }

    // Entry `a`'s right answer, a distinctive phrase of it or a rare name in it, standing in
    // another entry's question, choices or fact. One warning per pair of entries.
    void leaks_of(int a) {
        // First collects the pieces of the answer worth looking for, then searches each other
        // entry for them in that order and stops at the first hit, so a whole answer is reported
        // in preference to a phrase, and a phrase to a name.
        const std::vector<Word> answer = words_of(right_answer(a));
        const std::size_t contents =
            static_cast<std::size_t>(std::count_if(answer.begin(), answer.end(), content));
        if (contents == 0) return;  // True, False, Yes, No and the like
        const bool single = answer.size() == 1;
        // The pieces of the answer worth looking for, each a run of words: the whole answer,
        // then its phrases, then its rare names.
        struct Piece {
            // Positions in `answer`, counted in words, not characters.
            std::size_t from, count;
            std::string what;
        };
        std::vector<Piece> pieces;
        // The count includes entry a itself: a one-word answer is looked for when it stands in at
        // most two other entries. A longer answer is looked for however often its words occur.
        if (!single || entries_with(answer[0].stem) <= kRareEntries) {
            pieces.push_back({0, answer.size(), "right answer"});
        }
        // An answer of exactly three words is already covered as a whole. One of five words gives
        // three overlapping phrases, starting at words 0, 1 and 2.
        for (std::size_t k = 0; answer.size() > kPhraseWords && k + kPhraseWords <= answer.size();
             ++k) {
            // Two words that mean something: "than the surface" is chance, "being of light" is not.
            const auto meaningful =
                std::count_if(answer.begin() + static_cast<long>(k),
                              answer.begin() + static_cast<long>(k + kPhraseWords), content);
            if (meaningful >= 2 && entries_with(phrase(answer, k)) <= kRareEntries &&
                !in_every_choice(a, answer, k, kPhraseWords)) {
                pieces.push_back({k, kPhraseWords, "phrase"});
            }
        }
        // A one-word answer is skipped here, as its only word was weighed above.
        for (std::size_t k = 0; !single && k < answer.size(); ++k) {
            if (content(answer[k]) && is_name(answer[k].stem) &&
                entries_with(answer[k].stem) <= kRareEntries && !in_every_choice(a, answer, k, 1)) {
                pieces.push_back({k, 1, "name"});
            }
        }
        // A number among another question's choices is a count of something else.
        const bool number = std::all_of(answer.begin(), answer.end(), [](const Word& w) {
            // Stop words do not count against it, so "about 100" is still a number, while "50
            // years" is not. At least one word is made of digits here, because answers without
            // content returned early.
            return !content(w) || std::all_of(w.stem.begin(), w.stem.end(),
                                              [](char c) { return c >= '0' && c <= '9'; });
        });
        const std::string& shown = right_answer(a);
        for (int b = 1; b <= kQuestionCount; ++b) {
            if (b == a) continue;
            bool reported = false;
            for (const Piece& piece : pieces) {
                for (const EntryText& t : texts(b)) {
                    const bool choice = t.index >= kFirstAnswerText && t.index < kFactText;
                    // Only the choices are passed over; a number is still looked for in the
                    // question and the fact.
                    if (number && choice) continue;
                    const auto at = find_run(t.words, answer, piece.from, piece.count);
                    if (!at) continue;
                    const std::size_t column = t.words[*at].at;
                    // From the start of the first word to the end of the last, as the text has it.
                    // For "Apollo 13" in "The Apollo 13 crew" the words start at 4 and 11, so the
                    // length is 11 - 4 + 2 = 9.
                    const std::string_view found =
                        t.text.substr(column, t.words[*at + piece.count - 1].at - column +
                                                  t.words[*at + piece.count - 1].length);
                    std::string message =
                        piece.what == "right answer"
                            ? "entry " + std::to_string(a) + "'s right answer \"" + shown +
                                  "\" stands in entry " + std::to_string(b) + "'s " +
                                  key_name(t.index)
                            : "\"" + std::string(found) + "\" of entry " + std::to_string(a) +
                                  "'s right answer \"" + shown + "\" stands in entry " +
                                  std::to_string(b) + "'s " + key_name(t.index);
                    // Placed on entry b, where the text stands, with a as the other entry.
                    // Accepting it therefore takes a comment at entry b that names entry a.
                    warn(b, t.index, column, "leak", a, std::move(message));
                    reported = true;
                    break;
                }
                // Leaves the loop over the pieces too, which keeps it to one warning for this a
                // and b. The opposite direction is found when leaks_of runs for b.
                if (reported) break;
            }
        }
    }

    // A whole text as one key: answers that differ only in capitals, punctuation or plurals get
    // the same one.
    static std::string stems_of(std::string_view text) {
        std::string key;
        for (const Word& w : words_of(text)) key += w.stem + ' ';
        return key;
    }

    // Joins both lines so that a question broken at a different place still compares equal. The
    // positions of the second line's words count from that line's start, so they are no columns of
    // the joined text.
    std::vector<Word> question_words(int n) const {
        const VolumeEntry& e = volume_.entry(n);
        std::vector<Word> words = words_of(e.line1);
        const std::vector<Word> more = words_of(e.line2);
        words.insert(words.end(), more.begin(), more.end());
        return words;
    }

    void same_question(int n) {
        const std::vector<Word> mine = question_words(n);
        // Looking only backwards reports a pair once, on the later entry. If entries 5, 9 and 12
        // ask the same, both 9 and 12 are reported against 5.
        for (int earlier = 1; earlier < n; ++earlier) {
            const std::vector<Word> theirs = question_words(earlier);
            const bool same =
                mine.size() == theirs.size() &&
                std::equal(mine.begin(), mine.end(), theirs.begin(),
                           [](const Word& x, const Word& y) { return x.stem == y.stem; });
            // Two questions without any words would compare equal, and are not reported.
            if (same && !mine.empty()) {
                warn(n, kLine1Text, 0, "same-question", earlier,
                     "entry " + std::to_string(n) + " asks the question of entry " +
                         std::to_string(earlier) + " again");
                return;
            }
        }
    }

    void two_choice(int n) {
        const VolumeEntry& e = volume_.entry(n);
        // One filled answer among the third and fourth is enough to leave the entry alone.
        if (!e.answers[2].empty() || !e.answers[3].empty()) return;
        if (std::find(std::begin(kShapeTwoChoice), std::end(kShapeTwoChoice), n) !=
            std::end(kShapeTwoChoice)) {
            return;
        }
        // Placed at the second choice, the last one that such an entry fills.
        warn(n, kFirstAnswerText + 1, 0, "two-choice", 0,
             "entry " + std::to_string(n) +
                 " has two choices: the game is made for four, and for two only at entries 2, "
                 "28, 47 and 50 (a guess is right half the time)");
    }

    // Two tests, either of which is enough: the share of the fact's meaningful words already known
    // from question and answer, and a run of words taken straight from the question.
    void fact_restates(int n) {
        const VolumeEntry& e = volume_.entry(n);
        const std::vector<Word> fact = words_of(e.bonus_fact);
        std::vector<Word> known = question_words(n);
        // Copied before the answer is appended, so the run test sees the question alone and cannot
        // match across the join.
        const std::vector<Word> question = known;
        const std::vector<Word> answer = words_of(right_answer(n));
        known.insert(known.end(), answer.begin(), answer.end());
        std::set<std::string> known_stems;
        for (const Word& w : known) {
            if (content(w)) known_stems.insert(w.stem);
        }
        std::size_t words = 0, repeated = 0;
        for (const Word& w : fact) {
            if (!content(w)) continue;
            ++words;
            // Adds 0 or 1. A word that the fact uses twice counts twice, here and in `words`.
            repeated += known_stems.count(w.stem);
        }
        // With five meaningful words, four known ones are enough (4 >= 0.8 * 5) and three are not.
        // The minimum also keeps an empty fact out, for which 0 >= 0 would hold.
        bool restates =
            words >= kRestatedMinWords &&
            static_cast<double>(repeated) >= kRestatedShare * static_cast<double>(words);
        // Stop words count in a run, unlike in the share: five words in a row are a repetition
        // even when most of them are small.
        for (std::size_t k = 0; !restates && k + kRestatedRun <= fact.size(); ++k) {
            restates = find_run(question, fact, k, kRestatedRun).has_value();
        }
        if (!restates) return;
        warn(n, kFactText, 0, "fact-restates", 0,
             "the fact of entry " + std::to_string(n) +
                 " restates its question and answer instead of telling something new");
    }

    // A wrong answer worn out by repetition teaches the player to pass it over; one that is the
    // right answer elsewhere (the planets of a volume about the sky) cannot be passed over.
    void repeated_wrong_answers() {
        std::set<std::string> right_somewhere;
        // Filled for the whole volume first, since an answer that is wrong in entry 3 may be right
        // in entry 90.
        for (int n = 1; n <= kQuestionCount; ++n) right_somewhere.insert(stems_of(right_answer(n)));
        std::map<std::string, std::vector<std::pair<int, std::size_t>>> wrong;  // text: entries
        for (int n = 1; n <= kQuestionCount; ++n) {
            const int right = correct_position(static_cast<std::int16_t>(n));
            const VolumeEntry& e = volume_.entry(n);
            for (std::size_t i = 0; i < 4; ++i) {
                if (static_cast<int>(i) + 1 == right || e.answers[i].empty()) continue;
                const std::vector<Word> words = words_of(e.answers[i]);
                // "True", "No" and the like have no meaningful word and are bound to recur.
                if (std::none_of(words.begin(), words.end(), content)) continue;
                const std::string key = stems_of(e.answers[i]);
                if (right_somewhere.count(key) != 0) continue;
                auto& list = wrong[key];
                // Entries are visited in rising order, so comparing with the last one is enough to
                // count an entry once even if two of its choices share a key.
                if (list.empty() || list.back().first != n) list.push_back({n, i});
            }
        }
        for (const auto& [key, list] : wrong) {
            // Starts at index 2, the third entry: an answer found in four entries gives warnings
            // on the third and the fourth, both naming the first as the other entry.
            for (std::size_t k = kWrongAnswerEntries; k < list.size(); ++k) {
                const auto [n, i] = list[k];
                warn(n, kFirstAnswerText + i, 0, "repeated-wrong-answer", list[0].first,
                     "the wrong answer \"" + volume_.entry(n).answers[i] +
                         "\" is a wrong answer in entries " + std::to_string(list[0].first) +
                         " and " + std::to_string(list[1].first) + " already");
            }
        }
    }

    const Volume& volume_;
    const std::array<EntryPlaces, kQuestionCount>& places_;
    std::array<std::vector<EntryText>, kQuestionCount> texts_;
    std::map<std::string, int> entries_with_;
    std::set<std::string> capital_inside_, lower_inside_;
    std::vector<Diagnostic> found_;
};

// "# accepted: KIND entry N: why" or "# accepted: KIND: why".
struct Acceptance {
    int line = 0;
    std::string kind;
    // 0 when the comment names no entry, which equals the `other` of warnings that refer to none.
    int other = 0;
    std::string why;
    // Set once a warning has matched; what stays false is reported as accepting nothing.
    bool used = false;
};

constexpr std::string_view kAccepted = "accepted:";

// Takes off spaces only, not tabs. The result is a view into the same characters.
std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The acceptance a comment writes down, or why it cannot be read as one.
std::optional<Acceptance> read_acceptance(const EntryComment& comment, std::string& problem) {
    std::string_view text = trim(comment.text);
    // An ordinary comment: `problem` stays empty, and that is how the caller tells it from an
    // acceptance that is badly written.
    if (!text.starts_with(kAccepted)) return std::nullopt;
    text = trim(text.substr(kAccepted.size()));
    // The first colon after the opening word ends the kind and entry; later ones belong to the
    // reason.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || trim(text.substr(colon + 1)).empty()) {
        problem =
            "an accepted warning reads \"# accepted: KIND entry N: why\" (or without "
            "\"entry N\"), with its reason";
        return std::nullopt;
    }
    Acceptance a;
    a.line = comment.line;
    a.why = std::string(trim(text.substr(colon + 1)));
    std::string_view head = trim(text.substr(0, colon));
    const std::size_t space = head.find(' ');
    // Without a space the position is npos, and substr then gives the whole head.
    a.kind = std::string(head.substr(0, space));
    if (space != std::string_view::npos) {
        std::string_view rest = trim(head.substr(space));
        constexpr std::string_view kEntry = "entry ";
        if (!rest.starts_with(kEntry)) {
            problem = "an accepted warning names the other entry as \"entry N\"";
            return std::nullopt;
        }
        rest = trim(rest.substr(kEntry.size()));
        int n = 0;
        for (const char c : rest) {
            // Testing n before it grows keeps it from overflowing: after "1000" it is over the
            // limit, and a fifth digit is refused. A number just over the limit still gets
            // through, but then matches no warning.
            if (c < '0' || c > '9' || n > kQuestionCount) {
                problem = "an accepted warning names the other entry as \"entry N\"";
                return std::nullopt;
            }
            n = n * 10 + (c - '0');
        }
        a.other = n;
    }
    return a;
}

// Marks the warnings the file accepts, and warns of acceptances that match none.
void apply_acceptances(const std::array<EntryPlaces, kQuestionCount>& places,
                       std::vector<Diagnostic>& diagnostics) {
    // Kept apart until the end: the loops below go over `diagnostics`, and a warning about a
    // comment is not itself open to acceptance.
    std::vector<Diagnostic> extra;
    for (int n = 1; n <= kQuestionCount; ++n) {
        std::vector<Acceptance> accepted;
        for (const EntryComment& comment : places[static_cast<std::size_t>(n - 1)].comments) {
            std::string problem;
            if (auto a = read_acceptance(comment, problem)) {
                accepted.push_back(std::move(*a));
            } else if (!problem.empty()) {
                extra.push_back({Severity::warning, comment.line, 1, problem, {}, n, 0});
            }
        }
        for (Diagnostic& d : diagnostics) {
            // A diagnostic without a kind cannot be accepted, nor can one whose severity is not
            // warning. The comment must stand at the entry the warning is placed on.
            if (d.severity != Severity::warning || d.entry != n || d.kind.empty()) continue;
            for (Acceptance& a : accepted) {
                if (a.kind == d.kind && a.other == d.other) {
                    d.severity = Severity::accepted;
                    d.message += " (" + a.why + ")";
                    a.used = true;
                    // The first matching comment takes the warning, so a second one saying the
                    // same stays unused and is reported. One comment may cover several warnings of
                    // the same kind and other entry.
                    break;
                }
            }
        }
        for (const Acceptance& a : accepted) {
            if (a.used) continue;
            extra.push_back({Severity::warning,
                             a.line,
                             1,
                             "this comment accepts no warning of entry " + std::to_string(n) +
                                 " (\"" + a.kind +
                                 (a.other != 0 ? " entry " + std::to_string(a.other) : "") +
                                 "\"): the warning is gone, or the kind or entry is misspelt",
                             {},
                             n,
                             0});
        }
    }
    diagnostics.insert(diagnostics.end(), extra.begin(), extra.end());
}

}  // namespace

// The findings before any acceptance is applied; check_volume does that once they are joined to
// the parser's.
std::vector<Diagnostic> review_volume(const Volume& volume,
                                      const std::array<EntryPlaces, kQuestionCount>& places) {
    return Review(volume, places).run();
}

CheckedVolume check_volume(std::string_view bytes) {
    ParsedVolume parsed = parse_volume(bytes);
    CheckedVolume out;
    // Taken over before looking at the volume, so the parser's messages reach the caller even when
    // there is no volume to check.
    out.diagnostics = std::move(parsed.diagnostics);
    if (parsed.volume) {
        std::vector<Diagnostic> found = review_volume(*parsed.volume, parsed.places);
        out.diagnostics.insert(out.diagnostics.end(), found.begin(), found.end());
        // Must follow the insertion above: earlier, the review's warnings would not be in the
        // list, and the comments accepting them would be reported as unused.
        apply_acceptances(parsed.places, out.diagnostics);
        // Moved only now, because the review reads the volume through references.
        out.volume = std::move(parsed.volume);
    }
    // Sorted by line, then column. Being stable, it leaves findings at the same place in order,
    // the parser's before the review's and the notes on comments last.
    std::stable_sort(out.diagnostics.begin(), out.diagnostics.end(),
                     [](const Diagnostic& a, const Diagnostic& b) {
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
    return out;
}

}  // namespace oq::game
