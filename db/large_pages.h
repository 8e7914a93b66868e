// Memory for the builder's working arrays, which it reads and writes at random over
// gigabytes: with the processor's small pages nearly every access misses the address
// cache as well, so arrays of a few megabytes and more are laid on 2 MB boundaries and
// the kernel is asked for large pages (Linux's transparent huge pages; where it cannot
// give them, the memory works as before).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace orvane::db {

template <class T> struct GrosseSeiten {
    using value_type = T;
    static constexpr std::size_t kSeite = std::size_t(2) << 20;

    GrosseSeiten() = default;
    template <class U> GrosseSeiten(const GrosseSeiten<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > (std::size_t(-1) - kSeite) / sizeof(T)) throw std::bad_alloc();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kSeite) {
            void* p = std::malloc(bytes == 0 ? 1 : bytes);
            if (p == nullptr) throw std::bad_alloc();
            return static_cast<T*>(p);
        }
        const std::size_t rund = (bytes + kSeite - 1) / kSeite * kSeite;
        void* p = std::aligned_alloc(kSeite, rund);
        if (p == nullptr) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        madvise(p, rund, MADV_HUGEPAGE); // advice only: without it the memory is the same
#endif
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { std::free(p); }

    template <class U> bool operator==(const GrosseSeiten<U>&) const noexcept { return true; }
};

} // namespace orvane::db
