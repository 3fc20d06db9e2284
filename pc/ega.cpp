#include "pc/ega.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pc {

namespace {
EgaState& ega = ega_detail::state;

uint8_t Rotate(uint8_t v, int count) {
    count &= 7;
    return count == 0 ? v : static_cast<uint8_t>((v >> count) | (v << (8 - count)));
}

uint8_t Combine(uint8_t data, uint8_t latch, int function) {
    switch (function & 3) {
        case 1:
            return data & latch;
        case 2:
            return data | latch;
        case 3:
            return data ^ latch;
        default:
            return data;
    }
}

// The cell eight pixels make when each replaces its bit, from their colours
// as eight bytes loaded from memory, the first pixel's first: in reverse
// order the bytes are an 8 x 8 matrix of bits whose transpose holds in byte
// p bit p of every colour, the first pixel's in bit 7.
inline uint32_t CellOfColours(uint64_t colours) {
    uint64_t x = std::endian::native == std::endian::little ? __builtin_bswap64(colours) : colours;
    uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAu;
    x ^= t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCu;
    x ^= t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0u;
    x ^= t ^ (t << 28);
    return static_cast<uint32_t>(x);
}

// Each colour's bits as bytes of all ones or all zeros, one a plane.
constexpr auto ColourWords = [] {
    std::array<uint32_t, 16> words{};
    for (int c = 0; c < 16; ++c) words[c] = PlaneBitsWord(static_cast<uint8_t>(c));
    return words;
}();

#if defined(__SSE2__)
// The cells of sixteen pixels, two bytes: each byte's colours put in
// reverse order, then bit p of every colour gathered by one movemask a
// plane (bit i of the mask from byte i of the vector).
inline void TwoCellsOfColours(const uint8_t* colours, uint32_t& first, uint32_t& second) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours));
    v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(0, 1, 2, 3)),
                            _MM_SHUFFLE(0, 1, 2, 3));
    v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
    const uint32_t m0 = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi64(v, 7)));
    const uint32_t m1 = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi64(v, 6)));
    const uint32_t m2 = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi64(v, 5)));
    const uint32_t m3 = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi64(v, 4)));
    first = (m0 & 0xFF) | (m1 & 0xFF) << 8 | (m2 & 0xFF) << 16 | (m3 & 0xFF) << 24;
    second = m0 >> 8 | (m1 & 0xFF00) | (m2 & 0xFF00) << 8 | (m3 & 0xFF00) << 16;
}
#endif

inline uint64_t Load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The leftmost n bits of a byte (n 0 to 8) in each plane.
inline uint32_t LeftBitsWord(int n) {
    return ((0xFF00u >> n) & 0xFFu) * 0x01010101u;
}

// The pixel loop itself, through the ports and display memory: any
// register state.
void SetResetPixelsOneByOne(uint16_t offset, const uint8_t* colours, int count,
                            uint8_t& lastSetReset) {
    for (int x = 0; x < count; ++x) {
        if (colours[x] != lastSetReset) {
            EgaPortWrite(GcIndexPort, GcSetReset);
            EgaPortWrite(GcDataPort, colours[x]);
            lastSetReset = colours[x];
        }
        EgaPortWrite(GcIndexPort, GcBitMask);
        EgaPortWrite(GcDataPort, static_cast<uint8_t>(0x80 >> (x & 7)));
        const uint16_t at = static_cast<uint16_t>(offset + x / 8);
        EgaRead(at);
        EgaWrite(at, 0xFF);
    }
}

}  // namespace

void StartEga() {
    ResetEga();
}

void ResetEga() {
    // Cells beyond the written end are still zero from the last clear.
    std::memset(ega.cells, 0, ega.writtenEnd * sizeof ega.cells[0]);
    ega.writtenEnd = 0;
    ega.latches = 0;
    ResetEgaRegisters();
}

void ResetEgaRegisters() {
    ega.gc = ModeTenGc;
    ega.seq = ModeTenSeq;
    ega.gcIndex = 0;
    ega.seqIndex = 0;
}

void EgaWriteAnyMode(uint16_t offset, uint8_t value) {
    const int writeMode = ega.gc[GcMode] & WriteModeBits;
    const int function = (ega.gc[GcDataRotate] >> FunctionShift) & 3;
    const uint8_t bitMask = ega.gc[GcBitMask];
    const uint8_t rotated = Rotate(value, ega.gc[GcDataRotate] & RotateCountBits);
    for (int p = 0; p < 4; ++p) {
        if (!((ega.seq[SeqMapMask] >> p) & 1)) continue;
        const uint8_t latch = Latch(ega, p);
        uint8_t result;
        if (writeMode == 1) {
            result = latch;
        } else {
            uint8_t data;
            if (writeMode == 2) {
                data = ((value >> p) & 1) ? 0xFF : 0x00;
            } else if ((ega.gc[GcEnableSetReset] >> p) & 1) {
                // Set/Reset replaces the processor's data on this plane.
                data = ((ega.gc[GcSetReset] >> p) & 1) ? 0xFF : 0x00;
            } else {
                data = rotated;
            }
            data = Combine(data, latch, function);
            result = static_cast<uint8_t>((data & bitMask) | (latch & ~bitMask));
        }
        SetPlaneByte(ega, p, offset, result);
    }
}

void EgaSetResetPixels(uint16_t offset, const uint8_t* colours, int count, uint8_t& lastSetReset) {
    if (count <= 0) return;
    if (!SetResetDrawing(ega)) {
        SetResetPixelsOneByOne(offset, colours, count, lastSetReset);
        return;
    }
    if (ega.gc[GcSetReset] != lastSetReset) {
        // Until the first colour write the register's own colour is drawn:
        // pixel by pixel up to the end of the byte of that write.
        int first = 0;
        while (first < count && colours[first] == lastSetReset) ++first;
        const int done = std::min(count, (first + 8) & ~7);
        SetResetPixelsOneByOne(offset, colours, done, lastSetReset);
        if (done == count) return;
        offset = static_cast<uint16_t>(offset + done / 8);
        colours += done;
        count -= done;
    }
    // From here on Set/Reset holds each pixel's colour as it is written.
    // Every byte but the last is written whole, and the next byte's first
    // read replaces its latches: only its final content stays.
    const int lastStart = (count - 1) & ~7;
    uint16_t at = offset;
    // The run's bytes lie from offset on, or wrap past the end to 0.
    const int bytes = (count + 7) / 8;
    MarkWritten(ega, offset + bytes > PlaneBytes ? PlaneBytes - 1 : offset + bytes - 1);
    int x = 0;
#if defined(__SSE2__)
    for (; x + 16 <= lastStart; x += 16) {
        uint32_t first, second;
        TwoCellsOfColours(colours + x, first, second);
        ega.cells[at] = first;
        at = static_cast<uint16_t>(at + 1);
        ega.cells[at] = second;
        at = static_cast<uint16_t>(at + 1);
    }
#endif
    for (; x < lastStart; x += 8) {
        const uint64_t eight = Load64(colours + x);
        // Eight pixels of one colour, as most of a logo is: its plane bits.
        const uint64_t one = eight & 0xFF;
        ega.cells[at] =
            eight == one * 0x0101010101010101u ? ColourWords[one & 15] : CellOfColours(eight);
        at = static_cast<uint16_t>(at + 1);
    }
    // The last byte: its first n pixels replace their bits; the latches hold
    // what the last pixel read, the byte before its own bit was written.
    const int n = count - lastStart;
    uint64_t eight = 0;
    std::memcpy(&eight, colours + lastStart, n);
    const uint32_t fresh = CellOfColours(eight);
    const uint32_t old = ega.cells[at];
    const uint32_t read = LeftBitsWord(n - 1);
    const uint32_t written = LeftBitsWord(n);
    ega.latches = (fresh & read) | (old & ~read);
    ega.cells[at] = (fresh & written) | (old & ~written);

    lastSetReset = colours[count - 1];
    ega.gc[GcSetReset] = lastSetReset;
    ega.gc[GcBitMask] = static_cast<uint8_t>(0x80 >> ((count - 1) & 7));
    ega.gcIndex = GcBitMask;
}

uint8_t EgaPortRead(uint16_t port) {
    switch (port) {
        case GcIndexPort:
            return ega.gcIndex;
        case GcDataPort:
            return ega.gcIndex < GcRegisterCount ? ega.gc[ega.gcIndex] : 0xFF;
        case SeqIndexPort:
            return ega.seqIndex;
        case SeqDataPort:
            return ega.seqIndex < SeqRegisterCount ? ega.seq[ega.seqIndex] : 0xFF;
        default:
            return 0xFF;
    }
}

uint8_t EgaPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= 640) return 0;
    long offset = static_cast<long>(y) * 80 + x / 8;
    if (offset >= PlaneBytes) return 0;
    int bit = 7 - (x & 7);
    uint8_t v = 0;
    for (int p = 0; p < 4; ++p)
        v |= ((PlaneByte(ega, p, static_cast<int>(offset)) >> bit) & 1) << p;
    return v;
}

void EgaReadBlock(uint16_t offset, uint8_t* dest, int count) {
    if (count <= 0) return;
    EgaState& e = Ega();
    const uint32_t* cells = e.cells + offset;
    // One shift for the whole block: the register cannot change within it.
    const unsigned shift = 8u * (e.gc[GcReadMapSelect] & ReadMapBits);
    int i = 0;
#if defined(__SSE2__)
    // Sixteen cells at a time: each shifted to its plane's byte, masked, and
    // packed down to bytes (the values fit, so the saturations never bite).
    const __m128i count128 = _mm_cvtsi32_si128(static_cast<int>(shift));
    const __m128i low = _mm_set1_epi32(0xFF);
    auto plane = [&](int at) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + at));
        return _mm_and_si128(_mm_srl_epi32(v, count128), low);
    };
    for (; i + 16 <= count; i += 16) {
        __m128i words0 = _mm_packs_epi32(plane(i), plane(i + 4));
        __m128i words1 = _mm_packs_epi32(plane(i + 8), plane(i + 12));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i), _mm_packus_epi16(words0, words1));
    }
#endif
    for (; i < count; ++i) dest[i] = static_cast<uint8_t>(cells[i] >> shift);
    e.latches = cells[count - 1];
}

}  // namespace pc
