// The saved-game file: a new text goes to a temporary file in the same folder, is synced, and
// replaces the old one by rename, after which the folder is synced too; so a crash or a power cut
// leaves either the old save or the new one, whole.
#include "console/files/file_save_store.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "console/posix/write_all.hpp"

namespace oq::console::files {
namespace {

// Far more than a save ever needs; a larger file is read this far and refused as not a save.
constexpr std::size_t kReadLimit = 64 * 1024;

std::string error_text(int error) {
    return std::strerror(error);
}

// Creates every missing folder of `path`, each readable by its owner only.
int make_folders(const std::filesystem::path& path) {
    std::filesystem::path partial;
    for (const auto& part : path) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }
    return 0;
}

}  // namespace

std::optional<std::filesystem::path> state_folder() {
    // A relative XDG_STATE_HOME would put the save wherever the game happened to be started, so
    // it counts as unset, as freedesktop.org's rules for these variables say.
    const char* xdg = std::getenv("XDG_STATE_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "orbitalquiz";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::filesystem::path(home) / ".local" / "state" / "orbitalquiz";
    }
    return std::nullopt;
}

FileSaveStore::FileSaveStore(std::optional<std::filesystem::path> folder) {
    if (!folder) {
        give_up("neither XDG_STATE_HOME nor HOME is set",
                "Your game will not be saved: neither XDG_STATE_HOME nor HOME is set.");
        return;
    }
    folder_ = std::move(*folder);
    if (const int error = make_folders(folder_); error != 0) {
        give_up("cannot create " + folder_.string() + ": " + error_text(error),
                "Your game will not be saved: " + folder_.string() + " cannot be created (" +
                    error_text(error) + ").");
        return;
    }
    lock_fd_ = ::open((folder_ / kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_fd_ >= 0 && ::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        notes_.push_back("another game is running; this game was not saved");
        notices_.push_back("Another game is running: this one will not be saved.");
        return;
    }
    // A folder whose files cannot be locked (some network file systems) still keeps the game:
    // every write replaces the save whole, so two games at once can only take turns in it.
    folder_fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd_ < 0) {
        give_up("cannot open " + folder_.string() + ": " + error_text(errno),
                "Your game will not be saved: " + folder_.string() + " cannot be opened (" +
                    error_text(errno) + ").");
        return;
    }
    // Found now rather than at the first answer, so the player hears it before the game.
    if (::faccessat(folder_fd_, ".", W_OK | X_OK, AT_EACCESS) != 0) {
        const int error = errno;
        give_up("cannot write in " + folder_.string() + ": " + error_text(error),
                "Your game will not be saved: " + folder_.string() + " cannot be written (" +
                    error_text(error) + ").");
    }
}

FileSaveStore::~FileSaveStore() {
    if (folder_fd_ >= 0) ::close(folder_fd_);
    if (lock_fd_ >= 0) ::close(lock_fd_);  // and the lock with it
}

std::string FileSaveStore::bad_name(int n) {
    return n == 1 ? std::string(kBadName) : std::string(kBadName) + "-" + std::to_string(n);
}

void FileSaveStore::give_up(const std::string& why, const std::string& notice) {
    notes_.push_back("the game was not saved: " + why);
    notices_.push_back(notice);
    if (folder_fd_ >= 0) ::close(folder_fd_);
    folder_fd_ = -1;
}

void FileSaveStore::sync_folder() {
    if (folder_fd_ >= 0) ::fsync(folder_fd_);
}

std::optional<std::string> FileSaveStore::load() {
    if (!saving()) return std::nullopt;
    const int fd = ::openat(folder_fd_, kSaveName, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        set_aside(error_text(errno));
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    bool failed = false;
    while (text.size() <= kReadLimit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        failed = n < 0;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    const int error = errno;
    ::close(fd);
    if (failed) {
        set_aside(error_text(error));
        return std::nullopt;
    }
    return text;
}

void FileSaveStore::store(std::string_view text) {
    if (!saving()) return;
    const int fd = ::openat(folder_fd_, kNewName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool written = fd >= 0 && posix::write_all(fd, text) && ::fsync(fd) == 0;
    int error = errno;
    if (fd >= 0 && ::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::renameat(folder_fd_, kNewName, folder_fd_, kSaveName) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        if (fd >= 0) ::unlinkat(folder_fd_, kNewName, 0);
        // Told once; the next answer tries again, and may find room by then.
        if (!store_failed_) {
            notes_.push_back("the game could not be saved in " + folder_.string() + ": " +
                             error_text(error));
        }
        store_failed_ = true;
        return;
    }
    sync_folder();
}

void FileSaveStore::remove() {
    if (!saving()) return;
    if (::unlinkat(folder_fd_, kSaveName, 0) == 0) sync_folder();
}

FileSaveStore::BadName FileSaveStore::bad_name_for_next() {
    struct Kept {
        std::string name;
        timespec saved_at;
    };
    std::optional<Kept> oldest;
    for (int n = 1; n <= kBadKept; ++n) {
        const std::string name = bad_name(n);
        struct stat st {};
        if (::fstatat(folder_fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) return {name, false};
            continue;
        }
        // The oldest is the one whose game was saved last longest ago (a rename keeps that
        // time); equal times go to the lower number.
        const timespec at = st.st_mtim;
        if (!oldest || at.tv_sec < oldest->saved_at.tv_sec ||
            (at.tv_sec == oldest->saved_at.tv_sec && at.tv_nsec < oldest->saved_at.tv_nsec)) {
            oldest = Kept{name, at};
        }
    }
    if (!oldest) return {bad_name(1), false};
    return {oldest->name, true};
}

void FileSaveStore::set_aside(std::string_view problem) {
    if (!saving()) return;
    const BadName bad = bad_name_for_next();
    if (::renameat(folder_fd_, kSaveName, folder_fd_, bad.name.c_str()) != 0) {
        // Kept where it is rather than written over: the player may want to look at it.
        const std::string error = error_text(errno);
        give_up("the saved game " + (folder_ / kSaveName).string() + " could not be used (" +
                    std::string(problem) + ") nor moved aside: " + error,
                "Your saved game could not be read (" + std::string(problem) +
                    ") nor moved aside (" + error + "): it stays as it is, and this game will " +
                    "not be saved.");
        return;
    }
    sync_folder();
    notes_.push_back("the saved game could not be used (" + std::string(problem) +
                     "); it was moved to " + (folder_ / bad.name).string() +
                     " and a new game started");
    notices_.push_back("Your saved game could not be read (" + std::string(problem) +
                       "); it is kept as " + bad.name + ". A new game starts.");
    if (!bad.replaces_oldest) return;
    const std::string kept = std::to_string(kBadKept);
    notes_.push_back("only " + kept + " saved games that could not be used are kept: the oldest, " +
                     (folder_ / bad.name).string() + ", was removed");
    notices_.push_back("Only " + kept + " unreadable saved games are kept: the oldest, kept as " +
                       bad.name + ", was removed to make room.");
}

}  // namespace oq::console::files
