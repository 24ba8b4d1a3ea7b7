// A saved game kept in memory, for tests on the scripted device: what is saved now, what was set
// aside and why, how many times the game saved, and the notices it has for the start-up dialog.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/save_store.hpp"

namespace oq::console {

class MemorySaveStore : public SaveStore {
  public:
    MemorySaveStore() = default;
    explicit MemorySaveStore(std::string text) : saved(std::move(text)) {}

    std::optional<std::string> load() override { return saved; }
    void store(std::string_view text) override {
        saved = std::string(text);
        ++stores;
    }
    void remove() override { saved.reset(); }
    void set_aside(std::string_view why) override {
        set_aside_text = saved;
        problem = why;
        saved.reset();
    }

    std::vector<std::string> notices() const override { return notices_to_tell; }

    std::optional<std::string> saved;
    std::vector<std::string> notices_to_tell;
    std::optional<std::string> set_aside_text;
    std::string problem;
    int stores = 0;
};

}  // namespace oq::console
