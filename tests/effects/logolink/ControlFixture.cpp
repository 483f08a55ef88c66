/*
 * Runs each control test against its own effect session while a recorder stands in for the URL
 * opener. SetUp installs recordOpen with opened_ as its context before the session exists, so
 * addresses asked for from then on land in that vector. Tests drive the control through drawAt and
 * sendEvent, and the free functions compare or print what the returned records hold.
 */
#include "ControlFixture.hpp"

#include "platform/qxurl_testing.h"

#include <cmath>
#include <sstream>

namespace Orvyn::Testing {

void ControlTest::SetUp()
{
    qxurlTestingReplaceOpener(&ControlTest::recordOpen, &opened_);
    session_ = std::make_unique<EffectSession>("QX Control Probe", QX_TEST_PLUGIN_DIR);
}

void ControlTest::TearDown()
{
    // The session ends before the recorder is withdrawn, so an open during its shutdown is still
    // recorded. The opener must not keep &opened_ afterwards, as the vector dies with the fixture.
    session_.reset();
    qxurlTestingReplaceOpener(nullptr, nullptr);
}

int ControlTest::recordOpen(const char *address, void *context)
{
    static_cast<std::vector<std::string> *>(context)->push_back(address);
    return 1;
}

Host::CommandRecord ControlTest::drawAt(const PF_LRect &frame)
{
    Host::CustomUIEvent event;
    event.frame = frame;
    return effect().event(event);
}

Host::CommandRecord ControlTest::sendEvent(PF_WindowType window, PF_EventType type, PF_EffectArea area)
{
    Host::CustomUIEvent event;
    event.window = window;
    event.type = type;
    event.area = area;
    event.frame = kFrame;
    // With kFrame starting at (7, 11) the point is (37, 31), inside the frame.
    event.point = PF_Point{kFrame.left + 30, kFrame.top + 20};
    return effect().event(event);
}

bool sameColour(const DRAWBOT_ColorRGBA &a, const DRAWBOT_ColorRGBA &b, float tolerance)
{
    return std::fabs(a.red - b.red) <= tolerance && std::fabs(a.green - b.green) <= tolerance &&
           std::fabs(a.blue - b.blue) <= tolerance && std::fabs(a.alpha - b.alpha) <= tolerance;
}

std::string describeColour(const DRAWBOT_ColorRGBA &colour)
{
    std::ostringstream text;
    text << "(" << colour.red << ", " << colour.green << ", " << colour.blue << ", " << colour.alpha << ")";
    return text.str();
}

std::vector<std::string> functionsOf(const Host::CommandRecord &record)
{
    std::vector<std::string> functions;
    for (const auto &call : record.drawing)
        functions.push_back(call.function);
    return functions;
}

} // namespace Orvyn::Testing
