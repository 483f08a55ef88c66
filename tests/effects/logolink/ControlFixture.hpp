// The control's tests: QX Control Probe set up through the reference host,
// with the URL opener replaced by a recorder so no test starts anything.
// One fixture per process, as the plug-in is set up once per process.
#pragma once

#include "EffectSession.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvyn::Testing {

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Host::Effect &effect() { return session_->effect(); }

    // A draw event for the control area with the control's frame at `frame`.
    Host::CommandRecord drawAt(const PF_LRect &frame);
    Host::CommandRecord sendEvent(PF_WindowType window, PF_EventType type, PF_EffectArea area = PF_EA_CONTROL);

    // The addresses the control asked to open, in order.
    const std::vector<std::string> &opened() const { return opened_; }

    // The frame most tests draw at: not at the origin, so every offset shows.
    static constexpr PF_LRect kFrame{7, 11, 207, 61};

private:
    static int recordOpen(const char *address, void *context);

    std::vector<std::string> opened_;
    std::unique_ptr<EffectSession> session_;
};

// The colour of a draw call as a tuple-like for messages and comparison.
bool sameColour(const DRAWBOT_ColorRGBA &a, const DRAWBOT_ColorRGBA &b, float tolerance = 1e-6f);
std::string describeColour(const DRAWBOT_ColorRGBA &colour);

// The functions of the drawing calls, in order.
std::vector<std::string> functionsOf(const Host::CommandRecord &record);

} // namespace Orvyn::Testing
