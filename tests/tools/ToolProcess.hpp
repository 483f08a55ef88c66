// Runs a program as a person would, with its standard output and error
// captured, for the tests of qxrender.
#pragma once

#include <string>
#include <vector>

namespace Orvyn::ToolTests {

struct ToolRun {
    int status = -1; // the exit status; 128 + the signal when it was killed
    std::string out;
    std::string err;
};

// Runs `program` (qxrender by default) with `args` and waits for it.
ToolRun run(const std::vector<std::string> &args, const std::string &program = QXRENDER_PATH);

} // namespace Orvyn::ToolTests
