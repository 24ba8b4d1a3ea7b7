// An output stream that writes straight to a file descriptor, for the few lines of --help and
// --version. The program leaves <iostream> out: setting up the standard streams at every start
// made the C++ library touch half a megabyte of memory that the game itself never uses.
#pragma once

#include <ostream>
#include <streambuf>
#include <string_view>

#include "console/posix/write_all.hpp"

namespace oq {

class FdStreambuf : public std::streambuf {
  public:
    explicit FdStreambuf(int fd) : fd_(fd) {}

  protected:
    // A full disk or a closed pipe takes nothing more: the stream goes bad.
    std::streamsize xsputn(const char* data, std::streamsize size) override {
        const std::string_view bytes(data, static_cast<std::size_t>(size));
        return console::posix::write_all(fd_, bytes) ? size : 0;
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
