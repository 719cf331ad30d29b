#pragma once

#include <unistd.h>
#include <utility>

// A file descriptor closed when it goes out of scope, unless handed on.
class Descritor final {
public:
    explicit Descritor(int fd = -1) : m_fd(fd) { }
    Descritor(Descritor&& o) noexcept : m_fd(std::exchange(o.m_fd, -1)) { }
    ~Descritor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;
    Descritor& operator=(Descritor&&) = delete;

    int fd() const { return m_fd; }
    bool valido() const { return m_fd >= 0; }
    // The descriptor, now the caller's to close.
    int soltar() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};
