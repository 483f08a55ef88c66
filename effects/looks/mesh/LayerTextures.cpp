#include "effects/looks/mesh/LayerTextures.hpp"

#include "framework/render/PixelTransfer.hpp"

namespace Orvyn {
namespace {

bool sameLayer(const PF_LayerDef &a, const PF_LayerDef &b)
{
    return a.data == b.data && a.width == b.width && a.height == b.height && a.rowbytes == b.rowbytes;
}

} // namespace

LayerTexture LayerTextures::textureOf(const RenderFrame &frame, const PF_LayerDef &layer)
{
    if (layer.data == nullptr || layer.width <= 0 || layer.height <= 0)
        return {};
    if (frame.params != nullptr && frame.params[0] != nullptr && sameLayer(layer, frame.params[0]->u.ld))
        return {frame.inputTexture, frame.multiplier16bit()};
    for (const Upload &upload : uploads_)
        if (sameLayer(layer, upload.layer))
            return {upload.texture.name(), upload.multiplier16bit};

    // The upload takes the world as the host's callbacks do: not const.
    PF_LayerDef world = layer;
    PixelTransfer transfer;
    GlTexture texture = uploadTexture(PF_PixelFormat_ARGB32, world, frame.inData, transfer);
    uploads_.push_back({layer, std::move(texture), transfer.multiplier16bit});
    return {uploads_.back().texture.name(), transfer.multiplier16bit};
}

} // namespace Orvyn
