/*
 * Registers the embedded resources once, through a function-local static initializer.
 */
#include "core/Resources.h"

#include <QtCore/qglobal.h>
#include <QDir>

void InitResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(pellimor);
        return true;
    }();
    Q_UNUSED(done);
}
