#pragma once
#include <cstdint>

// Picture ids by the name of the file each shows, made from the one list the image table
// is made from, so that GetImage(eImage_peep_shadow1) says which picture it takes.
enum eImage : int32_t {
#define KIV_IMAGE(id, name, file, columns, rows, extension, fileColumns, fileRows, flags) name = id,
#define KIV_IMAGE_AGAIN(id, name, file, columns, rows, extension, fileColumns, fileRows, flags)
#include "services/theImageList.h"
#undef KIV_IMAGE
#undef KIV_IMAGE_AGAIN
};
