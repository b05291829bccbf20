#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <time.h>

// A zone for the rest of a test, and the one before it back afterwards.
class ZoneOfTheMachine {
public:
    explicit ZoneOfTheMachine(const char* zone) : before(qgetenv("TZ")) { Set(zone); }
    ~ZoneOfTheMachine() { Set(before.isNull() ? nullptr : before.constData()); }
    static void Set(const char* zone) {
        if (zone)
            qputenv("TZ", zone);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray before;
};
