// The suites the host serves. Each suite lives in its own file with a
// function table; `registerHostSuites` lists them, one line each, so a new
// suite (the drawing suites, the custom-UI suite) is one more line there.
#pragma once

#include "host/SuiteRegistry.hpp"
#include "hostapi/hostapi.h"

namespace Orvyn::Host {

void registerHostSuites(SuiteRegistry &registry);

const PF_ANSICallbacksSuite1 *ansiSuite();
const PF_HandleSuite2 *handleSuite();
const PF_iterateFloatSuite1 *iterateFloatSuite();
const PF_WorldSuite2 *worldSuite();
const PF_ParamUtilsSuite3 *paramUtilsSuite();
const AEGP_PFInterfaceSuite1 *pfInterfaceSuite();
const AEGP_EffectSuite2 *effectSuite();
const AEGP_StreamSuite7 *streamSuite();
const AEGP_DynamicStreamSuite2 *dynamicStreamSuite();
const AEGP_UtilitySuite13 *utilitySuite();
const PF_EffectCustomUISuite1 *customUISuite();
const PF_AppSuite6 *appSuite();
const DRAWBOT_DrawbotSuite1 *drawbotDrawSuite();
const DRAWBOT_SupplierSuite1 *drawbotSupplierSuite();
const DRAWBOT_SurfaceSuite2 *drawbotSurfaceSuite();
const DRAWBOT_PathSuite1 *drawbotPathSuite();

// Shared with the utils callbacks of PF_InData.
int hostSprintf(A_char *buffer, const A_char *format, ...);
A_char *hostStrcpy(A_char *dest, const A_char *src);
void disposeHandle(PF_Handle handle);

} // namespace Orvyn::Host
