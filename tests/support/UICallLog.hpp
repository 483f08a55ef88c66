// What an effect asked of the host's parameter UI since a mark: the
// parameters whose UI it refreshed and the stream flags it wrote, in order.
// For tests of show-and-hide rules, with the suites those commands take.
#pragma once

#include "host/Host.hpp"

#include <cstddef>
#include <vector>

namespace Orvyn::Testing {

// The host suites the show-and-hide commands take: tests refuse each in
// turn.
inline constexpr const char *kShowAndHideSuites[] = {"PF Param Utils Suite", "AEGP Effect Suite",
                                                     "AEGP PF Interface Suite", "AEGP Dynamic Stream Suite",
                                                     "AEGP Stream Suite"};

class UICallLog {
public:
    explicit UICallLog(const Host::Effect &effect) : effect_(effect) {}

    // Forgets what came before.
    void mark()
    {
        uiCallsBefore_ = effect_.updateParamUICalls().size();
        flagCallsBefore_ = effect_.streamFlagCalls().size();
    }

    // The indices refreshed since the mark.
    std::vector<PF_ParamIndex> refreshed() const
    {
        std::vector<PF_ParamIndex> indices;
        const auto &calls = effect_.updateParamUICalls();
        for (std::size_t i = uiCallsBefore_; i < calls.size(); ++i)
            indices.push_back(calls[i].index);
        return indices;
    }

    // The stream flags written since the mark.
    std::vector<Host::StreamFlagCall> flagCalls() const
    {
        const auto &calls = effect_.streamFlagCalls();
        return {calls.begin() + static_cast<std::ptrdiff_t>(flagCallsBefore_), calls.end()};
    }

private:
    const Host::Effect &effect_;
    std::size_t uiCallsBefore_ = 0;
    std::size_t flagCallsBefore_ = 0;
};

} // namespace Orvyn::Testing
