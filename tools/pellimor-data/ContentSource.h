#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// The authored source data of the default installation (UTF-8 text under content/).
class ContentSource {
public:
    struct Entry {
        QString written, chinese, ipa, theme;
    };
    // One line of pictures.tsv: what a word's card shows and where it comes from.
    struct Picture {
        QString word, kind, reference, licence;
    };
    struct Unit {
        QString name;
        QStringList words;
    };
    struct Book {
        QString name;
        QVector<Unit> units;
    };
    struct Course {
        qint16 id = 0;
        QString name, desc;
        QVector<Book> books;
    };

    // Reads everything; false with a message in Error() when a file is missing or malformed.
    bool Load(const QString& folder);
    QString Error() const { return error; }

    const QVector<Entry>& Vocabulary() const { return vocabulary; }
    const QVector<Course>& Courses() const { return courses; }
    const QVector<Picture>& Pictures() const { return pictures; }
    // The words of the vocabulary and of the user dictionary.
    QStringList Words() const;
    // The theme of a vocabulary word; empty for a user dictionary word.
    QString Theme(const QString& written) const;
    QString UserDictionary() const { return userDictionary; }
    QString Folder() const { return folder; }
    QStringList SampleFiles() const;

private:
    bool LoadVocabulary();
    bool LoadCourse(const QString& path);
    bool LoadPictures();
    // Two words of one unit with the same picture or meaning would both be right answers to
    // one question.
    bool CheckUnitsShowDistinctPictures();
    bool CheckUnitsShowDistinctMeanings();
    bool CheckUnitsShowDistinct(const QHash<QString, QString>& shown, const QString& what);
    bool Fail(const QString& message);

    QString folder;
    QString error;
    QVector<Entry> vocabulary;
    QVector<Course> courses;
    QVector<Picture> pictures;
    QString userDictionary;
};
