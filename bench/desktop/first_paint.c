/* Watches an X display from the moment a program is started and prints the milliseconds until the
 * screen first shows at least MIN_COLOURS distinct colours: the first painted content. */
#define _DEFAULT_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int distinct_colours(XImage* img, int limit) {
    unsigned long seen[64];
    int n = 0;
    for (int y = 0; y < img->height; y += 7)
        for (int x = 0; x < img->width; x += 7) {
            unsigned long p = XGetPixel(img, x, y) & 0xffffff;
            int known = 0;
            for (int i = 0; i < n && !known; ++i) known = seen[i] == p;
            if (!known) {
                seen[n++] = p;
                if (n >= limit) return n;
            }
        }
    return n;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: first_paint TIMEOUT_MS PROGRAM [ARGS...]\n");
        return 2;
    }
    const double timeout = atof(argv[1]);
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "first_paint: no display\n");
        return 2;
    }
    Window root = DefaultRootWindow(d);
    XWindowAttributes a;
    XGetWindowAttributes(d, root, &a);
    const double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        /* Not our output: the caller reads ours until it closes. */
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    double found = -1;
    while (now_ms() - start < timeout) {
        XImage* img = XGetImage(d, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        if (img) {
            const int n = distinct_colours(img, 16);
            XDestroyImage(img);
            if (n >= 16) {
                found = now_ms() - start;
                break;
            }
        }
        usleep(2000);
    }
    /* The program keeps running: the caller measures it further and stops it. */
    printf("%.0f %d\n", found, (int)pid);
    fflush(stdout);
    XCloseDisplay(d);
    return found < 0 ? 1 : 0;
}
