/*
 * Fills a suite registry with the host's function tables, each filed under a suite name and a
 * version number. The tables come from one accessor per suite, so this code needs to know neither
 * their functions nor how they are built.
 */
#include "host/suites/HostSuites.hpp"

namespace Orvyn::Host {

void registerHostSuites(SuiteRegistry &registry)
{
    registry.add(kPFANSISuite, kPFANSISuiteVersion1, ansiSuite());
    // Name, version and accessor have to belong together on each line: version 2 here goes with a
    // PF_HandleSuite2.
    registry.add(kPFHandleSuite, kPFHandleSuiteVersion2, handleSuite());
    registry.add(kPFIterateFloatSuite, kPFIterateFloatSuiteVersion1, iterateFloatSuite());
    registry.add(kPFWorldSuite, kPFWorldSuiteVersion2, worldSuite());
    registry.add(kPFParamUtilsSuite, kPFParamUtilsSuiteVersion3, paramUtilsSuite());
    registry.add(kAEGPPFInterfaceSuite, kAEGPPFInterfaceSuiteVersion1, pfInterfaceSuite());
    registry.add(kAEGPEffectSuite, kAEGPEffectSuiteVersion2, effectSuite());
    registry.add(kAEGPStreamSuite, kAEGPStreamSuiteVersion7, streamSuite());
    registry.add(kAEGPDynamicStreamSuite, kAEGPDynamicStreamSuiteVersion2, dynamicStreamSuite());
    registry.add(kAEGPUtilitySuite, kAEGPUtilitySuiteVersion13, utilitySuite());
    registry.add(kPFEffectCustomUISuite, kPFEffectCustomUISuiteVersion1, customUISuite());
    registry.add(kPFAppSuite, kPFAppSuiteVersion6, appSuite());
    // The suite name says Draw, while the table type is DRAWBOT_DrawbotSuite1.
    registry.add(kDRAWBOT_DrawSuite, kDRAWBOT_DrawSuiteVersion1, drawbotDrawSuite());
    registry.add(kDRAWBOT_SupplierSuite, kDRAWBOT_SupplierSuiteVersion1, drawbotSupplierSuite());
    registry.add(kDRAWBOT_SurfaceSuite, kDRAWBOT_SurfaceSuiteVersion2, drawbotSurfaceSuite());
    registry.add(kDRAWBOT_PathSuite, kDRAWBOT_PathSuiteVersion1, drawbotPathSuite());
}

} // namespace Orvyn::Host
