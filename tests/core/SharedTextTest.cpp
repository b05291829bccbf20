/*
 * Tests SharedText, which hands out QStrings for pieces of its text that point into its own
 * buffer. Parts taken in increasing order share that buffer and still read as zero-terminated.
 * They stay valid after the SharedText is destroyed, and each one changes without affecting the
 * others. A piece behind one already taken comes back as a copy, and a string from elsewhere comes
 * back equal.
 */
#include "core/SharedText.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// True when the part's first character lies inside the whole's character range, meaning the part
// uses the whole's storage rather than its own copy.
bool Inside(const QString& part, QStringView whole) {
    return part.constData() >= whole.data() && part.constData() < whole.data() + whole.size();
}

TEST(SharedText, SharesOnThisQtVersion) {
    EXPECT_TRUE(SharedText::SharesStorage)
        << "Qt " QT_VERSION_STR " is outside the versions SharedText was checked with: check that QString's "
           "data pointer still has the fields it sets (ptr, size), run these tests, and widen the range";
}

TEST(SharedText, PartsShareTheTextAndAreTerminated) {
    SharedText text(QStringLiteral("apple # 苹果"));
    const QString word = text.Part(text.View().left(5));
    const QString meaning = text.Part(text.View().mid(8));
    EXPECT_EQ(word, QStringLiteral("apple"));
    EXPECT_EQ(meaning, QStringLiteral("苹果"));
    EXPECT_TRUE(Inside(word, text.View()));
    EXPECT_TRUE(Inside(meaning, text.View()));
    // Index size is one past the last character, so a shared part must still find a zero there.
    EXPECT_EQ(word.utf16()[word.size()], 0);
    EXPECT_EQ(meaning.utf16()[meaning.size()], 0);
}

TEST(SharedText, PartsOutliveTheTextAndChangeAlone) {
    auto text = std::make_unique<SharedText>(QStringLiteral("ab cd ef"));
    QString first = text->Part(text->View().mid(0, 2));
    QString second = text->Part(text->View().mid(3, 2));
    const QString third = text->Part(text->View().mid(6, 2));
    // After this the three parts are the only holders of the text's buffer.
    text.reset();
    // Growing the first part must leave "cd" and "ef", which follow it in the same buffer, as they
    // were.
    first += QStringLiteral("XYZXYZ");
    EXPECT_EQ(first, QStringLiteral("abXYZXYZ"));
    EXPECT_EQ(second, QStringLiteral("cd"));
    EXPECT_EQ(third, QStringLiteral("ef"));
    // The last holder of the buffer may grow in place; nobody else sees the bytes after it.
    first.clear();
    // Ten characters reach past where third's "ef" begins in the buffer, so third still reading
    // "ef" shows that second's growth went somewhere third cannot see.
    second += QStringLiteral("1234567890");
    EXPECT_EQ(second, QStringLiteral("cd1234567890"));
    EXPECT_EQ(third, QStringLiteral("ef"));
}

TEST(SharedText, PiecesItCannotShareAreCopied) {
    SharedText text(QStringLiteral("ab cd"));
    const QString later = text.Part(text.View().mid(3, 2));
    const QString earlier = text.Part(text.View().mid(0, 2)); // behind a part already taken
    EXPECT_EQ(earlier, QStringLiteral("ab"));
    EXPECT_FALSE(Inside(earlier, text.View()));
    EXPECT_EQ(later, QStringLiteral("cd"));

    const QString foreign = QStringLiteral("elsewhere");
    // A string that does not point into the text comes back equal, and the original is left as it
    // was.
    EXPECT_EQ(text.Part(foreign), foreign);
    EXPECT_EQ(foreign, QStringLiteral("elsewhere"));
    // A zero-length view gives an empty string.
    EXPECT_TRUE(text.Part(text.View().mid(2, 0)).isEmpty());
}

} // namespace
