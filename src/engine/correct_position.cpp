// The quarter rule: where the right answer stands, from the question number alone.
#include "engine/question_bank.hpp"

namespace oq::game {

// The tests are made on the signed 16-bit value, as a chain of upper bounds. Outside 1..100,
// which no caller passes, the chain still gives a valid position: every number below 1 gives 1
// and every number above 100 gives 4, so an answer index taken from the result is never out of
// range.
std::int16_t correct_position(std::int16_t question_number) {
    if (question_number <= 25) return 1;
    if (question_number <= 50) return 2;
    if (question_number <= 75) return 3;
    return 4;
}

}  // namespace oq::game
