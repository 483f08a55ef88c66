// The plug-in "QX Simple Cylinder": its row of the identity table, its
// parameters and its renderer, which draws with a depth buffer.
#pragma once

#include "effects/looks/simplecylinder/CylinderParams.hpp"
#include "effects/looks/simplecylinder/SimpleCylinderRender.hpp"
#include "framework/plugin/PluginIdentity.hpp"
#include "framework/plugin/RenderSequence.hpp"

namespace Orvyn::SimpleCylinder {

struct SimpleCylinderEffect {
    static constexpr const PluginIdentity &identity = identityOf(PluginId::SimpleCylinder);
    using Renderer = SimpleCylinderRender;
    static constexpr const auto &parameters = kParameters;
    // The mesh's edges cut through pixels: multisampled, they come out
    // anti-aliased. The input goes up as deep as the world (8-bit): a face
    // showing it reads it through premultipliedBilinear, which mixes the
    // texels it fetches, and float storage holds those no better, at four
    // times the bytes to convert.
    static constexpr RenderOptions renderOptions{.depthBuffer = true, .multisample = true,
                                                 .inputFormat = UploadFormat::Exact};
};

} // namespace Orvyn::SimpleCylinder
