#include "host/suites/HostSuites.hpp"

namespace Orvyn::Host {

void registerHostSuites(SuiteRegistry &registry)
{
    registry.add(kPFANSISuite, kPFANSISuiteVersion1, ansiSuite());
    registry.add(kPFHandleSuite, kPFHandleSuiteVersion2, handleSuite());
    registry.add(kPFIterateFloatSuite, kPFIterateFloatSuiteVersion1, iterateFloatSuite());
    registry.add(kPFWorldSuite, kPFWorldSuiteVersion2, worldSuite());
    registry.add(kPFParamUtilsSuite, kPFParamUtilsSuiteVersion3, paramUtilsSuite());
    registry.add(kAEGPPFInterfaceSuite, kAEGPPFInterfaceSuiteVersion1, pfInterfaceSuite());
    registry.add(kAEGPEffectSuite, kAEGPEffectSuiteVersion2, effectSuite());
    registry.add(kAEGPStreamSuite, kAEGPStreamSuiteVersion7, streamSuite());
    registry.add(kAEGPDynamicStreamSuite, kAEGPDynamicStreamSuiteVersion2, dynamicStreamSuite());
    registry.add(kAEGPUtilitySuite, kAEGPUtilitySuiteVersion13, utilitySuite());
}

} // namespace Orvyn::Host
