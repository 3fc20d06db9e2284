/*
 * Translates a scan code by the first table range that holds it, and leaves code untouched when
 * none does.
 */
#include "textscreen/key_codes.h"

namespace textscreen {

bool TranslateScanCode(uint8_t scan, uint8_t& code) {
    for (const ScanCodeRange& range : ScanCodeTable) {
        if (scan >= range.first && scan <= range.last) {
            code = static_cast<uint8_t>(scan + range.add);
            return true;
        }
    }
    return false;
}

}  // namespace textscreen
