// Writing a whole buffer to a descriptor: through a non-blocking pipe that fills up, and to one
// nobody reads any more.
#include "console/posix/write_all.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using oq::console::posix::write_all;

TEST(WriteAll, WaitsOnANonBlockingPipeUntilEveryByteIsTaken) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::fcntl(fds[1], F_SETFL, O_NONBLOCK), 0);
    // Many times what the pipe holds, so writes meet EAGAIN while the reader catches up.
    std::string bytes(1 << 20, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    std::string received;
    std::thread reader([&] {
        char chunk[4096];
        for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;) received.append(chunk, n);
    });
    EXPECT_TRUE(write_all(fds[1], bytes));
    ::close(fds[1]);
    reader.join();
    ::close(fds[0]);
    EXPECT_TRUE(received == bytes) << received.size() << " of " << bytes.size() << " bytes";
}

TEST(WriteAll, ADescriptorNobodyReadsTakesNothingMore) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    struct sigaction ignore {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &old);
    EXPECT_FALSE(write_all(fds[1], "lost"));
    EXPECT_TRUE(write_all(fds[1], ""));  // nothing to write is always written
    ::sigaction(SIGPIPE, &old, nullptr);
    ::close(fds[1]);
}

}  // namespace
