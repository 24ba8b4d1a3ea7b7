// When the page is given the screen's text (its hidden copy for screen readers and tests) and the
// words its live region says: pure rules, told the time.
#pragma once

#include <string>

namespace oq::console::web {

// The page's copy of the screen's text follows the screen at most ten times a second: a prompt
// that animates a glyph changes the text with every frame, and each change costs the page the
// text's copy and a screen reader an update, more than drawing the frame. Text held back goes out
// at the first frame or wait that allows it:
//
// | situation                                                        | the held text      |
// |------------------------------------------------------------------|--------------------|
// | a frame 100 ms or more after the text last went out              | goes out           |
// | a frame within 50 ms of the program taking a key                 | goes out           |
// | a frame soon after the last text, no key taken lately            | is held            |
// | a frame that changes colours alone, text held from an earlier one| goes out by the    |
// |                                                                  | rules above        |
// | a wait for a key, or a pause of 50 ms or more (long enough to    | goes out           |
// | read: longer than an animation waits between two frames)         |                    |
// | a shorter pause that reaches past the 100 ms                     | goes out           |
// | a shorter pause within the 100 ms                                | is held            |
//
// Words to say go out with the next frame, whatever the text's interval: they come as the game
// tells them, before the frame that shows them.
class PageTextFeed {
  public:
    static constexpr double kTextIntervalMs = 100;
    static constexpr double kKeyAnswerMs = 50;
    static constexpr double kReadableWaitMs = 50;

    struct Given {
        bool text = false;  // give the page text()
        std::string said;   // say these words (empty: nothing)
    };

    // A frame whose text is `text` shows at `now_ms`.
    Given shown(std::string text, double now_ms);
    // The program waits `wait_ms` (negative: until a key) from `now_ms`: whether to give the page
    // text() first.
    bool waiting(double wait_ms, double now_ms);
    void key_taken(double now_ms) { key_taken_at_ = now_ms; }
    // Words for the live region, said with the next frame.
    void say(const std::string& words);

    const std::string& text() const { return text_; }
    void reset() { *this = {}; }

  private:
    bool give(double now_ms);

    std::string text_;
    bool held_ = false;                   // text_ not yet given to the page
    double given_at_ = -kTextIntervalMs;  // when the page was last given the text
    double key_taken_at_ = -kKeyAnswerMs;
    std::string to_say_;
};

}  // namespace oq::console::web
