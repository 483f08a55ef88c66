// What the drawing suites hand out: the drawing of a custom-UI draw event
// (its drawing reference, supplier and surface, which belong to the host),
// and the brushes, paths and fonts the plug-in makes through the supplier
// and has to release. Each object remembers the command that made it, so an
// object a command leaves behind shows as that command's imbalance.
//
// A reference is only valid while its drawing or object lives: the host
// checks every reference a plug-in passes against this table.
#pragma once

#include "host/DrawbotCall.hpp"
#include "hostapi/hostapi.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Orvyn::Host {

class DrawbotObjects {
public:
    enum class Kind { Brush, Path, Font };

    struct Object {
        Kind kind = Kind::Brush;
        unsigned number = 0; // from 1, in the order of making
        std::uint64_t frameId = 0;
        DRAWBOT_ColorRGBA colour{};          // a brush's
        float size = 0.0f;                   // a font's
        std::vector<DrawbotSegment> segments; // a path's
    };

    // A drawing for one draw event; closed when the event's command ends.
    DRAWBOT_DrawRef openDrawing();
    void closeDrawing(DRAWBOT_DrawRef drawing);
    bool isDrawing(DRAWBOT_DrawRef drawing) const;
    // The supplier and surface of a live drawing; null for anything else.
    DRAWBOT_SupplierRef supplierOf(DRAWBOT_DrawRef drawing) const;
    DRAWBOT_SurfaceRef surfaceOf(DRAWBOT_DrawRef drawing) const;
    bool isSupplier(DRAWBOT_SupplierRef supplier) const;
    bool isSurface(DRAWBOT_SurfaceRef surface) const;

    // Makes an object; fills in its number.
    DRAWBOT_ObjectRef make(Object object);
    // A copy of a live object of that kind, or nothing.
    std::optional<Object> find(DRAWBOT_ObjectRef ref, Kind kind) const;
    std::optional<Object> find(DRAWBOT_ObjectRef ref) const;
    // Appends to a live path; false when `ref` is none.
    bool addSegment(DRAWBOT_ObjectRef ref, DrawbotSegment segment);
    // False when `ref` is no live object.
    bool release(DRAWBOT_ObjectRef ref);

    // Descriptions of the objects made during a command and still live,
    // e.g. "drawing object 3 (brush) not released".
    std::vector<std::string> liveFrom(std::uint64_t frameId) const;

private:
    struct Drawing {
        char supplier = 0; // their addresses are the supplier and surface references
        char surface = 0;
    };

    const Drawing *drawingOwning(const void *member, bool supplier) const;

    mutable std::mutex mutex_;
    std::map<const void *, std::unique_ptr<Drawing>> drawings_;
    std::map<const void *, std::unique_ptr<Object>> objects_;
    unsigned made_ = 0;
};

const char *kindName(DrawbotObjects::Kind kind);

} // namespace Orvyn::Host
