#pragma once

#include <QString>
#include <QStringList>

// pellimor-data listen: the read-along verdict on recordings, one line per recording, judged in
// one process by one recogniser as the program judges a child's turns.
//   listen <wav> <word> [other words of the unit...]
//   listen <wav>... --word W [--others O...]
class ListenCommand {
public:
    // Reads the arguments after "listen"; false (with Error()) when they name no word or file.
    bool Parse(const QStringList& args);
    // Prints the verdicts; 0 when every recording was judged, 1 with a message on stderr when
    // none could be.
    int Run();
    QString Error() const { return error; }

private:
    bool Fail(const QString& why);
    bool CheckWord();
    QStringList waves;
    QString word;
    QStringList others;
    QString error;
};
