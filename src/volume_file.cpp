// Reading a volume file and turning it into a volume to play, or into the lines that say why not.
#include "volume_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "console/files/file_save_store.hpp"

namespace oq {
namespace {

// Enough for the player to find and mend the first problems; --check-volume lists them all.
constexpr int kErrorsShown = 10;

}  // namespace

VolumeFile read_volume_file(const std::string& path) {
    VolumeFile file;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        file.problem = std::string("cannot open the file: ") + std::strerror(errno);
        return file;
    }
    // One byte over the limit is enough for the reader to refuse the file by its size.
    file.bytes.resize(game::kVolumeFileMax + 1);
    in.read(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    if (in.bad()) {
        file.problem = std::string("cannot read the file: ") + std::strerror(errno);
        file.bytes.clear();
        return file;
    }
    file.bytes.resize(static_cast<std::size_t>(in.gcount()));
    return file;
}

std::shared_ptr<const game::Volume> load_volume(const std::string& path, std::ostream& err) {
    const VolumeFile file = read_volume_file(path);
    if (!file.problem.empty()) {
        err << "orbitalquiz: " << path << ": " << file.problem << '\n';
        return nullptr;
    }
    game::ParsedVolume parsed = game::parse_volume(file.bytes);
    if (parsed.volume) return std::make_shared<const game::Volume>(std::move(*parsed.volume));
    int shown = 0;
    for (const game::Diagnostic& d : parsed.diagnostics) {
        if (d.severity != game::Severity::error) continue;
        if (shown++ == kErrorsShown) {
            err << "orbitalquiz: more errors follow: orbitalquiz --check-volume " << path
                << " lists them all\n";
            break;
        }
        err << format_diagnostic(path, d) << '\n';
    }
    return nullptr;
}

std::optional<std::filesystem::path> save_folder_for(const game::Volume* volume) {
    std::optional<std::filesystem::path> folder = console::files::state_folder();
    if (!folder || volume == nullptr || volume->is_ours()) return folder;
    char name[17];
    std::snprintf(name, sizeof name, "%016llx",
                  static_cast<unsigned long long>(volume->content_hash));
    return *folder / "volumes" / name;
}

}  // namespace oq
