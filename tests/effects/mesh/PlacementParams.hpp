// The rows of the "UV", "Position", "Rotation" and "Scale" groups that both
// mesh effects declare, from the "UV" group start at `uv`.
#pragma once

#include "DeclaredParams.hpp"

#include <vector>

namespace Orvyn::Testing {

std::vector<DeclaredParam> placementRows(PF_ParamIndex uv);

// Turns the mesh by `degrees` about each of its axes and scales it by
// `percent` along each, through the groups from the "UV" group start at `uv`.
void setTurnAndScale(Host::ParamModel &params, PF_ParamIndex uv, double degrees, double percent);

// The identity and about text every QX plug-in answers with, for the mesh
// effects: no out flags, and the composition camera in out flags 2.
void expectMeshEffectIdentity(Host::Effect &effect, const char *name, const char *matchName, A_u_long version,
                              const char *about);

} // namespace Orvyn::Testing
