// Memory for decoded pictures. A picture is written whole as soon as it is made, so a big one
// gets a mapping of its own with all its pages made in one call: on machines where a page fault
// is dear, touching fresh pages one at a time cost a third of decoding the data file. The mapping
// goes back to the system as soon as the picture is freed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Pictures this large or larger get a mapping of their own; smaller ones come and go among the
// allocator's own blocks.
inline constexpr size_t OwnMappingBytes = 256 * 1024;

void* AllocatePixelMemory(size_t bytes);
void FreePixelMemory(void* memory, size_t bytes) noexcept;

template <typename T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <typename U>
    PixelAllocator(const PixelAllocator<U>&) noexcept {}
    T* allocate(size_t count) { return static_cast<T*>(AllocatePixelMemory(count * sizeof(T))); }
    void deallocate(T* memory, size_t count) noexcept {
        FreePixelMemory(memory, count * sizeof(T));
    }
    friend bool operator==(const PixelAllocator&, const PixelAllocator&) { return true; }
};

// A picture's 0xAARRGGBB pixels.
using PixelVector = std::vector<uint32_t, PixelAllocator<uint32_t>>;

}  // namespace platform
