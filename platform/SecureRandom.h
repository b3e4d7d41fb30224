#pragma once
#include <cstddef>

namespace platform {

// Fills the buffer from the kernel's random source (getrandom, /dev/urandom as a
// fallback). False when neither gave the bytes.
bool SecureRandomBytes(void* buffer, size_t size);

}  // namespace platform
