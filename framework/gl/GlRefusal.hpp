// The error raised when the GL refuses what a render needs: storage larger
// than it allows, a framebuffer it cannot draw into, a program it cannot
// build. Drawing on regardless would hand the host a blank image as a
// success, so the command ends with `code()` instead: out of memory when the
// size asked for is the cause, 516 otherwise. `what()` says what was refused,
// for the host's message to the user.
#pragma once

#include "hostapi/hostapi.h"

#include <exception>
#include <string>
#include <utility>

namespace Orvyn {

class GlRefusal : public std::exception {
public:
    GlRefusal(PF_Err code, std::string message) : code_(code), message_(std::move(message)) {}

    // Too large for this GL: `width` x `height` asked for, `limit` the
    // largest side it takes for `what`.
    static GlRefusal tooLarge(const char *what, int width, int height, int limit)
    {
        return GlRefusal(PF_Err_OUT_OF_MEMORY, std::string(what) + " of " + std::to_string(width) + " x " +
                                                   std::to_string(height) + " pixels is larger than this GL allows (" +
                                                   std::to_string(limit) + " pixels a side)");
    }

    PF_Err code() const noexcept { return code_; }
    const char *what() const noexcept override { return message_.c_str(); }

private:
    PF_Err code_;
    std::string message_;
};

} // namespace Orvyn
