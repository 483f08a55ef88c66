// A request qxrender cannot carry out (an unknown parameter, a value it
// cannot take, an unreadable image, a failed render): the message is meant
// for a person and printed as it stands, exit status 1.
#pragma once

#include <stdexcept>

namespace Orvyn::Tools {

class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Orvyn::Tools
