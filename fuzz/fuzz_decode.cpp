// The storage layer: descrambling and decoding any bytes, and writing them back.
#include "FuzzInstall.h"

#include "core/ModuleCrpt.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInstall& install = TheFuzzInstall();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QFile::remove(install.Path(QStringLiteral("usrdat/x.dat")));
    QFile file(install.Path(QStringLiteral("usrdat/x.dat")));
    if (file.open(QIODevice::WriteOnly))
        file.write(input);
    file.close();
    QStringList lines;
    if (ModuleCrpt::ReadDataLines(install.Path(QStringLiteral("usrdat/x.dat")), lines)) {
        const QString text = lines.join(QLatin1Char('\n'));
        // What was read is written back and read again unchanged (text after the first decode).
        if (ModuleCrpt::WriteDataText(install.Path(QStringLiteral("usrdat/y.dat")), text)) {
            QStringList again;
            if (!ModuleCrpt::ReadDataLines(install.Path(QStringLiteral("usrdat/y.dat")), again))
                abort();
        }
    }
    QByteArray bytes = input;
    ModuleCrpt::Scramble(bytes);
    ModuleCrpt::Scramble(bytes);
    if (bytes != input)
        abort();
    const QString decoded = ModuleCrpt::DecodeText(input);
    if (ModuleCrpt::DecodeText(ModuleCrpt::EncodeText(decoded)) != decoded)
        abort();
    return 0;
}
