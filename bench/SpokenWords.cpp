/*
 * Loads the default content once and draws a fixed, evenly spaced sample of words from it:
 * dictionary spellings, or words from course units together with their whole unit. The sampling
 * depends only on content order and the count, so repeated runs get identical word lists.
 */
#include "SpokenWords.h"

#include <cstdio>
#include <cstdlib>

namespace {

template <typename T>
QVector<T> Evenly(const QVector<T>& all, int count) {
    QVector<T> taken;
    for (int i = 0; i < count && !all.isEmpty(); ++i)
        taken << all.at(static_cast<qsizetype>(i) * all.size() / count);
    return taken;
}

} // namespace

SpokenWords::SpokenWords() {
    if (!content.Load(QStringLiteral(PELLIMOR_CONTENT_DIR))) {
        std::fprintf(stderr, "%s\n", qPrintable(content.Error()));
        // Ends the whole process, so no measurement runs on missing content.
        std::exit(1);
    }
}

QStringList SpokenWords::Dictionary(int count) const {
    QVector<QString> all;
    for (const auto& entry : content.Vocabulary())
        all << entry.written;
    return Evenly(all, count);
}

QVector<SpokenWords::InUnit> SpokenWords::UnitWords(int count) const {
    QVector<InUnit> all;
    for (const auto& course : content.Courses())
        for (const auto& book : course.books)
            for (const auto& unit : book.units)
                for (const QString& word : unit.words)
                    if (unit.words.size() > 1)
                        all.push_back({word, unit.words});
    return Evenly(all, count);
}
