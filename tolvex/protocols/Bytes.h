#pragma once
// Byte helpers shared by the logger protocols.

#include <QByteArray>

#include <cstring>

namespace tolvex {

// XOR of all bytes.
inline char xorOf(const QByteArray& bytes, int from = 0, int to = -1)
{
    if (to < 0)
        to = int(bytes.size());
    char x = 0;
    for (int i = from; i < to; ++i)
        x = char(x ^ bytes[i]);
    return x;
}

// Little-endian 32-bit number and IEEE single at offset (the caller checks
// that four bytes are there).
inline quint32 le32(const QByteArray& b, int offset)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(b[offset + i]);
    return v;
}

inline float leSingle(const QByteArray& b, int offset)
{
    const quint32 bits = le32(b, offset);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

} // namespace tolvex
