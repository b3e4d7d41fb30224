/* Takes a screenshot of the whole X screen into a PNG file, as "import -window root" does,
   at a fifth of its cost: the checks look at the screen several times a second, and on a
   loaded machine the time each look takes is time the game does not get.

   shot FILE

   The picture is written uncompressed but for the cheapest deflate level, without
   filters: it is read back at once and thrown away. The file is written under a fresh
   name beside FILE and renamed into place, so a reader never sees half a picture.
   Ends with 0 when the file is written, 1 when the screen or the file could not be had,
   2 on bad use. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* The shift that brings a channel's mask down to its lowest bits. */
static int Shift(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

static int WritePng(FILE* file, XImage* image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png ? png_create_info_struct(png) : NULL;
    unsigned char* row = malloc((size_t)image->width * 3);
    if (!png || !info || !row || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        free(row);
        return 0;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_IHDR(png, info, (png_uint_32)image->width, (png_uint_32)image->height, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int rs = Shift(image->red_mask), gs = Shift(image->green_mask), bs = Shift(image->blue_mask);
    const unsigned long rm = image->red_mask >> rs, gm = image->green_mask >> gs, bm = image->blue_mask >> bs;
    /* The usual 24-bit screen holds each pixel in a 32-bit word of the machine's order:
       read the words straight. */
    const int direct = image->bits_per_pixel == 32 && image->byte_order == (*(const char*)&(int){1} ? LSBFirst : MSBFirst) &&
                       rm == 255 && gm == 255 && bm == 255;
    for (int y = 0; y < image->height; ++y) {
        if (direct) {
            const unsigned int* words = (const unsigned int*)(image->data + (size_t)y * image->bytes_per_line);
            for (int x = 0; x < image->width; ++x) {
                row[3 * x] = (unsigned char)(words[x] >> rs);
                row[3 * x + 1] = (unsigned char)(words[x] >> gs);
                row[3 * x + 2] = (unsigned char)(words[x] >> bs);
            }
            png_write_row(png, row);
            continue;
        }
        for (int x = 0; x < image->width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            row[3 * x] = (unsigned char)(((p >> rs) & rm) * 255 / (rm ? rm : 1));
            row[3 * x + 1] = (unsigned char)(((p >> gs) & gm) * 255 / (gm ? gm : 1));
            row[3 * x + 2] = (unsigned char)(((p >> bs) & bm) * 255 / (bm ? bm : 1));
        }
        png_write_row(png, row);
    }
    png_write_end(png, NULL);
    png_destroy_write_struct(&png, &info);
    free(row);
    return 1;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: shot FILE\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) return 1;
    const int screen = DefaultScreen(display);
    XImage* image = XGetImage(display, RootWindow(display, screen), 0, 0, (unsigned)DisplayWidth(display, screen),
                              (unsigned)DisplayHeight(display, screen), AllPlanes, ZPixmap);
    if (!image) {
        XCloseDisplay(display);
        return 1;
    }
    const size_t length = strlen(argv[1]);
    char* temp = malloc(length + 16);
    if (!temp) return 1;
    snprintf(temp, length + 16, "%s.XXXXXX", argv[1]);
    const int fd = mkstemp(temp);
    FILE* file = fd >= 0 ? fdopen(fd, "wb") : NULL;
    int ok = file && WritePng(file, image);
    if (file && fclose(file) != 0) ok = 0;
    if (ok && rename(temp, argv[1]) != 0) ok = 0;
    if (!ok && fd >= 0) unlink(temp);
    free(temp);
    XDestroyImage(image);
    XCloseDisplay(display);
    return ok ? 0 : 1;
}
