#include "core/ModuleAPI.h"
#include "screens/ProgramData.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Windows are tested without a display, also when the test list is gathered.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProgramData::InstallFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
