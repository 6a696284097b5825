#pragma once
// Finding the few bytes that structure a text (markup brackets, line breaks) sixteen bytes at
// a time where the processor allows. The texts read here have one every few bytes, so a
// memchr call for each would cost more than the search itself.
#include <QByteArrayView>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bytescan {

constexpr qsizetype kBlock = 16;

// Bit i set when byte i of the block (size bytes, at most kBlock) is `a` or `b`.
inline unsigned Matches(const char* block, qsizetype size, char a, char b) {
#if defined(__SSE2__)
    char copy[kBlock] = {};
    if (size < kBlock) block = static_cast<const char*>(std::memcpy(copy, block, size_t(size)));
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    const auto all = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(a)),
                                                              _mm_cmpeq_epi8(v, _mm_set1_epi8(b)))));
    return size < kBlock ? all & ((1u << size) - 1) : all;
#else
    unsigned mask = 0;
    for (qsizetype i = 0; i < size; ++i)
        if (block[i] == a || block[i] == b) mask |= 1u << i;
    return mask;
#endif
}

// Calls found(offset, byte) for each byte of the text that is `a` or `b`, in order, until
// found returns false; then returns false.
template <class Found>
bool ForEachOfTwo(QByteArrayView text, char a, char b, Found&& found) {
    const char* d = text.data();
    for (qsizetype i = 0; i < text.size(); i += kBlock) {
        for (unsigned mask = Matches(d + i, std::min(kBlock, text.size() - i), a, b); mask; mask &= mask - 1) {
            const qsizetype at = i + __builtin_ctz(mask);
            if (!found(at, d[at])) return false;
        }
    }
    return true;
}

}  // namespace bytescan
