// Writes the project's sample image: qx_makesample [OUT.png]
// (default samples/sample.png, relative to the current folder).
#include "SampleImage.hpp"

#include <iostream>

int main(int argc, char **argv)
{
    const char *path = argc > 1 ? argv[1] : "samples/sample.png";
    try {
        Orvyn::Png::writePngReplacing(path, Orvyn::Sample::makeSampleImage());
    } catch (const Orvyn::Png::PngError &error) {
        std::cerr << "qx_makesample: " << error.what() << '\n';
        return 1;
    }
    std::cout << "Wrote " << path << '\n';
    return 0;
}
