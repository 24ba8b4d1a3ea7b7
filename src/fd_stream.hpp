// An output stream that writes straight to a file descriptor, for the few lines of --help and
// --version. The program leaves <iostream> out: setting up the standard streams at every start
// made the C++ library touch half a megabyte of memory that the game itself never uses.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <streambuf>

namespace oq {

class FdStreambuf : public std::streambuf {
  public:
    explicit FdStreambuf(int fd) : fd_(fd) {}

  protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override {
        std::streamsize done = 0;
        while (done < size) {
            const ssize_t n = ::write(fd_, data + done, static_cast<std::size_t>(size - done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;  // a full disk or a closed pipe: the stream goes bad
            done += n;
        }
        return done;
    }

    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char ch = traits_type::to_char_type(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }

  private:
    int fd_;
};

class FdStream : public std::ostream {
  public:
    explicit FdStream(int fd) : std::ostream(nullptr), buffer_(fd) { rdbuf(&buffer_); }

  private:
    FdStreambuf buffer_;
};

}  // namespace oq
