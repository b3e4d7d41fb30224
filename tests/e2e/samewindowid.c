/* samewindowid ID: on $DISPLAY, makes an unmapped window whose id is ID, as another
 * program's window that happens to have the same id as a window on another X server.
 * Prints "ready" once the window exists and keeps it until the server ends.
 *
 * A client's window ids are its connection's resource base plus a counter, and the
 * server hands out the lowest free base to each new connection: connections are opened
 * until one has ID's base, then windows are made on it until one gets ID. */
#include <X11/Xlibint.h> /* the connection's resource base and mask */
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const unsigned long target = strtoul(argv[1], NULL, 0);
    Display* d = NULL;
    for (int i = 0; i < 64 && !d; ++i) {
        Display* c = XOpenDisplay(NULL);
        if (!c) return 3;
        const unsigned long base = target & ~c->resource_mask;
        if (c->resource_base == base) d = c;
        else if (c->resource_base > base) {
            fprintf(stderr, "id %#lx belongs to a connection already taken (this one has base %#lx)\n", target,
                    (unsigned long)c->resource_base);
            return 4;
        }
        /* a connection of another base stays open, so that the next one gets a new base */
    }
    if (!d) return 5;
    const int s = DefaultScreen(d);
    for (;;) {
        Window w = XCreateSimpleWindow(d, RootWindow(d, s), 0, 0, 200, 100, 0, 0, WhitePixel(d, s));
        if (w == target) {
            XStoreName(d, w, "Another program");
            break;
        }
        if (w > target) {
            fprintf(stderr, "window ids passed %#lx (at %#lx)\n", target, w);
            return 6;
        }
    }
    XSync(d, False);
    printf("ready\n");
    fflush(stdout);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e); /* ends with the X server */
    }
}
