#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Moves a fixed-layout record between a byte buffer and typed fields in explicit
// little-endian order. A record's block is transferred by one function that takes a
// stream: the stream's direction decides whether each call reads or writes, so the
// two directions cannot drift apart.
//
// Reading never touches bytes outside the buffer; an overrun, a non-finite float or a
// failed Check marks the stream bad and keeps the first reason. Callers decode into a
// temporary, look at Ok(), and only then apply.
class kivRecordStream {
public:
    static kivRecordStream Reader(const uint8_t* data, size_t size) {
        return kivRecordStream(const_cast<uint8_t*>(data), size, true);
    }
    static kivRecordStream Writer(uint8_t* data, size_t size) { return kivRecordStream(data, size, false); }

    bool IsReading() const { return m_reading; }
    bool Ok() const { return m_ok; }
    const char* Error() const { return m_error; }
    size_t Offset() const { return m_pos; }
    size_t Size() const { return m_size; }

    void U8(uint8_t& v) { Int(v); }
    void U16(uint16_t& v) { Int(v); }
    void U32(uint32_t& v) { Int(v); }
    void I32(int32_t& v) { Int(v); }

    void F32(float& v) {
        uint32_t bits = 0;
        if (!m_reading) std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
        if (!m_reading || !m_ok) return;
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (Check(std::isfinite(f), "float value is not finite")) v = f;
    }

    // Raw bytes kept exactly as they are (opaque blocks).
    void Bytes(uint8_t* p, size_t n) {
        uint8_t* at = Take(n);
        if (!at) return;
        if (m_reading)
            std::memcpy(p, at, n);
        else
            std::memcpy(at, p, n);
    }

    // Padding and unused bytes: written as zero, skipped when read.
    void Padding(size_t n) {
        uint8_t* at = Take(n);
        if (at && !m_reading) std::memset(at, 0, n);
    }

    // A text field of fieldSize bytes kept byte for byte; a read forces a terminator
    // at maxLength so that the text never runs past its field.
    void Text(char* p, size_t fieldSize, size_t maxLength) {
        Bytes(reinterpret_cast<uint8_t*>(p), fieldSize);
        if (m_reading && maxLength < fieldSize) p[maxLength] = '\0';
    }

    // A validation rule for reading: false marks the stream bad. Writing ignores it.
    bool Check(bool condition, const char* what) {
        if (m_reading && !condition) Fail(what);
        return condition;
    }

    // Layout guard: the stream must stand at the offset the record layout gives.
    void Expect(size_t offset, const char* what) {
        if (m_pos != offset) Fail(what);
    }

private:
    kivRecordStream(uint8_t* data, size_t size, bool reading) : m_data(data), m_size(size), m_reading(reading) {}

    void Fail(const char* what) {
        if (m_ok) m_error = what;
        m_ok = false;
    }

    uint8_t* Take(size_t n) {
        if (!m_ok) return nullptr;
        if (n > m_size - m_pos) {
            Fail("record is shorter than its layout");
            return nullptr;
        }
        uint8_t* at = m_data + m_pos;
        m_pos += n;
        return at;
    }

    template <class T>
    void Int(T& v) {
        uint8_t* at = Take(sizeof(T));
        if (!at) return;
        using U = std::make_unsigned_t<T>;
        if (m_reading) {
            U u = 0;
            for (size_t i = 0; i < sizeof(T); ++i) u = static_cast<U>(u | static_cast<U>(at[i]) << (8 * i));
            v = static_cast<T>(u);
        } else {
            U u = static_cast<U>(v);
            for (size_t i = 0; i < sizeof(T); ++i) at[i] = static_cast<uint8_t>(u >> (8 * i));
        }
    }

    uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_reading;
    bool m_ok = true;
    const char* m_error = nullptr;
};
