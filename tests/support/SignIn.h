#pragma once

#include "screens/FormLogin.h"
#include "support/ScriptedPlatform.h"

#include <QLabel>
#include <QTest>

// Answers the sign-in window by clicking a learner's name.
inline ScriptedPlatform::ModalHandler SignIn(int learner) {
    return [learner](QDialog& dialog) {
        auto& login = static_cast<FormLogin&>(dialog);
        QTest::mouseClick(login.NameLabel(learner), Qt::LeftButton);
        return login.result();
    };
}
