// The snapshots' PNG where there is no libpng (the page's build): the
// same pixels in zlib's stored blocks, which any PNG reader takes.
#include <array>
#include <cstring>

#include "display/screen_dump.h"

namespace display {

namespace {

// A stored deflate block carries at most this many bytes.
constexpr size_t StoredBlockMax = 65535;

// Built once, at the first call: entry n holds what eight bitwise steps of the reflected CRC-32
// make of byte n, so Crc can take a whole byte per step.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// PNG's chunk checksum starts from all ones and is inverted at the end; leave out either and
// readers see a damaged chunk.
uint32_t Crc(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = CrcTable()[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t Adler(std::string_view bytes) {
    uint32_t a = 1, b = 0;
    for (unsigned char byte : bytes) {
        // Reducing both sums at each byte keeps them below 65521, so b fits the upper half of the
        // result. The single byte 97 gives a = 98 and b = 98, so 0x00620062.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

void PutBig(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift);
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
    // The length counts the data alone, while the checksum covers type and data: the empty IEND
    // comes to 12 bytes.
    PutBig(out, static_cast<uint32_t>(data.size()));
    std::string typed(type);
    typed += data;
    out += typed;
    PutBig(out, Crc(typed));
}

// The zlib stream of the rows, each behind its filter byte 0 (none).
std::string StoredZlib(const std::vector<uint8_t>& rgb, int width, int height) {
    std::string raw;
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    raw.reserve((rowBytes + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(rgb.data()) + y * rowBytes, rowBytes);
    }
    std::string z = "\x78\x01";
    for (size_t at = 0; at < raw.size() || at == 0; at += StoredBlockMax) {
        // 640 x 350 pixels make 350 rows of 1921 bytes, 672350 in all: ten full blocks and a last
        // one of 17000.
        const size_t length = std::min(StoredBlockMax, raw.size() - at);
        const bool last = at + length >= raw.size();
        z += static_cast<char>(last ? 1 : 0);
        // The length and then its complement go low byte first, the opposite of PutBig's order.
        z += static_cast<char>(length & 0xFF);
        z += static_cast<char>(length >> 8);
        z += static_cast<char>(~length & 0xFF);
        z += static_cast<char>((~length >> 8) & 0xFF);
        z.append(raw, at, length);
        if (last) break;
    }
    PutBig(z, Adler(raw));
    return z;
}

}  // namespace

std::string EncodePng(const std::vector<uint8_t>& rgb, int width, int height) {
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * height * 3)
        return {};
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutBig(header, static_cast<uint32_t>(width));
    PutBig(header, static_cast<uint32_t>(height));
    // The explicit length 5 keeps the zero bytes, at which a plain literal would end.
    header +=
        std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", StoredZlib(rgb, width, height));
    PutChunk(out, "IEND", {});
    return out;
}

}  // namespace display
