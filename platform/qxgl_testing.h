/*
 * Test controls of the GL platform layer. They stand in for a driver that
 * refuses to make contexts, so they are process-wide state of the layer,
 * like the driver itself; each switch is atomic and may be set from any
 * thread.
 */
#ifndef QX_PLATFORM_QXGL_TESTING_H
#define QX_PLATFORM_QXGL_TESTING_H

#include "platform/qxgl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* While on, every legacy context creation (qxglCreateContext) fails. */
QXGL_API void qxglTestingFailLegacyContexts(int on);

/* The next qxglCreateContextAttribs fails, once. */
QXGL_API void qxglTestingFailNextAttribsContext(void);

/* While on, qxglGetExtensionsString reports no QXGL_CREATE_CONTEXT_EXTENSION. */
QXGL_API void qxglTestingHideCreateContextExtension(int on);

/* Turns every switch off. */
QXGL_API void qxglTestingReset(void);

/* Contexts made through the layer and not yet deleted through it. */
QXGL_API int qxglTestingLiveContexts(void);

/* One of those contexts, NULL when there is none. A test that has loaded a
 * single plug-in shares with it to see the objects of the plug-in's share
 * group, which no context of the host's can see. */
QXGL_API QXGLContext qxglTestingAnyLiveContext(void);

#ifdef __cplusplus
}
#endif

#endif
