#pragma once

#include "screens/ScreenHost.h"

#include <functional>
#include <map>

class QWidget;

// The one way from a screen to another: opens a screen modally and runs the steps that follow
// its closing, which depend on who opened it. The application registers how each screen is
// opened; a screen nobody registered is not available and opening it does nothing.
class Navigator {
public:
    // Shows the screen modally over parent; returns the screen's result (for the records window
    // 1 when the learner chose to practise).
    using Opener = std::function<int(Navigator& navigator, QWidget* parent)>;
    static constexpr int PractiseRequested = 1;

    void Register(Screen screen, Opener opener);
    bool IsAvailable(Screen screen) const;

    // Opens target over opener and runs the steps that follow; false when target is not
    // available (nothing opened, no step run).
    bool Open(Screen target, ScreenHost& opener);
    // Opens target with no steps after it (start-up, a second try at choosing a unit).
    bool Open(Screen target);

private:
    bool Show(Screen target, QWidget* parent, int& result);
    void RunStepsAfter(Screen closed, int result, ScreenHost& opener);

    std::map<Screen, Opener> openers;
};
