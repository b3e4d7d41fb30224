/* Watches one pixel of the game's window from the moment the window shows, straight from
   the X server every 10 ms: screens that last a second, and the moment one gives way to
   the next, are seen even on a loaded machine, where a screenshot can take seconds.

   watch TITLE X Y SECONDS [--click R,G,B] [--save R,G,B X,Y,W,H FILE] [--until R,G,B]
         [--until-other R,G,B[;R,G,B...]]

   Prints each change of the pixel's colour as "R,G,B AT BEFORE": the colour, the time
   in seconds since the watch began, and the time of the look before (the last moment
   the earlier colour was certainly up). "none" stands for the colour while the window is
   not on the screen. A colour "near" another is within 40 in each channel.
     --click C     the first time the pixel is near C, presses and releases the left button
                   on it (printed as "click AT"); given again (up to four times), each
                   next colour is clicked the same way once the one before was.
     --save C R F  the first time the pixel is near C, writes the window's rectangle R as a
                   PPM picture to F (printed as "saved AT").
     --until C     ends when the pixel is near C.
     --until-other ends when the pixel is near none of the colours listed (after the
                   last click, when clicks are asked for).
   Ends with 0 when a condition to end was met, 1 when the time ran out, 2 on bad use. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct { int r, g, b; } Colour;

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static int Parse(const char* text, Colour* c) { return sscanf(text, "%d,%d,%d", &c->r, &c->g, &c->b) == 3; }

static int Near(Colour a, Colour b) { return abs(a.r - b.r) <= 40 && abs(a.g - b.g) <= 40 && abs(a.b - b.b) <= 40; }

static int Ignore(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

/* The game's top-level window once it is on the screen, else 0. */
static Window Find(Display* d, const char* title) {
    Window root, parent, *children = NULL, found = 0;
    unsigned int n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return 0;
    for (unsigned int k = 0; k < n && !found; ++k) {
        char* name = NULL;
        XWindowAttributes a;
        if (XFetchName(d, children[k], &name) && name && !strcmp(name, title) &&
            XGetWindowAttributes(d, children[k], &a) && a.map_state == IsViewable)
            found = children[k];
        if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
}

static Colour Pixel(XImage* i, int x, int y) {
    const unsigned long p = XGetPixel(i, x, y);
    return (Colour){(int)(p >> 16) & 255, (int)(p >> 8) & 255, (int)p & 255};
}

static int Save(Display* d, Window w, int x, int y, int width, int height, const char* path) {
    XImage* i = XGetImage(d, w, x, y, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
    if (!i) return 0;
    FILE* out = fopen(path, "wb");
    if (!out) {
        XDestroyImage(i);
        return 0;
    }
    fprintf(out, "P6\n%d %d\n255\n", width, height);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const Colour c = Pixel(i, col, row);
            fputc(c.r, out);
            fputc(c.g, out);
            fputc(c.b, out);
        }
    XDestroyImage(i);
    return fclose(out) == 0;
}

int main(int argc, char** argv) {
    if (argc < 5) return 2;
    const char* title = argv[1];
    const int dx = atoi(argv[2]), dy = atoi(argv[3]);
    const double start = Now(), until = start + atof(argv[4]);
    int clicks = 0, wantSave = 0, wantUntil = 0, others = 0;
    Colour click[4], save = {0, 0, 0}, stop = {0, 0, 0}, keep[8];
    int sx = 0, sy = 0, sw = 0, sh = 0;
    const char* savePath = NULL;
    for (int a = 5; a < argc; ++a) {
        if (!strcmp(argv[a], "--click") && a + 1 < argc && clicks < 4 && Parse(argv[a + 1], &click[clicks])) {
            ++clicks;
            ++a;
        } else if (!strcmp(argv[a], "--save") && a + 3 < argc && Parse(argv[a + 1], &save) &&
                   sscanf(argv[a + 2], "%d,%d,%d,%d", &sx, &sy, &sw, &sh) == 4 && sw > 0 && sh > 0) {
            savePath = argv[a + 3];
            wantSave = 1;
            a += 3;
        } else if (!strcmp(argv[a], "--until") && a + 1 < argc && Parse(argv[a + 1], &stop)) {
            wantUntil = 1;
            ++a;
        } else if (!strcmp(argv[a], "--until-other") && a + 1 < argc) {
            for (const char* p = argv[a + 1]; p && others < 8; p = strchr(p, ';') ? strchr(p, ';') + 1 : NULL)
                if (Parse(p, &keep[others])) ++others;
            if (!others) return 2;
            ++a;
        } else {
            return 2;
        }
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) return 2;
    XSetErrorHandler(Ignore);
    Window w = 0;
    int x = 0, y = 0, clicked = 0, saved = 0, known = 0;
    Colour last = {-1, -1, -1};
    double before = 0;
    while (Now() < until) {
        if (!w && (w = Find(d, title))) {
            Window child;
            XTranslateCoordinates(d, w, DefaultRootWindow(d), dx, dy, &x, &y, &child);
        }
        const double at = Now() - start;
        if (!w) {
            if (!known) printf("none %.3f %.3f\n", at, before);
            known = 1;
            fflush(stdout);
            before = at;
            usleep(10000);
            continue;
        }
        XImage* i = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!i) {
            w = 0;  /* the window went away */
            continue;
        }
        const Colour c = Pixel(i, 0, 0);
        XDestroyImage(i);
        if (c.r != last.r || c.g != last.g || c.b != last.b) {
            printf("%d,%d,%d %.3f %.3f\n", c.r, c.g, c.b, at, before);
            fflush(stdout);
            last = c;
        }
        if (wantSave && !saved && Near(c, save)) {
            saved = 1;
            if (Save(d, w, sx, sy, sw, sh, savePath)) printf("saved %.3f\n", Now() - start);
            fflush(stdout);
        }
        if (clicked < clicks && Near(c, click[clicked])) {
            XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
            XTestFakeButtonEvent(d, 1, True, CurrentTime);
            XTestFakeButtonEvent(d, 1, False, CurrentTime);
            XFlush(d);
            ++clicked;
            printf("click %.3f\n", at);
            fflush(stdout);
        }
        if (wantUntil && Near(c, stop)) return 0;
        if (others && clicked == clicks) {
            int listed = 0;
            for (int k = 0; k < others; ++k) listed |= Near(c, keep[k]);
            if (!listed) return 0;
        }
        before = at;
        usleep(10000);
    }
    return 1;
}
