/*
 * Opening a web address in the user's browser, as the operating system's
 * shell does for a click on a link.
 *
 * On this platform the desktop's URL opener ("xdg-open") is started with
 * the address as its one argument, through an argument vector and never
 * through a shell command line, so nothing in the address is interpreted.
 * The caller does not wait for the opener (a browser may take its time);
 * the opener's exit is collected in the background so it leaves no zombie
 * process behind. It gets no input and its output goes nowhere: it must
 * not write into the host's own standard output.
 */
#ifndef QX_PLATFORM_QXURL_H
#define QX_PLATFORM_QXURL_H

#ifdef __cplusplus
extern "C" {
#endif

#define QXURL_API __attribute__((visibility("default")))

/* Starts the opener for `address`. Returns 1 when it was started, 0 when it
 * could not be (no opener installed, no address, or an address starting
 * with '-', which the opener would take for an option). Never blocks on the
 * opener; may be called from any thread. */
QXURL_API int qxurlOpen(const char *address);

#ifdef __cplusplus
}
#endif

#endif
