/*
 * Byte-level string helpers. Trimming variants differ only in which bytes they drop from both
 * ends; there is also character stripping on QString, ASCII-only uppercasing and counting of one
 * byte. Returned string_views point into the caller's text, which must outlive them.
 */
#include "platform/Strings.h"

#include <QString>

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// Drops every byte up to and including space, so control characters go too. Bytes of 0x80 and
// above stay as text through the unsigned cast.
bool isControlOrSpace(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool isBlankOrLineEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isSpaceOrTab(char c) { return c == ' ' || c == '\t'; }
// Keeps tab but drops backspace, form feed, both line ends and space.
bool isBlankButTab(char c) { return c == '\b' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

template <class Drop>
std::string_view trimmedOf(std::string_view text, Drop drop) {
    while (!text.empty() && drop(text.front())) text.remove_prefix(1);
    while (!text.empty() && drop(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string_view trimmedView(std::string_view text) { return trimmedOf(text, isControlOrSpace); }

std::string trimmed(std::string_view text) { return std::string(trimmedView(text)); }

std::string_view trimBlanks(std::string_view text) { return trimmedOf(text, isBlankOrLineEnd); }

std::string_view trimmedSpaceTab(std::string_view text) { return trimmedOf(text, isSpaceOrTab); }

std::string_view trimmedKeepingTabs(std::string_view text) { return trimmedOf(text, isBlankButTab); }

QString withoutLeading(const QString& text, QChar ch) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == ch) ++i;
    return text.mid(i);
}

QString withoutTrailing(const QString& text, QChar ch) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == ch) --n;
    return text.left(n);
}

std::string upper(std::string_view text) {
    std::string out(text);
    upperInPlace(out);
    return out;
}

void upperInPlace(std::string& text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

// Counts with SSE2 over whole 16-byte blocks and with std::count over the rest: 40 bytes give two
// blocks and 8 leftover bytes. cmpeq yields -1 per match, so subtracting it adds 1 to a byte
// counter. At most 255 blocks per round keep each counter within 255, and _mm_sad_epu8 then sums
// the bytes into two halves that are added.
std::size_t countOf(std::string_view text, char c) {
    std::size_t count = 0, i = 0;
#if defined(__SSE2__)
    // Each block's matches (bytes of -1) taken from per-byte counters, which are added up before
    // they could wrap.
    const __m128i wanted = _mm_set1_epi8(c);
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= text.size()) {
        __m128i counters = zero;
        for (int blocks = 0; blocks < 255 && i + 16 <= text.size(); ++blocks, i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(block, wanted));
        }
        const __m128i sums = _mm_sad_epu8(counters, zero);
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
#endif
    return count + static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(), c));
}

}  // namespace platform
