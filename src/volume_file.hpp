// Reading a volume file for --volume and --check-volume: at most a byte more than a volume may
// have, so a huge or endless file (a device, a pipe) is refused without being read whole.
#pragma once

#include <memory>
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

}  // namespace oq
