// ResultText: a text that the library hands out, written in Windows-1251 straight into its buffer.
#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

namespace outside {

// Zero-terminated at every step. The library's longest text ("30 сентября 9999 г.", time left
// in years, months and days) is far shorter than the buffer; anything beyond it would be cut.
class ResultText {
public:
    void clear() {
        size_ = 0;
        bytes_[0] = '\0';
    }

    // Byte by byte: the pieces are a few bytes long, shorter than a call to copy them would be.
    ResultText& operator<<(QByteArrayView text) {
        const std::size_t count = std::min(std::size_t(text.size()), kCapacity - size_);
        for (std::size_t n = 0; n < count; ++n)
            bytes_[size_ + n] = text[qsizetype(n)];
        size_ += count;
        bytes_[size_] = '\0';
        return *this;
    }

    ResultText& operator<<(char c) { return *this << QByteArrayView(&c, 1); }

    // In decimal, as QString::number writes it.
    ResultText& operator<<(qint64 number) {
        char digits[24];
        char* first = std::end(digits);
        auto rest = number < 0 ? 0 - quint64(number) : quint64(number);
        do {
            *--first = char('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (number < 0)
            *--first = '-';
        return *this << QByteArrayView(first, std::end(digits) - first);
    }
    ResultText& operator<<(int number) { return *this << qint64(number); }

    const char* text() const { return bytes_.data(); }

private:
    static constexpr std::size_t kCapacity = 127;
    // Initialised as constants, so that a thread's own result needs no start-up of its own.
    std::array<char, kCapacity + 1> bytes_{};
    std::size_t size_ = 0;
};

} // namespace outside
