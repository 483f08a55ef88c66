/*
 * The windowing and GL-context interface of the operating system, as the
 * plug-ins and the host of one process see it: hidden windows with their
 * device contexts, pixel formats, legacy contexts, contexts made with
 * attributes, and the current context of each thread.
 *
 * It is one shared library for the whole process, exactly as the system's
 * own interface would be, and it is built on EGL with Mesa's surfaceless
 * platform:
 *
 * - There is one display for the process, opened on first use and never
 *   terminated: the host and every plug-in share it, and terminating it
 *   would destroy everybody's contexts.
 * - A hidden window has no EGL surface. Contexts are made current without
 *   one (EGL_KHR_surfaceless_context), so a context has no default
 *   framebuffer and all drawing goes to framebuffer objects. A pbuffer
 *   would only cost memory that nothing draws into.
 * - EGL can share objects between contexts only when a context is created,
 *   so the share context is an argument of qxglCreateContextAttribs.
 * - Every call that creates or binds a context first binds the OpenGL API
 *   on the calling thread (EGL's bound API is per thread and starts as
 *   OpenGL ES).
 *
 * All functions may be called from any thread. Functions returning int
 * return 1 on success and 0 on failure.
 */
#ifndef QX_PLATFORM_QXGL_H
#define QX_PLATFORM_QXGL_H

#ifdef __cplusplus
extern "C" {
#endif

#define QXGL_API __attribute__((visibility("default")))

/* An OpenGL context (an EGLContext). */
typedef void *QXGLContext;

/* The device context of a hidden window, or the display and surfaces a
 * thread has current. */
typedef struct QXGLDeviceContext {
    void *display;     /* EGLDisplay */
    void *drawSurface; /* EGLSurface; EGL_NO_SURFACE for a hidden window */
    void *readSurface; /* EGLSurface; EGL_NO_SURFACE for a hidden window */
    void *pixelFormat; /* EGLConfig chosen by qxglSetPixelFormat; NULL until then */
} QXGLDeviceContext;

/* Client APIs as EGL numbers them, for saving and restoring another
 * client's binding. */
#define QXGL_OPENGL_API 0x30A2u
#define QXGL_OPENGL_ES_API 0x30A0u

/* Present in qxglGetExtensionsString when contexts with a version can be
 * made (EGL_KHR_create_context, or any EGL 1.5 display, where it is core). */
#define QXGL_CREATE_CONTEXT_EXTENSION "EGL_KHR_create_context"

/* Makes a hidden window and fills *dc with its device context (the
 * process's display, no surfaces, no pixel format yet). Fails when the
 * display cannot be opened or cannot make contexts current without a
 * surface. */
QXGL_API int qxglCreateHiddenWindow(QXGLDeviceContext *dc);

/* Destroys a hidden window made by qxglCreateHiddenWindow and clears *dc.
 * Contexts made on it must be deleted first. */
QXGL_API void qxglDestroyHiddenWindow(QXGLDeviceContext *dc);

/* Chooses and sets the pixel format of a hidden window: 8 bits for each of
 * red, green, blue and alpha, at least 8 depth bits, OpenGL renderable. */
QXGL_API int qxglSetPixelFormat(QXGLDeviceContext *dc);

/* A legacy context: no version asked for (a compatibility context), no
 * sharing. NULL on failure. */
QXGL_API QXGLContext qxglCreateContext(const QXGLDeviceContext *dc);

/* The space-separated extensions of the device context's display; never
 * NULL (an empty string when the display is unusable). */
QXGL_API const char *qxglGetExtensionsString(const QXGLDeviceContext *dc);

/* A context of OpenGL major.minor (core profile from 3.2 on) that shares
 * its objects with share (NULL: no sharing). NULL on failure. */
QXGL_API QXGLContext qxglCreateContextAttribs(const QXGLDeviceContext *dc, QXGLContext share,
                                              int major, int minor);

/* Makes context current on the calling thread with the OpenGL API bound.
 * A NULL context releases the thread's current OpenGL context, if any
 * (dc may then be NULL as well). */
QXGL_API int qxglMakeCurrent(const QXGLDeviceContext *dc, QXGLContext context);

/* As qxglMakeCurrent, with another client API bound first: restores what
 * another client of the display had current. */
QXGL_API int qxglMakeCurrentForAPI(const QXGLDeviceContext *dc, QXGLContext context,
                                   unsigned api);

/* The client API bound on the calling thread, and binding one. */
QXGL_API unsigned qxglQueryAPI(void);
QXGL_API int qxglBindAPI(unsigned api);

/* The context current on the calling thread (for the bound API), or NULL. */
QXGL_API QXGLContext qxglGetCurrentContext(void);

/* The display and surfaces current on the calling thread; all NULL when
 * nothing is current. pixelFormat is always NULL. */
QXGL_API void qxglGetCurrentDC(QXGLDeviceContext *dc);

/* Deletes a context. A context current on the calling thread is released
 * first; one current on another thread goes when that thread releases it. */
QXGL_API int qxglDeleteContext(QXGLContext context);

#ifdef __cplusplus
}
#endif

#endif
