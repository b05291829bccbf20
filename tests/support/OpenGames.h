#pragma once

#include "games/FormGames.h"
#include "games/GameModeCtl.h"

#include <QLabel>
#include <QTest>

// Shows the games window and waits until its first mode has started: that happens from the event
// loop, and a busy machine may take longer than a tick.
inline bool OpenGames(FormGames& games) {
    games.show();
    return QTest::qWaitFor(
        [&games] { return games.ModeBar()->SelectedLabel() && !games.ModeBar()->SelectedLabel()->text().isEmpty(); },
        2000);
}
