// The compiled-in volume: the entries of bank_texts under the header of data/questions.txt.
#include "engine/volume.hpp"

namespace oq::game {

// Builds the volume on the first call and returns that same object on every later one, so a
// reference kept in Game stays valid.
const Volume& our_volume() {
    static const Volume volume = [] {
        Volume v;
        v.name = our_volume_header.name;
        for (std::size_t i = 0; i < v.rank_titles.size(); ++i) {
            v.rank_titles[i] = our_volume_header.rank_titles[i];
        }
        v.guide = our_volume_header.guide;
        // Keeps the order of bank_texts, index 0 being question 1, because correct_position finds
        // the right answer from the number alone.
        for (std::size_t i = 0; i < v.entries.size(); ++i) {
            const BankText& t = bank_texts[i];
            // Texts are copied whole; load_bank cuts them to their field's maximum.
            v.entries[i] = VolumeEntry{std::string(t.line1),
                                       std::string(t.line2),
                                       {std::string(t.answers[0]), std::string(t.answers[1]),
                                        std::string(t.answers[2]), std::string(t.answers[3])},
                                       std::string(t.bonus_fact)};
        }
        return v;
    }();
    return volume;
}

}  // namespace oq::game
