// Reading a volume file for --volume and --check-volume: at most a byte more than a volume may
// have, so a huge or endless file (a device, a pipe) is refused without being read whole.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/volume.hpp"
#include "engine/volume_checker.hpp"

namespace oq {

struct VolumeFile {
    std::string bytes;
    std::string problem;  // set when the file cannot be read: "cannot open: No such file..."
};

VolumeFile read_volume_file(const std::string& path);

// The volume to play, or nothing after its problems were written to `err` as the checker writes
// them (the first few errors; warnings are for --check-volume).
std::shared_ptr<const game::Volume> load_volume(const std::string& path, std::ostream& err);

// Where the saved game of a volume is kept: the state folder itself for ours, where it always was;
// a folder of its own for another, named by the file's content hash, so that one volume's save is
// never offered, overwritten or lost under another.
std::optional<std::filesystem::path> save_folder_for(const game::Volume* volume);

}  // namespace oq
