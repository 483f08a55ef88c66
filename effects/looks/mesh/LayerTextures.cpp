/*
 * Finds a texture for a checked-out layer by trying the frame's input texture, then this frame's
 * earlier uploads, and only then uploading. uploads_ and kept_ share slot numbers, so clearing
 * uploads_ alone starts the slots over while the textures stay for rewriting.
 */
#include "effects/looks/mesh/LayerTextures.hpp"

#include "framework/params/ParamReaders.hpp"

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
    for (std::size_t k = 0; k < uploads_.size(); ++k)
        if (sameLayer(layer, uploads_[k]))
            return {kept_[k].texture.name(), 1.0f};

    const std::size_t slot = uploads_.size();
    if (kept_.size() <= slot)
        kept_.resize(slot + 1);
    // Layer parameters come as 8-bit pixels, whose factor is 1.0.
    const gl::GLuint name = uploadLayerWorld(frame.inData, layer, kept_[slot], UploadFormat::Exact);
    // Recorded only after the upload has returned: one that raises leaves its slot uncounted, and
    // the next layer takes it.
    uploads_.push_back(layer);
    return {name, 1.0f};
}

void LayerTextures::endFrame()
{
    // Must come before the clear, which loses the count: with 5 textures kept and 3 uploads, the
    // last 2 go.
    kept_.resize(uploads_.size());
    uploads_.clear();
}

} // namespace Orvyn
