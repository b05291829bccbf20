/*
 * Reads a content folder of UTF-8 tables (vocabulary.tsv, the course files under courses,
 * usrdic.txt and pictures.tsv) into memory, checking it as it goes. Load keeps a fixed order
 * because each step needs the ones before it: pictures are checked against the words of the
 * vocabulary and the user dictionary, and the unit checks need both the courses and the pictures.
 * The first fault stops loading, with its message left in error by Fail. Words, Theme and
 * SampleFiles then answer questions about the loaded content.
 */
#include "ContentSource.h"

#include "PictureMaker.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

namespace {

bool ReadUtf8(const QString& path, QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = QString::fromUtf8(file.readAll());
    // Dropping carriage returns lets files with CRLF endings split on \n like the rest, with no \r
    // left at the end of a field.
    text.remove(QLatin1Char('\r'));
    return true;
}

} // namespace

// Returns false so that each step can end with return Fail(...) and pass the failure up to Load.
bool ContentSource::Fail(const QString& message) {
    error = message;
    return false;
}

bool ContentSource::Load(const QString& contentFolder) {
    folder = contentFolder;
    // pictures is cleared by LoadPictures and userDictionary is overwritten when read. After a
    // failure the members keep whatever was loaded up to that point.
    vocabulary.clear();
    courses.clear();
    if (!LoadVocabulary())
        return false;
    const QDir dir(folder + QStringLiteral("/courses"));
    // Course files are read in name order, which sets the order of courses.
    const QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        return Fail(QStringLiteral("no course in %1").arg(dir.path()));
    for (const QString& file : files) {
        if (!LoadCourse(dir.filePath(file)))
            return false;
    }
    if (!ReadUtf8(folder + QStringLiteral("/usrdic.txt"), userDictionary))
        return Fail(QStringLiteral("cannot read usrdic.txt"));
    return LoadPictures() && CheckUnitsShowDistinctPictures() && CheckUnitsShowDistinctMeanings();
}

// Vocabulary words come first, then user dictionary words; a word in both appears twice. The line
// "kiwi # 猕猴桃" gives "kiwi", and a line with nothing before the # gives nothing.
QStringList ContentSource::Words() const {
    QStringList words;
    for (const Entry& e : vocabulary)
        words << e.written;
    for (const QString& line : userDictionary.split(QLatin1Char('\n'))) {
        const QString written = line.section(QLatin1Char('#'), 0, 0).trimmed();
        if (!written.isEmpty())
            words << written;
    }
    return words;
}

// Returns the theme of the first vocabulary entry with that spelling, or an empty string for a
// word outside the vocabulary, user dictionary words included.
QString ContentSource::Theme(const QString& written) const {
    for (const Entry& e : vocabulary) {
        if (e.written == written)
            return e.theme;
    }
    return QString();
}

bool ContentSource::LoadVocabulary() {
    QString text;
    if (!ReadUtf8(folder + QStringLiteral("/vocabulary.tsv"), text))
        return Fail(QStringLiteral("cannot read vocabulary.tsv"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines.at(i).trimmed().isEmpty())
            continue;
        const QStringList f = lines.at(i).split(QLatin1Char('\t'));
        if (f.size() < 4)
            return Fail(QStringLiteral("vocabulary.tsv line %1: too few columns").arg(i + 1));
        // Columns after the fourth are ignored, and each field is trimmed.
        vocabulary.push_back({f.at(0).trimmed(), f.at(1).trimmed(), f.at(2).trimmed(), f.at(3).trimmed()});
    }
    return true;
}

bool ContentSource::LoadCourse(const QString& path) {
    QString text;
    if (!ReadUtf8(path, text))
        return Fail(QStringLiteral("cannot read %1").arg(path));
    Course course;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // A tag needs a colon after at least one character, so a line starting with a colon has
        // none.
        const QString tag = colon > 0 ? line.left(colon) : QString();
        const QString value = colon > 0 ? line.mid(colon + 1).trimmed() : QString();
        if (line.isEmpty())
            continue;
        if (tag == QLatin1String("id"))
            course.id = static_cast<qint16>(value.toInt());
        else if (tag == QLatin1String("name"))
            course.name = value;
        else if (tag == QLatin1String("desc"))
            course.desc = value;
        else if (tag == QLatin1String("book"))
            course.books.push_back({value, {}});
        else if (tag == QLatin1String("unit") && !course.books.isEmpty())
            course.books.last().units.push_back({value, {}});
        else if (!course.books.isEmpty() && !course.books.last().units.isEmpty())
            course.books.last().units.last().words << line;
        else
            return Fail(QStringLiteral("%1 line %2: %3 is out of place").arg(path).arg(i + 1).arg(line));
    }
    if (course.id <= 0 || course.name.isEmpty())
        return Fail(QStringLiteral("%1: a course needs an id and a name").arg(path));
    courses.push_back(course);
    return true;
}

bool ContentSource::LoadPictures() {
    pictures.clear();
    QString text;
    if (!ReadUtf8(folder + QStringLiteral("/pictures.tsv"), text))
        return Fail(QStringLiteral("cannot read pictures.tsv"));
    const QStringList words = Words();
    const QSet<QString> known(words.cbegin(), words.cend());
    QSet<QString> seen;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines.at(i).trimmed().isEmpty())
            continue;
        const QStringList f = lines.at(i).split(QLatin1Char('\t'));
        const QString where = QStringLiteral("pictures.tsv line %1: ").arg(i + 1);
        // Exactly four fields. "thank you", emoji and a reference with no licence make three and
        // fail here, as does a reference left empty.
        if (f.size() != 4 || f.at(2).isEmpty() || f.at(3).trimmed().isEmpty())
            return Fail(where + QStringLiteral("needs a word, a kind, a reference and a licence"));
        const Picture picture{f.at(0).trimmed(), f.at(1).trimmed(), f.at(2).trimmed(), f.at(3).trimmed()};
        // Known words come from Words, so user dictionary words may have pictures too.
        if (!known.contains(picture.word))
            return Fail(where + picture.word + QStringLiteral(" is in no dictionary"));
        if (seen.contains(picture.word))
            return Fail(where + picture.word + QStringLiteral(" has a picture already"));
        // PictureMaker judges whether the source can be drawn; any text it returns stops the load
        // with that text after the line number.
        const QString fault = PictureMaker::SourceFault(picture, folder);
        if (!fault.isEmpty())
            return Fail(where + fault);
        seen.insert(picture.word);
        pictures.push_back(picture);
    }
    return true;
}

bool ContentSource::CheckUnitsShowDistinctPictures() {
    QHash<QString, QString> shown;
    for (const Picture& p : pictures)
        shown.insert(p.word, p.kind + QLatin1Char(' ') + p.reference);
    return CheckUnitsShowDistinct(shown, QStringLiteral("picture"));
}

bool ContentSource::CheckUnitsShowDistinctMeanings() {
    QHash<QString, QString> shown;
    // A later vocabulary entry with the same spelling replaces an earlier one's meaning.
    for (const Entry& e : vocabulary)
        shown.insert(e.written, e.chinese.trimmed());
    return CheckUnitsShowDistinct(shown, QStringLiteral("meaning"));
}

// Each unit is checked on its own, so the same look in two different units is allowed. Words with
// no look are skipped. The first word with a look is kept and the next one with the same look is
// reported with it, by book and unit name.
bool ContentSource::CheckUnitsShowDistinct(const QHash<QString, QString>& shown, const QString& what) {
    for (const Course& course : courses) {
        for (const Book& book : course.books) {
            for (const Unit& unit : book.units) {
                QHash<QString, QString> wordOf;
                for (const QString& word : unit.words) {
                    const QString look = shown.value(word);
                    if (look.isEmpty())
                        continue;
                    if (wordOf.contains(look))
                        return Fail(QStringLiteral("%1 / %2: %3 and %4 show the same %5 (%6)")
                                        .arg(book.name, unit.name, wordOf.value(look), word, what, look));
                    wordOf.insert(look, word);
                }
            }
        }
    }
    return true;
}

// Full paths in name order; a missing sample folder gives an empty list.
QStringList ContentSource::SampleFiles() const {
    const QDir dir(folder + QStringLiteral("/sample"));
    QStringList files;
    for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}
