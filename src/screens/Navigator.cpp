/*
 * Keeps one opener per screen, shows a screen through it, and then looks up what must follow in
 * Routes by the pair of the opener's identity and the screen that closed. Help and Exit need no
 * opener: Help opens the help file, and Exit closes the opening window. Open with only a target
 * has no host to call back, so it runs no steps and returns false for Exit. A step can open Study
 * again through Open, which then runs Study's own route before the outer steps go on.
 */
#include "screens/Navigator.h"

#include "screens/HelpFile.h"

#include <QWidget>

#include <initializer_list>

namespace {

// Each step maps to one ScreenHost call or to opening Study.
enum class Step { RefreshTitleBar, ShowFirstWord, RestoreLastUnit, OpenStudy, OpenStudyIfAsked };

struct Route {
    Screen from;
    Screen to;
    // The steps, in the order they run; a pair that is not listed runs no steps.
    std::initializer_list<Step> after;
};

// What follows the closing of a screen, by who opened it.
const Route Routes[] = {
    {Screen::MainMenu, Screen::Study, {Step::RefreshTitleBar}},
    {Screen::MainMenu, Screen::CardList, {Step::RefreshTitleBar}},
    {Screen::MainMenu, Screen::WordBankEditor, {Step::RefreshTitleBar, Step::OpenStudy}},
    {Screen::MainMenu, Screen::Records, {Step::RefreshTitleBar, Step::OpenStudyIfAsked}},
    {Screen::Study, Screen::Records, {Step::RefreshTitleBar, Step::ShowFirstWord}},
    {Screen::Study, Screen::WordBankEditor, {Step::RefreshTitleBar, Step::RestoreLastUnit}},
    {Screen::CardList, Screen::WordBankEditor, {Step::RefreshTitleBar, Step::RestoreLastUnit}},
};

} // namespace

void Navigator::Register(Screen screen, Opener opener) {
    // A second registration for the same screen replaces the first.
    openers[screen] = std::move(opener);
}

bool Navigator::IsAvailable(Screen screen) const {
    return screen == Screen::Help || screen == Screen::Exit || openers.count(screen) > 0;
}

bool Navigator::Show(Screen target, QWidget* parent, int& result) {
    result = 0;
    // Help is handled before the lookup, so an opener registered for Help never runs.
    if (target == Screen::Help) {
        OpenHelpFile();
        return true;
    }
    const auto opener = openers.find(target);
    if (opener == openers.end())
        return false;
    result = opener->second(*this, parent);
    return true;
}

bool Navigator::Open(Screen target) {
    int result = 0;
    // Exit needs a window to close, so without an opener it returns false.
    return target != Screen::Exit && Show(target, nullptr, result);
}

bool Navigator::Open(Screen target, ScreenHost& opener) {
    if (target == Screen::Exit) {
        opener.HostWindow()->close();
        return true;
    }
    int result = 0;
    if (!Show(target, opener.HostWindow(), result))
        return false;
    // Steps run only after the opener has returned, which for a modal screen is after it closed.
    RunStepsAfter(target, result, opener);
    return true;
}

void Navigator::RunStepsAfter(Screen closed, int result, ScreenHost& opener) {
    for (const Route& route : Routes) {
        // Every route that matches both ends runs, in table order.
        if (route.from != opener.Identity() || route.to != closed)
            continue;
        for (Step step : route.after) {
            switch (step) {
            case Step::RefreshTitleBar:
                opener.RefreshTitleBar();
                break;
            case Step::ShowFirstWord:
                opener.ShowFirstWord();
                break;
            case Step::RestoreLastUnit:
                opener.RestoreLastUnit();
                break;
            case Step::OpenStudy:
                // This call is nested: the route for the opener and Study runs before the loop
                // goes on.
                Open(Screen::Study, opener);
                break;
            case Step::OpenStudyIfAsked:
                // Only a result of PractiseRequested, 1, goes on to Study.
                if (result == PractiseRequested)
                    Open(Screen::Study, opener);
                break;
            }
        }
    }
}
