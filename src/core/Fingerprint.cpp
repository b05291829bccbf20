/*
 * Hashes a byte span into a 64-bit value and returns it as 16 lowercase hex digits. Input is read
 * as little-endian 64-bit words, so the result is the same on any machine. Full 32-byte stripes
 * feed four lanes, which are then merged together with the length. The remaining whole words, then
 * single bytes, are folded in one at a time before a final mixing step.
 */
#include "core/Fingerprint.h"

#include <QtEndian>

#include <array>
#include <cstring>

namespace {

constexpr quint64 Prime1 = 0x9E3779B185EBCA87ULL;
constexpr quint64 Prime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr quint64 Prime3 = 0x165667B19E3779F9ULL;
constexpr size_t LaneCount = 4;
constexpr size_t WordSize = sizeof(quint64);
constexpr size_t StripeSize = LaneCount * WordSize;

quint64 Rotate(quint64 v, int bits) {
    // Every call here passes bits between 1 and 31, so neither shift reaches 64.
    return (v << bits) | (v >> (64 - bits));
}

quint64 Word(const char* p) {
    quint64 v = 0;
    // memcpy reads the word without assuming that p is aligned.
    std::memcpy(&v, p, WordSize);
    return qFromLittleEndian(v);
}

quint64 Absorb(quint64 lane, quint64 word) {
    return Rotate(lane + word * Prime2, 31) * Prime1;
}

// Spreads every input bit over the whole result.
quint64 Avalanche(quint64 h) {
    h ^= h >> 33;
    h *= Prime2;
    h ^= h >> 29;
    h *= Prime3;
    return h ^ (h >> 32);
}

} // namespace

QByteArray Fingerprint(QByteArrayView bytes) {
    const char* p = bytes.data();
    const auto n = static_cast<size_t>(bytes.size());
    // Four independent lanes over 32-byte stripes keep the multiplier busy.
    std::array<quint64, LaneCount> lanes{Prime1 + Prime2, Prime2, 0, 0 - Prime1};
    size_t at = 0;
    for (; at + StripeSize <= n; at += StripeSize) {
        for (size_t l = 0; l < LaneCount; ++l)
            lanes[l] = Absorb(lanes[l], Word(p + at + l * WordSize));
    }
    // For inputs under 32 bytes the lanes keep their start values, and adding n folds the length
    // into the hash.
    quint64 h = Rotate(lanes[0], 1) + Rotate(lanes[1], 7) + Rotate(lanes[2], 12) + Rotate(lanes[3], 18) + n;
    for (; at + WordSize <= n; at += WordSize)
        h = Rotate(h ^ Absorb(0, Word(p + at)), 27) * Prime1 + Prime3;
    for (; at < n; ++at)
        h = Rotate(h ^ (static_cast<quint8>(p[at]) * Prime3), 11) * Prime1;
    // Big-endian order makes the hex text start with the value's most significant digit on every
    // machine.
    const quint64 value = qToBigEndian(Avalanche(h));
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value).toHex();
}
