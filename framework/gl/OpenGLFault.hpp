// The error raised when a hidden window, its pixel format or an OpenGL
// context cannot be made.
#pragma once

#include <exception>

namespace Orvyn {

class AESDK_OpenGL_Fault : public std::exception {
public:
    static constexpr int kCode = 1;

    // step names what could not be made; it must be a string literal.
    explicit AESDK_OpenGL_Fault(const char *step) noexcept : step_(step) {}

    int code() const noexcept { return kCode; }
    const char *step() const noexcept { return step_; }
    const char *what() const noexcept override { return step_; }

private:
    const char *step_;
};

} // namespace Orvyn
