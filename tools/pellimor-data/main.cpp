// pellimor-data: builds, checks and (un)scrambles the data of an installation folder.
#include "CommandLineUpdate.h"
#include "ContentSource.h"
#include "InstallationBuilder.h"
#include "InstallationChecker.h"
#include "ListenCommand.h"
#include "UpdatePublisher.h"

#include "core/ModuleCrpt.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Prints the command forms and returns 2, the exit code for a malformed command line, which Listen
// also uses when its arguments fail to parse.
int Usage() {
    std::fprintf(stderr,
                 "usage: pellimor-data build <installation folder> [content folder]\n"
                 "       pellimor-data check <installation folder>\n"
                 "       pellimor-data scramble <in> <out>\n"
                 "       pellimor-data unscramble <in> <out>\n"
                 "       pellimor-data publish-update <folder> --version V --base-url U <files...>\n"
                 "       pellimor-data update <installation folder> [--deadline seconds]\n"
                 "       pellimor-data update <installation folder> --undo\n"
                 "       pellimor-data icon <svg> <png> <size>\n"
                 "       pellimor-data listen <wav> <word> [other words of the unit...]\n"
                 "       pellimor-data listen <wav>... --word W [--others O...]\n");
    return 2;
}

// A content folder that fails to load is reported with the source's error and gives exit code 1
// before anything is built.
int Build(const QString& folder, const QString& contentFolder) {
    ContentSource content;
    if (!content.Load(contentFolder)) {
        std::fprintf(stderr, "pellimor-data: %s\n", qPrintable(content.Error()));
        return 1;
    }
    return InstallationBuilder(content, folder).Build() ? 0 : 1;
}

int Check(const QString& folder) {
    // The learner's folder is the program's, as it names it.
    QCoreApplication::setApplicationName(QStringLiteral("pellimor"));
    InstallationChecker::Figures figures;
    const bool loaded = InstallationChecker(folder).Run(figures);
    InstallationChecker::Print(figures);
    // Exit code 0 needs both a successful run and usable figures; the figures are printed either
    // way.
    return loaded && InstallationChecker::IsUsable(figures) ? 0 : 1;
}

// Scrambling and unscrambling are the same transformation.
int Scramble(const QString& in, const QString& out) {
    QByteArray bytes;
    if (!ModuleCrpt::ReadFileBytes(in, bytes)) {
        std::fprintf(stderr, "pellimor-data: cannot read %s\n", qPrintable(in));
        return 1;
    }
    ModuleCrpt::Scramble(bytes);
    if (!ModuleCrpt::WriteFileBytes(out, bytes)) {
        std::fprintf(stderr, "pellimor-data: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}

// The desktop's bitmap icon, drawn from the program's SVG icon.
int Icon(const QString& svg, const QString& png, const QString& sizeText) {
    QSvgRenderer renderer(svg);
    // toInt gives 0 for text that is not a number, which the size check then refuses.
    const int size = sizeText.toInt();
    if (!renderer.isValid() || size <= 0) {
        std::fprintf(stderr, "pellimor-data: cannot draw %s at %s pixels\n", qPrintable(svg), qPrintable(sizeText));
        return 1;
    }
    // A transparent ARGB canvas, so the icon keeps the SVG's transparent parts.
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Rendering with no target rectangle fills the whole square image.
    renderer.render(&painter);
    // The painter is ended before saving, so all drawing is finished in the image.
    painter.end();
    return image.save(png, "PNG") ? 0 : 1;
}

// publish-update <folder> --version V --base-url U <files...>
int PublishUpdate(const QStringList& args) {
    if (args.size() < 7 || args.at(2) != QLatin1String("--version") || args.at(4) != QLatin1String("--base-url"))
        return Usage();
    UpdatePublisher publisher(args.at(1), args.at(3), args.at(5));
    if (!publisher.Publish(args.mid(6))) {
        std::fprintf(stderr, "pellimor-data: %s\n", qPrintable(publisher.Error()));
        return 1;
    }
    return 0;
}

// update <installation folder> [--deadline seconds]: each request is given up after the deadline.
int Update(const QStringList& args) {
    constexpr int DefaultDeadlineSeconds = 120;
    // With no option, two entries are valid; with --deadline, validity comes from parsing its
    // value; any other shape stays invalid and prints the usage.
    bool valid = args.size() == 2;
    int seconds = DefaultDeadlineSeconds;
    if (args.size() == 3 && args.at(2) == QLatin1String("--undo"))
        return UndoCommandLineUpdate(args.at(1));
    if (args.size() == 4 && args.at(2) == QLatin1String("--deadline"))
        seconds = args.at(3).toInt(&valid);
    if (!valid || seconds <= 0)
        return Usage();
    // Seconds become milliseconds for the update run; for example --deadline 30 gives 30000.
    return RunCommandLineUpdate(args.at(1), seconds * 1000);
}

int Listen(const QStringList& args) {
    ListenCommand listen;
    // The command word is dropped before parsing.
    if (!listen.Parse(args.mid(1))) {
        std::fprintf(stderr, "pellimor-data: %s\n", qPrintable(listen.Error()));
        return 2;
    }
    return listen.Run();
}

int Run(const QStringList& args) {
    // value(0) gives an empty string when there are no arguments, which falls through to Usage.
    const QString command = args.value(0);
    if (command == QLatin1String("build") && (args.size() == 2 || args.size() == 3))
        return Build(args.at(1), args.value(2, QStringLiteral(PELLIMOR_CONTENT_DIR)));
    if (command == QLatin1String("check") && args.size() == 2)
        return Check(args.at(1));
    if ((command == QLatin1String("scramble") || command == QLatin1String("unscramble")) && args.size() == 3)
        return Scramble(args.at(1), args.at(2));
    // publish-update, update and listen check their own argument counts.
    if (command == QLatin1String("publish-update"))
        return PublishUpdate(args);
    if (command == QLatin1String("icon") && args.size() == 4)
        return Icon(args.at(1), args.at(2), args.at(3));
    if (command == QLatin1String("update"))
        return Update(args);
    if (command == QLatin1String("listen"))
        return Listen(args);
    return Usage();
}

// Building renders pictures and the icon command an SVG: both draw with fonts.
bool Draws(const char* command) {
    // Reads argv[1] before any Qt application exists, because the kind of application has to be
    // chosen first; a null command means no command was given.
    return command && (std::strcmp(command, "build") == 0 || std::strcmp(command, "icon") == 0);
}

} // namespace

int main(int argc, char** argv) {
    // Every command except build and icon runs under a plain core application.
    if (!Draws(argc > 1 ? argv[1] : nullptr)) {
        QCoreApplication app(argc, argv);
        return Run(app.arguments().mid(1));
    }
    // Drawing with fonts needs a GUI application, though no display; its platform plugin asks
    // for a runtime folder, which a build server or a package build does not set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application, the temporary folder outlives it and is deleted when main
    // returns.
    std::unique_ptr<QTemporaryDir> runtime;
    // An existing runtime folder is kept; only an unset or empty one is replaced.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime = std::make_unique<QTemporaryDir>();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    QGuiApplication app(argc, argv);
    // mid(1) drops the program name, so Run sees the command at index 0.
    return Run(app.arguments().mid(1));
}
