// GL queries made straight through the driver, whichever context is current,
// without glbinding: tests check with them what the code under test did
// through glbinding, and inspect contexts glbinding was never told about.
#pragma once

#include <array>
#include <string>

namespace Orvyn::testing::rawgl {

std::string vendor();
std::string renderer();
std::string version();
int majorVersion();
int minorVersion();
bool isCompatibilityProfile();
bool isCoreProfile();

std::array<float, 4> clearColor();
void setClearColor(float red, float green, float blue, float alpha);

unsigned createTexture();
bool isTexture(unsigned texture);
void deleteTexture(unsigned texture);
void finish();

} // namespace Orvyn::testing::rawgl
