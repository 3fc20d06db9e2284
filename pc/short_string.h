// A counted string of at most N bytes (N <= 255), as the DOS programs keep
// their names, paths and messages. A longer value is cut to N when stored.
// Comparison is byte by byte on unsigned values; a proper prefix is smaller.
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace pc {

template <int N>
class ShortString {
    static_assert(N >= 0 && N <= 255, "a short string holds at most 255 characters");

  public:
    static constexpr int Capacity = N;

    constexpr ShortString() = default;
    ShortString(std::string_view s) { Assign(s); }
    ShortString(const char* s) { Assign(std::string_view(s)); }
    ShortString(const std::string& s) { Assign(std::string_view(s)); }
    template <int M>
    ShortString(const ShortString<M>& other) {
        Assign(other.View());
    }

    ShortString& operator=(std::string_view s) {
        Assign(s);
        return *this;
    }
    ShortString& operator=(const char* s) {
        Assign(std::string_view(s));
        return *this;
    }
    ShortString& operator=(const std::string& s) {
        Assign(std::string_view(s));
        return *this;
    }
    template <int M>
    ShortString& operator=(const ShortString<M>& other) {
        Assign(other.View());
        return *this;
    }

    int Length() const { return length_; }
    bool Empty() const { return length_ == 0; }
    const char* Data() const { return chars_; }
    std::string_view View() const { return std::string_view(chars_, length_); }
    std::string Str() const { return std::string(View()); }

    // 0-based access; reads beyond the length give 0.
    char operator[](int i) const { return (i >= 0 && i < length_) ? chars_[i] : '\0'; }
    // 1-based access, as positions are counted in the programs.
    char At(int pos) const { return (*this)[pos - 1]; }
    void Set(int i, char c) {
        if (i >= 0 && i < length_) chars_[i] = c;
    }
    char Last() const { return length_ > 0 ? chars_[length_ - 1] : '\0'; }

    // Appends what fits; the rest is cut.
    ShortString& Append(std::string_view s) {
        int room = N - length_;
        int n = std::min<int>(room, static_cast<int>(s.size()));
        if (n > 0) std::memcpy(chars_ + length_, s.data(), n);
        length_ = static_cast<uint8_t>(length_ + n);
        chars_[length_] = '\0';
        return *this;
    }
    ShortString& Append(char c) { return Append(std::string_view(&c, 1)); }
    ShortString& operator+=(std::string_view s) { return Append(s); }
    ShortString& operator+=(const char* s) { return Append(std::string_view(s)); }
    ShortString& operator+=(char c) { return Append(c); }
    template <int M>
    ShortString& operator+=(const ShortString<M>& s) {
        return Append(s.View());
    }

    void Clear() {
        length_ = 0;
        chars_[0] = '\0';
    }
    // Keeps the first n characters.
    void Truncate(int n) {
        if (n < 0) n = 0;
        if (n < length_) {
            length_ = static_cast<uint8_t>(n);
            chars_[length_] = '\0';
        }
    }
    // Removes count characters from 0-based index i.
    void Erase(int i, int count = 1) {
        if (i < 0 || i >= length_ || count <= 0) return;
        count = std::min(count, length_ - i);
        std::memmove(chars_ + i, chars_ + i + count, length_ - i - count);
        length_ = static_cast<uint8_t>(length_ - count);
        chars_[length_] = '\0';
    }
    // Inserts c before 0-based index i when there is room.
    bool Insert(int i, char c) {
        if (length_ >= N || i < 0 || i > length_) return false;
        std::memmove(chars_ + i + 1, chars_ + i, length_ - i);
        chars_[i] = c;
        ++length_;
        chars_[length_] = '\0';
        return true;
    }

    // 0-based index of the first c, or -1.
    int Find(char c) const {
        for (int i = 0; i < length_; ++i)
            if (chars_[i] == c) return i;
        return -1;
    }
    bool Contains(char c) const { return Find(c) >= 0; }

  private:
    void Assign(std::string_view s) {
        int n = std::min<int>(N, static_cast<int>(s.size()));
        // The source may overlap ourselves (a = a.substr...): move, not copy.
        if (n > 0) std::memmove(chars_, s.data(), n);
        length_ = static_cast<uint8_t>(n);
        chars_[length_] = '\0';
    }

    uint8_t length_ = 0;
    char chars_[N + 1] = {};
};

using String255 = ShortString<255>;

inline int CompareBytes(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

template <int N, int M>
bool operator==(const ShortString<N>& a, const ShortString<M>& b) {
    return a.View() == b.View();
}
template <int N>
bool operator==(const ShortString<N>& a, std::string_view b) {
    return a.View() == b;
}
template <int N>
bool operator==(const ShortString<N>& a, const char* b) {
    return a.View() == std::string_view(b);
}
template <int N, int M>
std::strong_ordering operator<=>(const ShortString<N>& a, const ShortString<M>& b) {
    int c = CompareBytes(a.View(), b.View());
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

// Joining gives a 255-character string, cut like every other.
template <int N, int M>
String255 operator+(const ShortString<N>& a, const ShortString<M>& b) {
    String255 r(a.View());
    r += b.View();
    return r;
}
template <int N>
String255 operator+(const ShortString<N>& a, std::string_view b) {
    String255 r(a.View());
    r += b;
    return r;
}
template <int N>
String255 operator+(const ShortString<N>& a, const char* b) {
    return a + std::string_view(b);
}
template <int N>
String255 operator+(const ShortString<N>& a, char b) {
    String255 r(a.View());
    r += b;
    return r;
}
template <int N>
String255 operator+(std::string_view a, const ShortString<N>& b) {
    String255 r(a);
    r += b.View();
    return r;
}
template <int N>
String255 operator+(const char* a, const ShortString<N>& b) {
    return std::string_view(a) + b;
}

}  // namespace pc
