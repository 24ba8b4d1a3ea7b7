// Writing to a descriptor until every byte is taken.
#include "console/posix/write_all.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace oq::console::posix {
namespace {

// A non-blocking descriptor that takes nothing for this long is given up on, rather than hanging
// the game (or its exit) on a terminal that no longer reads.
constexpr int kStallMs = 1000;

}  // namespace

bool write_all(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n > 0) {
            data += n;
            left -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd out{fd, POLLOUT, 0};
            int ready;
            do {
                ready = ::poll(&out, 1, kStallMs);
            } while (ready < 0 && errno == EINTR);
            if (ready > 0 && (out.revents & POLLOUT) != 0) continue;
        }
        return false;
    }
    return true;
}

}  // namespace oq::console::posix
