// The one exception type of the reference host: a refused request (a missing
// directory, a library that cannot be loaded, an unknown plug-in name, a
// command the host will not send) with a message meant for a person.
#pragma once

#include <stdexcept>
#include <string>

namespace Orvyn::Host {

class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Orvyn::Host
