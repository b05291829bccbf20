#pragma once

class QWidget;

// The screens the navigator knows. Help and Exit are actions rather than windows.
enum class Screen { MainMenu, Study, CardList, Games, WordBankEditor, Records, Help, Exit };

// A screen that opens others: its window, and the steps it runs when the navigator tells it to,
// after a screen it opened has closed.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;

    virtual Screen Identity() const = 0;
    virtual QWidget* HostWindow() = 0;
    // Shows the current course, textbook and unit again.
    virtual void RefreshTitleBar() = 0;
    // Shows the first word of the current unit.
    virtual void ShowFirstWord() {}
    // Makes the learner's last unit current again and shows its first word.
    virtual void RestoreLastUnit() {}
};
