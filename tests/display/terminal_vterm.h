// A terminal emulator (libvterm) that the terminal backend's bytes are
// replayed into, so tests read back what a real terminal would show.
#pragma once

#include <vterm.h>

#include <string>
#include <string_view>

// Replays a byte stream through libvterm so that its resulting screen can be queried. Feed parses
// bytes into libvterm's screen, and the cell, colour and cursor readers query that state afresh on
// every call. Terminal properties take another path: libvterm reports changes through OnProperty,
// which stores the latest values in the public fields. Callers therefore feed first and read
// afterwards.
class ReplayTerminal {
  public:
    ReplayTerminal(int rows, int cols) : rows_(rows), cols_(cols) {
        vt_ = vterm_new(rows, cols);
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        callbacks_.settermprop = &ReplayTerminal::OnProperty;
        // libvterm keeps the pointers to callbacks_ and this, so both must stay at one address;
        // hence the deleted copies.
        vterm_screen_set_callbacks(screen_, &callbacks_, this);
        // Without the alternate buffer libvterm refuses the switch to it, and altScreen would stay
        // false.
        vterm_screen_enable_altscreen(screen_, 1);
        // The hard reset comes after the callbacks are set, so the initial cursor properties
        // already arrive through OnProperty.
        vterm_screen_reset(screen_, 1);
    }
    ~ReplayTerminal() { vterm_free(vt_); }
    ReplayTerminal(const ReplayTerminal&) = delete;
    ReplayTerminal& operator=(const ReplayTerminal&) = delete;

    void Feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }
    // The window made another size, as a user's drag does.
    void Resize(int rows, int cols) {
        vterm_set_size(vt_, rows, cols);
        rows_ = rows;
        cols_ = cols;
    }

    VTermScreenCell Cell(int col, int row) const {
        VTermScreenCell cell{};
        // VTermPos takes the row first, the reverse of this class's column-first arguments.
        vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
        return cell;
    }
    char32_t Char(int col, int row) const {
        VTermScreenCell cell = Cell(col, row);
        // An empty cell holds 0 and reads as a space; combining marks after the first code point
        // are dropped.
        return cell.chars[0] ? static_cast<char32_t>(cell.chars[0]) : U' ';
    }
    // An indexed colour's index, 0x1000000 | RGB for a 24-bit one, -1 default.
    static long ColourOf(const VTermColor& c, bool background) {
        if (background ? VTERM_COLOR_IS_DEFAULT_BG(&c) : VTERM_COLOR_IS_DEFAULT_FG(&c)) return -1;
        if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
        // Bit 24 keeps RGB apart from indices: 12h, 34h, 56h gives 0x1123456, and RGB black is
        // 0x1000000, not index 0.
        return 0x1000000L | (long(c.rgb.red) << 16) | (long(c.rgb.green) << 8) | c.rgb.blue;
    }
    // The colours as the cell shows them: swapped under reverse video.
    long Fg(int col, int row) const {
        VTermScreenCell cell = Cell(col, row);
        // The flag follows the colour's own role, not where it is shown, so a swapped default
        // still gives -1.
        return cell.attrs.reverse ? ColourOf(cell.bg, true) : ColourOf(cell.fg, false);
    }
    long Bg(int col, int row) const {
        VTermScreenCell cell = Cell(col, row);
        return cell.attrs.reverse ? ColourOf(cell.fg, false) : ColourOf(cell.bg, true);
    }

    VTermPos Cursor() const {
        VTermPos pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        return pos;
    }
    bool cursorVisible = true;
    bool cursorBlink = false;
    int cursorShape = VTERM_PROP_CURSORSHAPE_BLOCK;
    bool altScreen = false;
    int mouseMode = VTERM_PROP_MOUSE_NONE;

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }

  private:
    static int OnProperty(VTermProp prop, VTermValue* value, void* user) {
        auto* self = static_cast<ReplayTerminal*>(user);
        switch (prop) {
            case VTERM_PROP_CURSORVISIBLE:
                self->cursorVisible = value->boolean;
                break;
            case VTERM_PROP_CURSORBLINK:
                self->cursorBlink = value->boolean;
                break;
            case VTERM_PROP_CURSORSHAPE:
                self->cursorShape = value->number;
                break;
            case VTERM_PROP_ALTSCREEN:
                self->altScreen = value->boolean;
                break;
            case VTERM_PROP_MOUSE:
                self->mouseMode = value->number;
                break;
            default:
                break;
        }
        // Nonzero accepts the property; on 0 libvterm would not store the new value.
        return 1;
    }

    int rows_, cols_;
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    VTermScreenCallbacks callbacks_{};
};
