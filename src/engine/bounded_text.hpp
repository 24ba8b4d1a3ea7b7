// A text of at most a declared number of code page 437 characters; a longer text is cut to fit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace oq::game {

template <std::size_t Max>
class BoundedText {
  public:
    static constexpr std::size_t kMax = Max;

    BoundedText() = default;
    BoundedText(std::string_view text) { assign(text); }  // NOLINT: stored like an assignment

    // Keeps the first Max characters and drops the rest, without any report.
    void assign(std::string_view text) { text_.assign(text.substr(0, Max)); }
    BoundedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }

    void clear() { text_.clear(); }
    void drop_last() {
        if (!text_.empty()) text_.pop_back();
    }

    std::string_view view() const { return text_; }
    operator std::string_view() const { return text_; }  // NOLINT: reads like the text it holds
    std::size_t size() const { return text_.size(); }
    bool empty() const { return text_.empty(); }
    char back() const { return text_.back(); }
    bool ends_with(char c) const { return !text_.empty() && text_.back() == c; }

  private:
    std::string text_;
};

}  // namespace oq::game
