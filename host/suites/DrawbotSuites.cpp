// The four drawing suites: "DRAWBOT Draw Suite" 1, "DRAWBOT Supplier
// Suite" 1, "DRAWBOT Surface Suite" 2 and "DRAWBOT Path Suite" 1.
//
// The surface draws nothing: it records. Every call is kept with its
// arguments in the command's record (DrawbotCall.hpp), brushes, paths and
// fonts live in the application's table until released, and each reference
// a plug-in passes is checked against that table.
#include "host/suites/DrawingCall.hpp"
#include "host/suites/HostSuites.hpp"

#include "host/Application.hpp"
#include "host/CallbackGuard.hpp"

namespace Orvyn::Host {

namespace {

using Kind = DrawbotObjects::Kind;

// The longest string DrawString reads, in UTF-16 units.
constexpr std::size_t kMaxStringUnits = 4096;

// ---- "DRAWBOT Draw Suite" 1 ----------------------------------------------

struct DrawCall : DrawingCall {
    // Fixes the suite name and version once, so the base constructor checks that the command holds
    // this very suite.
    explicit DrawCall(const char *function) : DrawingCall(function, kDRAWBOT_DrawSuite, kDRAWBOT_DrawSuiteVersion1) {}
};

// A draw event starts here: the drawing reference leads to the supplier, which makes objects, and
// through getSurface() to the surface that uses them. The output is cleared before the reference
// is checked, so a refused call leaves null.
A_Err getSupplier(DRAWBOT_DrawRef drawing, DRAWBOT_SupplierRef *supplier)
{
    return guardCallback("GetSupplier", [&]() -> A_Err {
        DrawCall call("GetSupplier");
        if (supplier == nullptr)
            return call.misuse("no place for the supplier");
        *supplier = nullptr;
        if (!drawbotObjects().isDrawing(drawing))
            return call.misuse("an unknown drawing reference");
        // Injection is asked last, and asking counts the call. A misuse returns earlier and so
        // does not use up a turn: if the second call is to fail, a refused one in between does not
        // shift it.
        if (auto error = call.injected())
            return call.finish(*error);
        *supplier = drawbotObjects().supplierOf(drawing);
        return call.finish(PF_Err_NONE);
    });
}

// Keeps the same order as getSupplier(): clear the output, check the drawing, ask for an injected
// failure, and only then hand out the reference.
A_Err getSurface(DRAWBOT_DrawRef drawing, DRAWBOT_SurfaceRef *surface)
{
    return guardCallback("GetSurface", [&]() -> A_Err {
        DrawCall call("GetSurface");
        if (surface == nullptr)
            return call.misuse("no place for the surface");
        *surface = nullptr;
        if (!drawbotObjects().isDrawing(drawing))
            return call.misuse("an unknown drawing reference");
        if (auto error = call.injected())
            return call.finish(*error);
        *surface = drawbotObjects().surfaceOf(drawing);
        return call.finish(PF_Err_NONE);
    });
}

// ---- "DRAWBOT Supplier Suite" 1 ------------------------------------------

struct SupplierCall : DrawingCall {
    explicit SupplierCall(const char *function)
        : DrawingCall(function, kDRAWBOT_SupplierSuite, kDRAWBOT_SupplierSuiteVersion1)
    {
    }
};

// Makes an object for a supplier call that passed its checks.
A_Err makeObject(SupplierCall &call, DrawbotObjects::Object object, DRAWBOT_ObjectRef *made)
{
    // Nothing has been made yet at this point, so an injected failure leaves no object behind to
    // release, and the caller's output keeps the null it was set to before.
    if (auto error = call.injected())
        return call.finish(*error);
    // Stamps the object with the command that made it, or 0 outside a command.
    object.frameId = DrawingCall::frameId();
    *made = drawbotObjects().make(std::move(object));
    // The lookup is dereferenced unchecked because the object was made just above and is still
    // live. Its number goes into the record so that a later fill or release can be matched to this
    // call.
    call.record().object = drawbotObjects().find(*made)->number;
    return call.finish(PF_Err_NONE);
}

// The colour is recorded ahead of the checks, so even a call refused for its supplier or its
// output shows which colour was asked for.
A_Err newBrush(DRAWBOT_SupplierRef supplier, const DRAWBOT_ColorRGBA *colour, DRAWBOT_BrushRef *brush)
{
    return guardCallback("NewBrush", [&]() -> A_Err {
        SupplierCall call("NewBrush");
        if (colour != nullptr)
            call.record().colour = *colour;
        if (brush == nullptr || colour == nullptr)
            return call.misuse("no colour or no place for the brush");
        *brush = nullptr;
        if (!drawbotObjects().isSupplier(supplier))
            return call.misuse("an unknown supplier");
        DrawbotObjects::Object object;
        object.kind = Kind::Brush;
        // The object takes its own copy, so the caller's colour need not outlive the call.
        object.colour = *colour;
        return makeObject(call, std::move(object), brush);
    });
}

A_Err newDefaultFont(DRAWBOT_SupplierRef supplier, float size, DRAWBOT_FontRef *font)
{
    return guardCallback("NewDefaultFont", [&]() -> A_Err {
        SupplierCall call("NewDefaultFont");
        call.record().fontSize = size;
        if (font == nullptr)
            return call.misuse("no place for the font");
        *font = nullptr;
        if (!drawbotObjects().isSupplier(supplier))
            return call.misuse("an unknown supplier");
        // Written as a negated comparison so that NaN is refused too: every comparison with NaN is
        // false, whereas size <= 0 would let it through.
        if (!(size > 0.0f))
            return call.misuse("a font size that is not positive");
        DrawbotObjects::Object object;
        object.kind = Kind::Font;
        object.size = size;
        return makeObject(call, std::move(object), font);
    });
}

// Makes no object, so it asks for the injected failure and finishes by itself instead of going
// through makeObject(). The output is not cleared first: on failure the caller's size stays as it
// was.
A_Err getDefaultFontSize(DRAWBOT_SupplierRef supplier, float *size)
{
    return guardCallback("GetDefaultFontSize", [&]() -> A_Err {
        SupplierCall call("GetDefaultFontSize");
        if (size == nullptr)
            return call.misuse("no place for the size");
        if (!drawbotObjects().isSupplier(supplier))
            return call.misuse("an unknown supplier");
        if (auto error = call.injected())
            return call.finish(*error);
        *size = Application::instance().defaultFontSize();
        call.record().fontSize = *size;
        return call.finish(PF_Err_NONE);
    });
}

// The new path is given no segments; the path suite's functions append them one by one through
// addToPath().
A_Err newPath(DRAWBOT_SupplierRef supplier, DRAWBOT_PathRef *path)
{
    return guardCallback("NewPath", [&]() -> A_Err {
        SupplierCall call("NewPath");
        if (path == nullptr)
            return call.misuse("no place for the path");
        *path = nullptr;
        if (!drawbotObjects().isSupplier(supplier))
            return call.misuse("an unknown supplier");
        DrawbotObjects::Object object;
        object.kind = Kind::Path;
        return makeObject(call, std::move(object), path);
    });
}

// One function releases brushes, fonts and paths alike, as the lookup names no kind. Releasing the
// same reference twice is a misuse, because the second lookup finds nothing.
A_Err releaseObject(DRAWBOT_ObjectRef ref)
{
    return guardCallback("ReleaseObject", [&]() -> A_Err {
        SupplierCall call("ReleaseObject");
        const auto object = drawbotObjects().find(ref);
        if (!object)
            return call.misuse("an object that is not live (never made, or released before)");
        // Taken before the release, after which the reference can no longer be looked up.
        call.record().object = object->number;
        if (auto error = call.injected())
            return call.finish(*error); // the object stays: the release failed
        drawbotObjects().release(ref);
        return call.finish(PF_Err_NONE);
    });
}

// ---- "DRAWBOT Surface Suite" 2 -------------------------------------------

struct SurfaceCall : DrawingCall {
    explicit SurfaceCall(const char *function)
        : DrawingCall(function, kDRAWBOT_SurfaceSuite, kDRAWBOT_SurfaceSuiteVersion2)
    {
    }
};

// Whatever can be resolved is recorded before anything is checked, so a refused fill still shows
// its live brush or path. The checks then run from surface to objects to fill type, and the first
// that fails is the one reported.
A_Err fillPath(DRAWBOT_SurfaceRef surface, DRAWBOT_BrushRef brush, DRAWBOT_PathRef path, DRAWBOT_FillType fillType)
{
    return guardCallback("FillPath", [&]() -> A_Err {
        SurfaceCall call("FillPath");
        call.record().fillType = fillType;
        // The lookup asks for a kind as well, so a live font passed in the brush's place does not
        // count as a brush.
        const auto brushObject = drawbotObjects().find(brush, Kind::Brush);
        const auto pathObject = drawbotObjects().find(path, Kind::Path);
        if (brushObject)
            call.record().colour = brushObject->colour;
        if (pathObject) {
            call.record().object = pathObject->number;
            // Stores the segments as they are now; adding to the path afterwards does not change
            // this record.
            call.record().path = pathObject->segments;
        }
        if (!drawbotObjects().isSurface(surface))
            return call.misuse("an unknown surface");
        if (!brushObject || !pathObject)
            return call.misuse("a brush or path that is not live");
        if (fillType != DRAWBOT_FillType_EvenOdd && fillType != DRAWBOT_FillType_Winding)
            return call.misuse("an unknown fill type " + std::to_string(fillType));
        if (auto error = call.injected())
            return call.finish(*error);
        return call.finish(PF_Err_NONE);
    });
}

// Arguments are gathered into the record first and judged afterwards, so a refused call can be
// examined with its text, position and settings.
A_Err drawString(DRAWBOT_SurfaceRef surface, DRAWBOT_BrushRef brush, DRAWBOT_FontRef font,
                 const DRAWBOT_UTF16Char *text, const DRAWBOT_PointF32 *origin, DRAWBOT_TextAlignment alignment,
                 DRAWBOT_TextTruncation truncation, float truncationWidth)
{
    return guardCallback("DrawString", [&]() -> A_Err {
        SurfaceCall call("DrawString");
        DrawbotCall &record = call.record();
        const auto brushObject = drawbotObjects().find(brush, Kind::Brush);
        const auto fontObject = drawbotObjects().find(font, Kind::Font);
        if (brushObject)
            record.colour = brushObject->colour;
        if (fontObject)
            record.fontSize = fontObject->size;
        bool terminated = false;
        // The text may still be null here, since that check comes further down, so utf8FromUtf16()
        // has to accept null. The limit bounds the read when the plug-in passes a string with no
        // end.
        record.text = utf8FromUtf16(text, kMaxStringUnits, &terminated);
        if (origin != nullptr)
            record.origin = *origin;
        record.alignment = alignment;
        record.truncation = truncation;
        record.truncationWidth = truncationWidth;
        if (!drawbotObjects().isSurface(surface))
            return call.misuse("an unknown surface");
        if (!brushObject || !fontObject)
            return call.misuse("a brush or font that is not live");
        // Stands before the termination check so that missing text is reported as missing and not
        // as unterminated.
        if (text == nullptr || origin == nullptr)
            return call.misuse("no text or no origin");
        if (!terminated)
            return call.misuse("text not terminated within " + std::to_string(kMaxStringUnits) + " units");
        // A range check, which relies on Left and Right being the lowest and highest alignment
        // values; an alignment added outside them would be refused until the bounds are moved. The
        // truncation check below works the same way.
        if (alignment < DRAWBOT_TextAlignment_Left || alignment > DRAWBOT_TextAlignment_Right)
            return call.misuse("an unknown alignment " + std::to_string(alignment));
        if (truncation < DRAWBOT_TextTruncation_None || truncation > DRAWBOT_TextTruncation_EndEllipsis)
            return call.misuse("an unknown truncation " + std::to_string(truncation));
        if (auto error = call.injected())
            return call.finish(*error);
        return call.finish(PF_Err_NONE);
    });
}

// ---- "DRAWBOT Path Suite" 1 ----------------------------------------------

// Adds one segment to a live path, unless the call is to fail.
A_Err addToPath(const char *function, DRAWBOT_PathRef path, DrawbotSegment segment)
{
    DrawingCall call(function, kDRAWBOT_PathSuite, kDRAWBOT_PathSuiteVersion1);
    // Recorded before the path is looked up, so a call on a dead path still shows its geometry.
    // The record holds just this one segment, while a fill's record holds the whole path.
    call.record().path.push_back(segment);
    const auto pathObject = drawbotObjects().find(path, Kind::Path);
    if (!pathObject)
        return call.misuse("a path that is not live");
    call.record().object = pathObject->number;
    if (auto error = call.injected())
        return call.finish(*error);
    // Reached only when no failure was injected, so a failed call leaves the path as it was.
    // Moving the segment is fine here because the record already has its own copy.
    drawbotObjects().addSegment(path, std::move(segment));
    return call.finish(PF_Err_NONE);
}

A_Err moveTo(DRAWBOT_PathRef path, float x, float y)
{
    return guardCallback("MoveTo", [&]() -> A_Err {
        return addToPath("MoveTo", path, DrawbotSegment{DrawbotSegment::Kind::MoveTo, {{x, y}}, {}});
    });
}

A_Err lineTo(DRAWBOT_PathRef path, float x, float y)
{
    return guardCallback("LineTo", [&]() -> A_Err {
        return addToPath("LineTo", path, DrawbotSegment{DrawbotSegment::Kind::LineTo, {{x, y}}, {}});
    });
}

A_Err bezierTo(DRAWBOT_PathRef path, float x1, float y1, float x2, float y2, float x3, float y3)
{
    return guardCallback("BezierTo", [&]() -> A_Err {
        // The three points are kept in argument order, and the rectangle member stays empty.
        return addToPath("BezierTo", path,
                         DrawbotSegment{DrawbotSegment::Kind::BezierTo, {{x1, y1}, {x2, y2}, {x3, y3}}, {}});
    });
}

A_Err addRect(DRAWBOT_PathRef path, const DRAWBOT_RectF32 *rect)
{
    return guardCallback("AddRect", [&]() -> A_Err {
        // Building the segment dereferences the rectangle, so null must be caught before
        // addToPath(). This branch opens its own call to get the refusal recorded; the other
        // leaves that to addToPath(), so either way there is one record.
        if (rect == nullptr) {
            DrawingCall call("AddRect", kDRAWBOT_PathSuite, kDRAWBOT_PathSuiteVersion1);
            return call.misuse("no rectangle");
        }
        return addToPath("AddRect", path, DrawbotSegment{DrawbotSegment::Kind::Rect, {}, *rect});
    });
}

A_Err closePath(DRAWBOT_PathRef path)
{
    return guardCallback("Close", [&]() -> A_Err {
        // The kind alone carries the meaning: a close has neither points nor a rectangle.
        return addToPath("Close", path, DrawbotSegment{DrawbotSegment::Kind::Close, {}, {}});
    });
}

} // namespace

const DRAWBOT_DrawbotSuite1 *drawbotDrawSuite()
{
    static const DRAWBOT_DrawbotSuite1 suite{getSupplier, getSurface};
    return &suite;
}

const DRAWBOT_SupplierSuite1 *drawbotSupplierSuite()
{
    // Positional, in the order of the suite's members.
    static const DRAWBOT_SupplierSuite1 suite{newBrush, newDefaultFont, getDefaultFontSize, newPath, releaseObject};
    return &suite;
}

const DRAWBOT_SurfaceSuite2 *drawbotSurfaceSuite()
{
    static const DRAWBOT_SurfaceSuite2 suite{fillPath, drawString};
    return &suite;
}

const DRAWBOT_PathSuite1 *drawbotPathSuite()
{
    // moveTo and lineTo have the same signature, so swapping them here would still compile and
    // silently record the wrong kind of segment.
    static const DRAWBOT_PathSuite1 suite{moveTo, lineTo, bezierTo, addRect, closePath};
    return &suite;
}

} // namespace Orvyn::Host
