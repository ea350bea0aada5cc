/*
 * Picks where pixel memory comes from by size: under OwnMappingBytes from malloc, otherwise a
 * private anonymous mapping with its pages made at once. Freeing needs the allocation's byte
 * count, which alone decides between free and munmap.
 */
#include "platform/pixel_memory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace platform {

void* AllocatePixelMemory(size_t bytes) {
    if (bytes < OwnMappingBytes) {
        // malloc(0) may return null, so a zero-byte request asks for one byte and null always
        // means failure.
        if (void* memory = std::malloc(bytes == 0 ? 1 : bytes)) return memory;
        throw std::bad_alloc();
    }
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    return memory;
}

void FreePixelMemory(void* memory, size_t bytes) noexcept {
    if (memory == nullptr) return;
    if (bytes < OwnMappingBytes)
        std::free(memory);
    else
        munmap(memory, bytes);
}

}  // namespace platform
