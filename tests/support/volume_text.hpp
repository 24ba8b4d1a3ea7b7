// A volume file as lines of text, valid to begin with (100 entries of four choices that give
// nothing away), for tests that break one thing and look for the problem where it stands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace oq::testing {

class VolumeText {
  public:
    // "volume: VOLUME II", then entries 1 to 100: line1, answer1..answer4 and fact each.
    VolumeText();

    // The 1-based line number of `key` ("line1", "answer3", "fact", "==" for the header) in
    // entry `entry`, or of a header key ("volume") when entry is 0.
    int line_of(int entry, std::string_view key) const;
    // Replaces the whole line `line_no` (1-based).
    VolumeText& set_line(int line_no, std::string text);
    // Sets "key: text" in an entry: the line is replaced, or added after the entry's header.
    VolumeText& set(int entry, std::string_view key, std::string_view text);
    VolumeText& erase_line(int line_no);
    // Inserts a line before line `line_no`.
    VolumeText& insert_line(int line_no, std::string text);
    // Drops the entry's header and every line of its texts.
    VolumeText& erase_entry(int entry);

    std::string str() const;

  private:
    std::vector<std::string> lines_;
};

}  // namespace oq::testing
