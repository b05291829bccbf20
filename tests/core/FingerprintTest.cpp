#include "core/Fingerprint.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Any one bit changed, and any length of the same bytes, gives another fingerprint: every part
// of the input (the 32-byte stripes, the 8-byte words after them, the last few bytes) counts.
TEST(Fingerprint, EveryBitAndEveryLengthCounts) {
    QByteArray bytes(75, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 37);
    const QByteArray original = Fingerprint(bytes);
    EXPECT_EQ(original.size(), 16);
    EXPECT_EQ(Fingerprint(QByteArray(bytes)), original) << "the same bytes, the same fingerprint";
    std::set<QByteArray> seen{original};
    for (int i = 0; i < bytes.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            QByteArray changed = bytes;
            changed[i] = static_cast<char>(changed.at(i) ^ (1 << bit));
            EXPECT_TRUE(seen.insert(Fingerprint(changed)).second) << "byte " << i << " bit " << bit;
        }
    }
    for (int length = 0; length <= 70; ++length)
        EXPECT_TRUE(seen.insert(Fingerprint(QByteArray(length, '\0'))).second) << length << " zero bytes";
}

} // namespace
