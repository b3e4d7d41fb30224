/* Makes damaged JPEGs out of a sound one, the way a disk or a hostile sender would.
 *
 *   jpegdamage flip IN OUT [SKIP]
 *       flips one bit of the scan data, trying the bits in a fixed order, and writes the
 *       first file on which libjpeg, left to its defaults, decodes every row but warns
 *       that the data is corrupt (a bad Huffman code, a marker hit inside the data, a
 *       lost restart): such a file shows wrong pixels unless the warning is heeded. SKIP
 *       passes over that many such files first. Prints the warning.
 *   jpegdamage huge IN OUT
 *       puts the frame header of IN behind a stray FF 00 with a length after it, with a
 *       frame of 16000 x 33000 where libjpeg finds it, and a 4 x 4 frame where a reader
 *       that takes FF 00 for a marker with a length lands. IN's tables and scan follow.
 *   jpegdamage large IN OUT
 *       IN with its own frame header claiming 16000 x 33000 (its scan is IN's).
 *   jpegdamage giant IN OUT
 *       a whole, sound JPEG of 16000 x 33000 in one grey, a few megabytes (IN unused):
 *       a decoder that takes it holds 2 GB for its pixels.
 *
 * Exit status 0 when OUT was written. */
#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <jpeglib.h>

struct damage_error {
    struct jpeg_error_mgr manager;
    jmp_buf jump;
    char first[JMSG_LENGTH_MAX];
};

static void on_error(j_common_ptr info) { longjmp(((struct damage_error*)info->err)->jump, 1); }
static void on_message(j_common_ptr info, int level) {
    struct damage_error* e = (struct damage_error*)info->err;
    if (level >= 0) return;
    if (info->err->num_warnings++ == 0) info->err->format_message(info, e->first);
}

/* Decodes with libjpeg's own leniency: 1 when every row came with warnings, 0 when it
 * came without, -1 on an error. */
static int decode(const unsigned char* data, size_t size, char* warning) {
    struct jpeg_decompress_struct info;
    struct damage_error error;
    memset(&info, 0, sizeof info);
    memset(&error, 0, sizeof error);
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = on_error;
    error.manager.emit_message = on_message;
    jpeg_create_decompress(&info);
    unsigned char* row = NULL;
    if (setjmp(error.jump)) {
        free(row);
        jpeg_destroy_decompress(&info);
        return -1;
    }
    jpeg_mem_src(&info, data, (unsigned long)size);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    row = malloc((size_t)info.output_width * info.output_components);
    while (info.output_scanline < info.output_height) {
        JSAMPROW r = row;
        jpeg_read_scanlines(&info, &r, 1);
    }
    jpeg_finish_decompress(&info);
    free(row);
    int warned = error.manager.num_warnings > 0;
    if (warned) strcpy(warning, error.first);
    jpeg_destroy_decompress(&info);
    return warned;
}

static unsigned char* read_all(const char* path, size_t* size) {
    FILE* f = fopen(path, "rb");
    if (!f) return NULL;
    unsigned char* data = NULL;
    size_t n = 0, cap = 0;
    int c;
    while ((c = fgetc(f)) != EOF) {
        if (n == cap) data = realloc(data, cap = cap ? cap * 2 : 4096);
        data[n++] = (unsigned char)c;
    }
    fclose(f);
    *size = n;
    return data;
}

static int write_all(const char* path, const unsigned char* data, size_t size) {
    FILE* f = fopen(path, "wb");
    if (!f) return 0;
    int ok = fwrite(data, 1, size, f) == size;
    return fclose(f) == 0 && ok;
}

/* The offset just past the start-of-scan segment, or 0. */
static size_t scan_start(const unsigned char* d, size_t n) {
    size_t i = 2;
    while (i + 4 <= n && d[i] == 0xFF) {
        size_t length = (size_t)d[i + 2] << 8 | d[i + 3];
        if (d[i + 1] == 0xDA) return i + 2 + length;
        i += 2 + length;
    }
    return 0;
}

static int flip(const unsigned char* in, size_t n, const char* out, int skip) {
    size_t from = scan_start(in, n);
    if (!from || n < from + 16) return 0;
    unsigned char* copy = malloc(n);
    char warning[JMSG_LENGTH_MAX];
    /* Bits spread over the scan, the same ones on every run. */
    for (size_t step = 0; step < 4096; ++step) {
        size_t at = from + (step * 7919) % (n - from - 2);
        memcpy(copy, in, n);
        copy[at] ^= (unsigned char)(1u << (step % 8));
        if (decode(copy, n, warning) != 1) continue;
        if (skip-- > 0) continue;
        int ok = write_all(out, copy, n);
        if (ok) printf("byte %zu bit %zu: %s\n", at, step % 8, warning);
        free(copy);
        return ok;
    }
    free(copy);
    return 0;
}

static int huge(const unsigned char* in, size_t n, const char* out) {
    /* IN's frame header, and everything else but the start marker, its APPn and COM. */
    unsigned char* file = malloc(n + 64);
    size_t sof = 0, sofLength = 0, i = 2, o = 0;
    unsigned char* rest = malloc(n);
    size_t restSize = 0;
    while (i + 4 <= n && in[i] == 0xFF) {
        unsigned char marker = in[i + 1];
        size_t length = (size_t)in[i + 2] << 8 | in[i + 3];
        if (marker == 0xDA) {
            memcpy(rest + restSize, in + i, n - i);
            restSize += n - i;
            break;
        }
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            sof = i;
            sofLength = length;
        } else if (!(marker >= 0xE0 && marker <= 0xEF) && marker != 0xFE) {
            memcpy(rest + restSize, in + i, 2 + length);
            restSize += 2 + length;
        }
        i += 2 + length;
    }
    if (!sof || sofLength < 8 || !restSize) return 0;
    file[o++] = 0xFF;
    file[o++] = 0xD8;
    /* FF 00 and a "length" that skips the frame libjpeg takes, landing on the 4 x 4. */
    const size_t fake = 2 + 4 + (2 + sofLength) + 4;
    file[o++] = 0xFF;
    file[o++] = 0x00;
    file[o++] = (unsigned char)((fake - 6) >> 8);
    file[o++] = (unsigned char)(fake - 6);
    memcpy(file + o, in + sof, 2 + sofLength);
    file[o + 5] = 33000 >> 8;
    file[o + 6] = 33000 & 0xFF;
    file[o + 7] = 16000 >> 8;
    file[o + 8] = 16000 & 0xFF;
    o += 2 + sofLength;
    /* An APP1 segment that libjpeg skips whole holds the small frame. */
    file[o++] = 0xFF;
    file[o++] = 0xE1;
    file[o++] = (unsigned char)((2 + 2 + sofLength) >> 8);
    file[o++] = (unsigned char)(2 + 2 + sofLength);
    memcpy(file + o, in + sof, 2 + sofLength);
    file[o + 5] = 0;
    file[o + 6] = 4;
    file[o + 7] = 0;
    file[o + 8] = 4;
    o += 2 + sofLength;
    file = realloc(file, o + restSize);
    memcpy(file + o, rest, restSize);
    o += restSize;
    int ok = write_all(out, file, o);
    if (ok) printf("%zu bytes\n", o);
    free(file);
    free(rest);
    return ok;
}

static int large(const unsigned char* in, size_t n, const char* out) {
    unsigned char* file = malloc(n);
    memcpy(file, in, n);
    size_t i = 2;
    int ok = 0;
    while (i + 9 <= n && file[i] == 0xFF) {
        if (file[i + 1] == 0xC0 || file[i + 1] == 0xC1 || file[i + 1] == 0xC2) {
            file[i + 5] = 33000 >> 8;
            file[i + 6] = 33000 & 0xFF;
            file[i + 7] = 16000 >> 8;
            file[i + 8] = 16000 & 0xFF;
            ok = write_all(out, file, n);
            break;
        }
        i += 2 + ((size_t)file[i + 2] << 8 | file[i + 3]);
    }
    free(file);
    return ok;
}

static int giant(const char* out) {
    struct jpeg_compress_struct info;
    struct jpeg_error_mgr error;
    FILE* f = fopen(out, "wb");
    if (!f) return 0;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, f);
    info.image_width = 16000;
    info.image_height = 33000;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 10, TRUE);
    jpeg_start_compress(&info, TRUE);
    unsigned char* row = malloc(16000 * 3);
    memset(row, 128, 16000 * 3);
    while (info.next_scanline < info.image_height) jpeg_write_scanlines(&info, &row, 1);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    free(row);
    return fclose(f) == 0;
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: jpegdamage flip|huge|large|giant IN OUT [SKIP]\n");
        return 2;
    }
    size_t n = 0;
    unsigned char* in = read_all(argv[2], &n);
    if (!in || n < 4) {
        fprintf(stderr, "jpegdamage: cannot read %s\n", argv[2]);
        return 2;
    }
    int ok = strcmp(argv[1], "flip") == 0   ? flip(in, n, argv[3], argc > 4 ? atoi(argv[4]) : 0)
             : strcmp(argv[1], "huge") == 0 ? huge(in, n, argv[3])
             : strcmp(argv[1], "large") == 0 ? large(in, n, argv[3])
             : strcmp(argv[1], "giant") == 0 ? giant(argv[3])
                                            : 0;
    free(in);
    if (!ok) fprintf(stderr, "jpegdamage: no damaged file made from %s\n", argv[2]);
    return ok ? 0 : 1;
}
