// A readable case name as a test name: its letters and digits only.
#pragma once

#include <cctype>
#include <string>

namespace Orvyn::Testing {

inline std::string caseName(const char *name)
{
    std::string out;
    for (const char *ch = name; *ch != '\0'; ++ch)
        if (std::isalnum(static_cast<unsigned char>(*ch)))
            out += *ch;
    return out;
}

} // namespace Orvyn::Testing
