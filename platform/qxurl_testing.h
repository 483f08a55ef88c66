/*
 * Test controls of the URL opener (qxurl.h). Tests never start the
 * desktop's opener: they replace it with a recorder of their own, or point
 * the real spawn at a stand-in program. Process-wide, like the opener
 * itself; safe to set from any thread.
 */
#ifndef QX_PLATFORM_QXURL_TESTING_H
#define QX_PLATFORM_QXURL_TESTING_H

#include "platform/qxurl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Called in place of starting a program, with the address qxurlOpen was
 * given; its result is qxurlOpen's. */
typedef int (*QXURLOpener)(const char *address, void *context);

/* Replaces the opener: qxurlOpen calls `opener` (with `context`) and starts
 * nothing. NULL returns to the real opener. */
QXURL_API void qxurlTestingReplaceOpener(QXURLOpener opener, void *context);

/* The program the real opener starts, looked up in PATH as "xdg-open" is,
 * for tests of the spawn itself with a stand-in program. NULL returns to
 * "xdg-open". */
QXURL_API void qxurlTestingSetProgram(const char *program);

#ifdef __cplusplus
}
#endif

#endif
