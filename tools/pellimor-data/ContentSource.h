#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The authored source data of the default installation (UTF-8 text under content/).
class ContentSource {
public:
    struct Entry {
        QString written, chinese, ipa, theme, emoji;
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
    QString UserDictionary() const { return userDictionary; }
    QString Folder() const { return folder; }
    QStringList SampleFiles() const;

private:
    bool LoadVocabulary();
    bool LoadCourse(const QString& path);
    bool Fail(const QString& message);

    QString folder;
    QString error;
    QVector<Entry> vocabulary;
    QVector<Course> courses;
    QString userDictionary;
};
