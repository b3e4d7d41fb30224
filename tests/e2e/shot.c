/* Takes a screenshot of the whole X screen into a PNG file, as "import -window root" does,
   and reads a pixel of one, as "identify -format" does, each at a fraction of
   ImageMagick's cost: the checks look at the screen several times a second, and on a
   loaded machine the time each look takes is time the game does not get.

   shot FILE          the screen into FILE
   shot -p FILE X Y   prints pixel (X, Y) of the PNG picture FILE as "R,G,B"

   The screenshot is written at the cheapest deflate level, without filters: it is read
   back at once and thrown away. It is written under a fresh name beside FILE and renamed
   into place, so a reader never sees half a picture.
   Ends with 0 on success, 1 when the screen or the file could not be had or the pixel
   lies outside the picture, 2 on bad use. */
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

/* Prints pixel (x, y) of a PNG of any kind as "R,G,B": rows are decoded only down to it. */
static int PrintPixel(const char* path, long x, long y) {
    FILE* file = fopen(path, "rb");
    if (!file) return 1;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png ? png_create_info_struct(png) : NULL;
    unsigned char* volatile row = NULL;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, NULL);
        free(row);
        fclose(file);
        return 1;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (x < 0 || y < 0 || (png_uint_32)x >= width || (png_uint_32)y >= height ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        png_destroy_read_struct(&png, &info, NULL);
        fclose(file);
        return 1;
    }
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    png_read_update_info(png, info);
    row = malloc(png_get_rowbytes(png, info));
    if (!row) longjmp(png_jmpbuf(png), 1);
    for (long r = 0; r <= y; ++r) png_read_row(png, row, NULL);
    printf("%d,%d,%d\n", row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    png_destroy_read_struct(&png, &info, NULL);
    free(row);
    fclose(file);
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 5 && strcmp(argv[1], "-p") == 0) return PrintPixel(argv[2], strtol(argv[3], NULL, 10), strtol(argv[4], NULL, 10));
    if (argc != 2) {
        fprintf(stderr, "usage: shot FILE | shot -p FILE X Y\n");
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
