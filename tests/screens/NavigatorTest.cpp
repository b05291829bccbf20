/*
 * Tests how the Navigator opens screens through the opener functions registered for them, and what
 * it asks of the screen that opened them. A parameterised table pairs the opening screen, the
 * target and the opened screen's answer with the expected log of calls. The log is written by the
 * openers and by RecordingHost, so each row shows which follow-up steps come after a route: the
 * title bar refresh, the first word, the last unit, or opening study again. Further tests cover an
 * unregistered screen, opening with no host, and the Help and Exit screens, which these tests open
 * without registering anything for them.
 */
#include "screens/Navigator.h"

#include "support/ChineseText.h"
#include "support/ScriptedPlatform.h"
#include "support/TempInstall.h"

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A screen that opens others and writes down what the navigator asks of it.
class RecordingHost : public ScreenHost {
public:
    // Keeps a reference to the log, so the log must outlive the host; every host callback appends
    // one fixed entry to it.
    RecordingHost(Screen identity, QStringList& log) : identity(identity), log(log) {}
    Screen Identity() const override { return identity; }
    // Hands out the member window, which the Help/Exit test shows and then expects Exit to hide.
    QWidget* HostWindow() override { return &window; }
    void RefreshTitleBar() override { log << U("title bar"); }
    void ShowFirstWord() override { log << U("first word"); }
    void RestoreLastUnit() override { log << U("last unit"); }

    // Public so a test can show it and check its visibility afterwards.
    QWidget window;

private:
    Screen identity;
    QStringList& log;
};

// In the order of the enumeration.
const char* const Names[] = {"main menu", "study", "card list", "games", "editor", "records", "help", "exit"};

// Indexes Names by the enum's integer value, so the array order has to follow Screen's declaration
// order; with the list as given, Screen::WordBankEditor yields "editor".
const char* Name(Screen screen) {
    return Names[static_cast<int>(screen)];
}

// One route of the table; steps is the whole expected log joined with ", ".
struct RouteCase {
    Screen from;
    Screen to;
    int result; // what the opened screen answers
    const char* steps;
};

// Lets gtest print a failing row as a sentence instead of raw bytes.
void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << Name(c.from) << " opens " << Name(c.to) << ", which answers " << c.result;
}

class NavigatorRoutes : public ::testing::TestWithParam<RouteCase> {};

TEST_P(NavigatorRoutes, OpenTheScreenThenRunTheOpenersSteps) {
    const RouteCase& c = GetParam();
    QStringList log;
    Navigator navigator;
    // MainMenu, Help and Exit get no opener here. Each opener logs its own name and adds " alone"
    // when it gets no parent window. Only the target returns c.result; any screen opened
    // afterwards returns 0.
    for (Screen screen : {Screen::Study, Screen::CardList, Screen::Games, Screen::WordBankEditor, Screen::Records})
        navigator.Register(screen, [&log, screen, &c](Navigator&, QWidget* parent) {
            log << U("open ") + U(Name(screen)) + (parent ? U("") : U(" alone"));
            return screen == c.to ? c.result : 0;
        });
    RecordingHost host(c.from, log);
    EXPECT_TRUE(navigator.Open(c.to, host));
    EXPECT_EQ(log.join(U(", ")), U(c.steps));
}

// Example: main menu opening records, which answers 1, logs "open records, title bar, open study,
// title bar", so that answer makes the navigator open study next. From study the same answer asks
// the host for its first word instead.
INSTANTIATE_TEST_SUITE_P(
    Table, NavigatorRoutes,
    ::testing::Values(
        RouteCase{Screen::MainMenu, Screen::Study, 0, "open study, title bar"},
        RouteCase{Screen::MainMenu, Screen::CardList, 0, "open card list, title bar"},
        RouteCase{Screen::MainMenu, Screen::Games, 0, "open games"},
        RouteCase{Screen::MainMenu, Screen::WordBankEditor, 0, "open editor, title bar, open study, title bar"},
        RouteCase{Screen::MainMenu, Screen::Records, 0, "open records, title bar"},
        RouteCase{Screen::MainMenu, Screen::Records, 1, "open records, title bar, open study, title bar"},
        RouteCase{Screen::Study, Screen::Records, 1, "open records, title bar, first word"},
        RouteCase{Screen::Study, Screen::WordBankEditor, 0, "open editor, title bar, last unit"},
        RouteCase{Screen::Study, Screen::CardList, 0, "open card list"},
        RouteCase{Screen::Study, Screen::Games, 0, "open games"},
        RouteCase{Screen::CardList, Screen::WordBankEditor, 0, "open editor, title bar, last unit"}));

// With no opener, Open fails both with a host and without one, and no host step runs.
TEST(Navigator, AScreenNobodyRegisteredOpensNothingAndRunsNoStep) {
    QStringList log;
    Navigator navigator;
    RecordingHost host(Screen::MainMenu, log);
    EXPECT_FALSE(navigator.IsAvailable(Screen::Records));
    EXPECT_FALSE(navigator.Open(Screen::Records, host));
    EXPECT_FALSE(navigator.Open(Screen::WordBankEditor));
    EXPECT_TRUE(log.isEmpty());
}

// Opening without a host passes a null parent, and no follow-up step can be asked of any screen.
TEST(Navigator, WithoutAnOpenerTheScreenOpensAloneWithNoStepsAfter) {
    QStringList log;
    Navigator navigator;
    navigator.Register(Screen::WordBankEditor, [&log](Navigator&, QWidget* parent) {
        log << (parent ? U("over a window") : U("alone"));
        return 0;
    });
    EXPECT_TRUE(navigator.Open(Screen::WordBankEditor));
    EXPECT_EQ(log, QStringList{U("alone")});
}

// The first Help, with no help file, shows one warning box naming the missing path and opens
// nothing. Once the file exists, Help opens it through the shell and adds no box.
TEST(Navigator, HelpOpensTheHelpFileOrSaysThereIsNoneAndExitClosesTheOpener) {
    TempInstall install;
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    QStringList log;
    Navigator navigator;
    RecordingHost host(Screen::Study, log);
    // Shown first so that Exit's effect can be checked through isVisible.
    host.window.show();
    EXPECT_TRUE(navigator.Open(Screen::Help, host));
    EXPECT_TRUE(platform.shellOpened.isEmpty());
    ASSERT_EQ(platform.boxes.size(), 1);
    EXPECT_EQ(platform.boxes.first().icon, Platform::Icon::Warning);
    EXPECT_TRUE(platform.boxes.first().text.contains(install.Path(U("dat/help.html"))))
        << "the missing file is named";

    install.WriteBytes(U("dat/help.html"), "<html></html>");
    EXPECT_TRUE(navigator.Open(Screen::Help, host));
    EXPECT_EQ(platform.boxes.size(), 1);
    ASSERT_EQ(platform.shellOpened.size(), 1);
    EXPECT_TRUE(platform.shellOpened.first().endsWith(U("/dat/help.html")));
    EXPECT_TRUE(navigator.Open(Screen::Exit, host));
    EXPECT_FALSE(host.window.isVisible());
    EXPECT_TRUE(log.isEmpty());
}

} // namespace
