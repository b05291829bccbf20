// A learner's read-along stars file: read, written out, read again the same.
#include "FuzzInstall.h"

#include "model/ReadAlongStars.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInstall& install = TheFuzzInstall();
    install.Reset();
    install.WriteData(QStringLiteral("usrdat/ReadAlong-1.txt"),
                      QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    ReadAlongStars stars;
    stars.Load(1);
    const QString text = stars.Text();
    for (int count : stars.Counts())
        if (count < 0)
            abort();
    // An empty text ends the run before any save, so the round trip is only tried when something
    // loaded.
    if (text.isEmpty())
        return 0;
    ReadAlongStars again;
    // The second load must report clean and give the same text; a failed save counts as a failure
    // too.
    if (!stars.Save(1) || !again.Load(1).IsClean() || again.Text() != text)
        abort();
    return 0;
}
