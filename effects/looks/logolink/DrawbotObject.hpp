// Brushes, paths and fonts of the host's drawing suites, each owned by one
// object here: made through the supplier suite, released through it when
// the owner goes out of scope.
//
// A release can fail. A destructor must not throw, so the owner is given
// the drawing's error variable when it is made: a failed release is
// written there unless an earlier error already is, and the drawing
// returns it as its result. The variable must outlive the owner (declare
// it first), and so must the supplier suite the owner releases through.
#pragma once

#include "hostapi/hostapi.h"

namespace Orvyn {

class DrawbotObject {
public:
    DrawbotObject(const DRAWBOT_SupplierSuite1 &supplierSuite, PF_Err &firstError) noexcept
        : suite_(supplierSuite), firstError_(firstError)
    {
    }
    ~DrawbotObject();

    DrawbotObject(const DrawbotObject &) = delete;
    DrawbotObject &operator=(const DrawbotObject &) = delete;

    // Releases the object now, if there is one; the host's result.
    PF_Err release() noexcept;

    DRAWBOT_ObjectRef get() const noexcept { return object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }

protected:
    const DRAWBOT_SupplierSuite1 &suite() const noexcept { return suite_; }
    // Takes what a supplier call made: on success the object becomes this
    // owner's (any earlier one is released first); on failure nothing is
    // kept. Returns the first error of the two.
    PF_Err adopt(A_Err made, DRAWBOT_ObjectRef object) noexcept;

private:
    const DRAWBOT_SupplierSuite1 &suite_;
    PF_Err &firstError_;
    DRAWBOT_ObjectRef object_ = nullptr;
};

class DrawbotPath : public DrawbotObject {
public:
    using DrawbotObject::DrawbotObject;
    PF_Err make(DRAWBOT_SupplierRef supplier) noexcept;
};

class DrawbotBrush : public DrawbotObject {
public:
    using DrawbotObject::DrawbotObject;
    PF_Err make(DRAWBOT_SupplierRef supplier, const DRAWBOT_ColorRGBA &colour) noexcept;
};

class DrawbotFont : public DrawbotObject {
public:
    using DrawbotObject::DrawbotObject;
    // The supplier's default font at `size` points.
    PF_Err make(DRAWBOT_SupplierRef supplier, float size) noexcept;
};

} // namespace Orvyn
