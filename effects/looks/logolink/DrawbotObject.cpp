/*
 * Each make() asks the supplier for an object and hands the error and the reference to adopt(),
 * which keeps the object until release() gives it back, at the latest from the destructor.
 */
#include "DrawbotObject.hpp"

#include <utility>

namespace Orvyn {

DrawbotObject::~DrawbotObject()
{
    const PF_Err err = release();
    if (err != PF_Err_NONE && firstError_ == PF_Err_NONE)
        firstError_ = err;
}

PF_Err DrawbotObject::release() noexcept
{
    if (object_ == nullptr)
        return PF_Err_NONE;
    // Forgotten whatever the host answers: a failed release is not retried.
    return suite_.ReleaseObject(std::exchange(object_, nullptr));
}

PF_Err DrawbotObject::adopt(A_Err made, DRAWBOT_ObjectRef object) noexcept
{
    // An object held from before stays owned here, since release() has not run yet.
    if (made != PF_Err_NONE)
        return made;
    // The new object is stored even when releasing the old one fails, so it is still released
    // later.
    const PF_Err released = release();
    object_ = object;
    return released;
}

PF_Err DrawbotPath::make(DRAWBOT_SupplierRef supplier) noexcept
{
    DRAWBOT_PathRef path = nullptr;
    const A_Err err = suite().NewPath(supplier, &path);
    return adopt(err, path);
}

PF_Err DrawbotBrush::make(DRAWBOT_SupplierRef supplier, const DRAWBOT_ColorRGBA &colour) noexcept
{
    DRAWBOT_BrushRef brush = nullptr;
    const A_Err err = suite().NewBrush(supplier, &colour, &brush);
    return adopt(err, brush);
}

PF_Err DrawbotFont::make(DRAWBOT_SupplierRef supplier, float size) noexcept
{
    DRAWBOT_FontRef font = nullptr;
    const A_Err err = suite().NewDefaultFont(supplier, size, &font);
    return adopt(err, font);
}

} // namespace Orvyn
