/*
 * Keeps the table of live drawings and drawing objects and answers whether a reference belongs to
 * it. A reference is the address of the heap allocation behind it, and it is used as a map key, so
 * an unknown reference can be looked up without being dereferenced. One mutex guards both maps and
 * the object counter. Drawings are opened and closed by the host, while objects are made, extended
 * and released one by one, and those remaining can be listed by the frame id they carry.
 */
#include "host/DrawbotObjects.hpp"

namespace Orvyn::Host {

const char *kindName(DrawbotObjects::Kind kind)
{
    switch (kind) {
    case DrawbotObjects::Kind::Brush:
        return "brush";
    case DrawbotObjects::Kind::Path:
        return "path";
    case DrawbotObjects::Kind::Font:
        return "font";
    }
    return "object";
}

DRAWBOT_DrawRef DrawbotObjects::openDrawing()
{
    auto drawing = std::make_unique<Drawing>();
    // The address is taken before the pointer moves into the map; moving a unique_ptr leaves the
    // drawing where it is, so the reference stays good.
    auto ref = reinterpret_cast<DRAWBOT_DrawRef>(drawing.get());
    std::lock_guard lock(mutex_);
    drawings_.emplace(ref, std::move(drawing));
    return ref;
}

void DrawbotObjects::closeDrawing(DRAWBOT_DrawRef drawing)
{
    std::lock_guard lock(mutex_);
    drawings_.erase(drawing);
}

bool DrawbotObjects::isDrawing(DRAWBOT_DrawRef drawing) const
{
    std::lock_guard lock(mutex_);
    return drawings_.count(drawing) != 0;
}

DRAWBOT_SupplierRef DrawbotObjects::supplierOf(DRAWBOT_DrawRef drawing) const
{
    std::lock_guard lock(mutex_);
    auto found = drawings_.find(drawing);
    return found == drawings_.end() ? nullptr : reinterpret_cast<DRAWBOT_SupplierRef>(&found->second->supplier);
}

DRAWBOT_SurfaceRef DrawbotObjects::surfaceOf(DRAWBOT_DrawRef drawing) const
{
    std::lock_guard lock(mutex_);
    auto found = drawings_.find(drawing);
    return found == drawings_.end() ? nullptr : reinterpret_cast<DRAWBOT_SurfaceRef>(&found->second->surface);
}

// Needs mutex_ held by the caller, as isSupplier and isSurface do. The map is keyed by drawing,
// not by member, so each entry is compared in turn; `member` itself is never read through.
const DrawbotObjects::Drawing *DrawbotObjects::drawingOwning(const void *member, bool supplier) const
{
    if (member == nullptr)
        return nullptr;
    for (const auto &entry : drawings_) {
        const Drawing &drawing = *entry.second;
        if (member == (supplier ? &drawing.supplier : &drawing.surface))
            return &drawing;
    }
    return nullptr;
}

bool DrawbotObjects::isSupplier(DRAWBOT_SupplierRef supplier) const
{
    std::lock_guard lock(mutex_);
    return drawingOwning(supplier, true) != nullptr;
}

bool DrawbotObjects::isSurface(DRAWBOT_SurfaceRef surface) const
{
    std::lock_guard lock(mutex_);
    return drawingOwning(surface, false) != nullptr;
}

DRAWBOT_ObjectRef DrawbotObjects::make(Object object)
{
    auto made = std::make_unique<Object>(std::move(object));
    auto ref = reinterpret_cast<DRAWBOT_ObjectRef>(made.get());
    std::lock_guard lock(mutex_);
    // Counting under the lock gives objects made on several threads distinct numbers. Release does
    // not lower the counter, so a number is not handed out again.
    made->number = ++made_;
    objects_.emplace(ref, std::move(made));
    return ref;
}

std::optional<DrawbotObjects::Object> DrawbotObjects::find(DRAWBOT_ObjectRef ref) const
{
    std::lock_guard lock(mutex_);
    auto found = objects_.find(ref);
    if (found == objects_.end())
        return std::nullopt;
    // The copy is made while the lock is held, so the caller can go on using it after another
    // thread releases the object.
    return *found->second;
}

std::optional<DrawbotObjects::Object> DrawbotObjects::find(DRAWBOT_ObjectRef ref, Kind kind) const
{
    // Takes no lock here: the other overload locks mutex_, which is not recursive.
    auto object = find(ref);
    if (!object || object->kind != kind)
        return std::nullopt;
    return object;
}

bool DrawbotObjects::addSegment(DRAWBOT_ObjectRef ref, DrawbotSegment segment)
{
    // Lookup, kind check and append happen under one lock and on the stored object; a change to
    // the copy that find returns would be lost.
    std::lock_guard lock(mutex_);
    auto found = objects_.find(ref);
    if (found == objects_.end() || found->second->kind != Kind::Path)
        return false;
    found->second->segments.push_back(std::move(segment));
    return true;
}

bool DrawbotObjects::release(DRAWBOT_ObjectRef ref)
{
    std::lock_guard lock(mutex_);
    // Erasing also destroys the object, so a second release of the same reference finds nothing
    // and returns false.
    return objects_.erase(ref) != 0;
}

std::vector<std::string> DrawbotObjects::liveFrom(std::uint64_t frameId) const
{
    std::lock_guard lock(mutex_);
    // objects_ is ordered by address, which varies from run to run; keying by number makes the
    // list repeatable.
    std::map<unsigned, std::string> live; // in the order of making
    for (const auto &entry : objects_) {
        const Object &object = *entry.second;
        if (object.frameId == frameId)
            live[object.number] = "drawing object " + std::to_string(object.number) + " (" +
                                  kindName(object.kind) + ") not released";
    }
    std::vector<std::string> descriptions;
    for (auto &entry : live)
        descriptions.push_back(std::move(entry.second));
    return descriptions;
}

} // namespace Orvyn::Host
