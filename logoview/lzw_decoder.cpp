#include "logoview/lzw_decoder.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "logoview/gif_reader.h"
#include "logoview/screen_output.h"

namespace logoview {

namespace {

LzwDecoderState decoder;

// A code that starts in these bytes of a full CodeBuffer brings in the
// next part of the spill chain; a code advances at most 12 bits, so no
// reader passes the window without landing in it.
constexpr int MergeWindowStart = 62976;
constexpr int MergeWindowEnd = 63231;

inline uint32_t Load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Store64(uint8_t* p, uint64_t v) {
    std::memcpy(p, &v, sizeof v);
}

// Bits below which a code can be fetched with one four-byte load, no merge
// due and the whole code inside the data.
uint32_t FastLimit(const GifReaderState& r) {
    if (r.spillCount > 0) return static_cast<uint32_t>(MergeWindowStart) * 8;
    return r.codeLength >= 4 ? static_cast<uint32_t>(r.codeLength - 3) * 8 : 0;
}

bool DrawRowSink(const uint8_t* row, int width, void*) {
    return DrawRow(row, width);
}

// A code fetched byte by byte: near the end of the data, or in the window
// where the next part of the spill chain comes in. Values in and out, so
// the decoder's own variables can stay in registers.
struct SlowFetch {
    bool ok;      // false: the data ends inside the code
    bool merged;  // the CodeBuffer now holds the next part of the data
    unsigned code;
    uint32_t bitPos;
};

[[gnu::noinline]] SlowFetch SlowCode(GifReaderState& r, uint32_t bitPos, unsigned codeWidth,
                                     unsigned codeMask) {
    SlowFetch f{false, false, 0, bitPos};
    if (bitPos + codeWidth > static_cast<uint32_t>(r.codeLength) * 8) return f;
    const int i = static_cast<int>(bitPos >> 3);
    uint32_t v = 0;
    for (int k = 0; k < 3 && i + k < r.codeLength; ++k)
        v |= uint32_t{r.codeBuffer[i + k]} << (8 * k);
    f.ok = true;
    f.code = (v >> (bitPos & 7)) & codeMask;
    f.bitPos = bitPos + codeWidth;
    if (r.spillCount > 0 && i >= MergeWindowStart && i <= MergeWindowEnd) {
        MergeSpill(f.bitPos);
        f.merged = true;
    }
    return f;
}

// The state's defaults are all zero bytes, so a start clears its bytes.
static_assert(std::is_trivially_copyable_v<LzwDecoderState>);

// Clears bytes without touching their whole pages: those go back to the
// kernel, which maps zero pages when they are next used (the table and the
// row are 133 KB, of which a small logo uses a few pages); the bytes
// before the first whole page and after the last are cleared by hand.
void ClearLazily(void* start, size_t size) {
    auto* bytes = static_cast<unsigned char*>(start);
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t misalign = reinterpret_cast<uintptr_t>(start) % page;
    const size_t head = misalign == 0 ? 0 : page - misalign;
    const size_t whole = size > head ? (size - head) / page * page : 0;
    // Elsewhere (WebAssembly's memory) a page handed back may keep its bytes.
    constexpr bool pagesReturnZeroed =
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
        true;
#else
        false;
#endif
    if (!pagesReturnZeroed || whole == 0 || madvise(bytes + head, whole, MADV_DONTNEED) != 0) {
        std::memset(bytes, 0, size);
        return;
    }
    std::memset(bytes, 0, head);
    std::memset(bytes + head + whole, 0, size - head - whole);
}

}  // namespace

void StartDecoder() {
    // The state lives in zero-filled memory of its own (not in the file's
    // data), so its whole pages read as zeros again once handed back.
    ClearLazily(&decoder, sizeof decoder);
}

LzwDecoderState& Decoder() {
    return decoder;
}

void ResetCodeTable() {
    LzwDecoderState& d = decoder;
    d.codeWidth = d.initialCodeWidth;
    d.widthLimit = static_cast<uint16_t>(1u << d.codeWidth);
    d.nextCode = d.firstFreeCode;
    d.codeMask = static_cast<uint16_t>(d.widthLimit - 1);
}

void SetUpDecoder() {
    LzwDecoderState& d = decoder;
    const GifReaderState& r = GifReader();
    const int size = r.minCodeSize;
    d.codeSizeValid = size >= 1 && size <= 8;
    const int used = d.codeSizeValid ? size : 8;
    d.clearCode = static_cast<uint16_t>(1u << used);
    d.endCode = static_cast<uint16_t>(d.clearCode + 1);
    d.firstFreeCode = static_cast<uint16_t>(d.clearCode + 2);
    d.initialCodeWidth = static_cast<uint8_t>(used + 1);
    d.literalLimit = std::min<uint16_t>(d.clearCode, r.colourCount);
    d.oldCode = 0;
    d.firstChar = 0;
    d.bitPos = 0;
    ResetCodeTable();
    // Pixel codes are strings of one pixel; the codes from the colour count
    // up to the first free one are none (no length).
    for (int c = 0; c < d.firstFreeCode; ++c) {
        LzwDecoderState::Entry& e = d.table[c];
        const bool pixel = c < d.literalLimit;
        e = LzwDecoderState::Entry{};
        e.tail = pixel ? static_cast<uint64_t>(c) : 0;
        e.length = pixel ? 1 : 0;
    }
}

DecodeEnd DecodeRows(RowSink sink, void* context) {
    LzwDecoderState& d = decoder;
    GifReaderState& r = GifReader();
    if (!d.codeSizeValid) return DecodeEnd::BadCodeSize;
    const int width = r.imageWidth;
    if (width == 0) return DecodeEnd::NoWidth;

    uint8_t* const row = d.rowBuffer;
    LzwDecoderState::Entry* const table = d.table;
    const unsigned clearCode = d.clearCode;

    uint32_t bitPos = 0;
    unsigned codeWidth = d.codeWidth, codeMask = d.codeMask;
    unsigned nextCode = d.nextCode, widthLimit = d.widthLimit;
    unsigned oldCode = d.oldCode;
    uint8_t firstChar = d.firstChar;
    int column = 0;
    uint32_t fastLimit = FastLimit(r);
    // The merge moves data within the buffer, never the buffer itself.
    const uint8_t* const codes = r.codeBuffer;

    auto save = [&](DecodeEnd end) {
        d.bitPos = bitPos;
        d.codeWidth = static_cast<uint16_t>(codeWidth);
        d.codeMask = static_cast<uint16_t>(codeMask);
        d.nextCode = static_cast<uint16_t>(nextCode);
        d.widthLimit = static_cast<uint16_t>(widthLimit);
        d.oldCode = static_cast<uint16_t>(oldCode);
        d.firstChar = firstChar;
        d.currentColumn = column;
        return end;
    };

    // The next code into `code`; false when the data ends inside it.
    auto readCode = [&](unsigned& code) -> bool {
        const uint32_t p = bitPos;
        if (p < fastLimit) [[likely]] {
            code = (Load32(codes + (p >> 3)) >> (p & 7)) & codeMask;
            bitPos = p + codeWidth;
            return true;
        }
        const SlowFetch f = SlowCode(r, p, codeWidth, codeMask);
        code = f.code;
        bitPos = f.bitPos;
        if (f.merged) fastLimit = FastLimit(r);
        return f.ok;
    };

    // Completed rows go out; the part of a string past them moves to the front.
    auto flushRows = [&]() -> bool {
        int done = 0;
        while (column - done >= width) {
            if (!sink(row + done, width, context)) return false;
            done += width;
        }
        std::memmove(row, row + done, static_cast<size_t>(column - done));
        column -= done;
        return true;
    };

    // A string written backwards from its end, a word of pixels at a time;
    // the first word may overhang the end by up to seven bytes of slack.
    // The result is the string's first pixel, the low byte of the word
    // written last.
    auto writeString = [&](const LzwDecoderState::Entry& e) -> uint8_t {
        const int end = column + e.length;
        int q = end - (((e.length - 1) & 7) + 1);
        uint64_t word = e.tail;
        Store64(row + q, word);
        unsigned t = e.tailPrefix;
        while (q > column) {
            q -= 8;
            word = table[t].tail;
            Store64(row + q, word);
            t = table[t].tailPrefix;
        }
        column = end;
        return static_cast<uint8_t>(word);
    };

    auto addEntry = [&](unsigned prefix, uint8_t pixel) {
        const LzwDecoderState::Entry& p = table[prefix];
        LzwDecoderState::Entry& e = table[nextCode];
        // The prefix's last word full: the pixel starts a word of its own.
        // Chosen without a branch, as string lengths follow no pattern.
        const unsigned used = p.length & 7;
        const bool full = used == 0;
        e.length = static_cast<uint16_t>(p.length + 1);
        e.tail = (full ? 0 : p.tail) | (static_cast<uint64_t>(pixel) << (8 * used));
        e.tailPrefix = full ? static_cast<uint16_t>(prefix) : p.tailPrefix;
        if (++nextCode >= widthLimit) [[unlikely]] {
            widthLimit <<= 1;
            if (codeWidth < 12) {
                ++codeWidth;
                codeMask = (1u << codeWidth) - 1;
            }
        }
    };

    for (;;) {
        unsigned code;
        if (!readCode(code)) [[unlikely]]
            return save(DecodeEnd::DataEnded);
        const LzwDecoderState::Entry& e = table[code];
        if (code < nextCode && e.length != 0) [[likely]] {
            // A string of the table. The clear and end codes, and pixel
            // values beyond the colours, have no length.
            const uint8_t first = writeString(e);
            if (nextCode < MaxCodes) addEntry(oldCode, first);
            firstChar = first;
        } else if (code == nextCode) {
            // The entry being built: the previous string and its own first pixel.
            addEntry(oldCode, firstChar);
            writeString(table[code]);
        } else if (code == clearCode) {
            codeWidth = d.initialCodeWidth;
            widthLimit = 1u << codeWidth;
            codeMask = widthLimit - 1;
            nextCode = d.firstFreeCode;
            if (!readCode(code)) return save(DecodeEnd::DataEnded);
            if (code == clearCode || code == d.endCode) return save(DecodeEnd::ClearThenStop);
            // After a clear every entry is unwritten: only a pixel can follow.
            if (code >= d.literalLimit) return save(DecodeEnd::BadCode);
            writeString(table[code]);
            firstChar = static_cast<uint8_t>(code);
        } else if (code == d.endCode) {
            return save(DecodeEnd::EndCode);
        } else {
            return save(DecodeEnd::BadCode);
        }
        oldCode = code;
        if (column >= width) [[unlikely]] {
            if (!flushRows()) return save(DecodeEnd::NoMoreRows);
        }
    }
}

DecodeEnd DecodeImage() {
    StartRows();
    return DecodeRows(DrawRowSink, nullptr);
}

}  // namespace logoview
