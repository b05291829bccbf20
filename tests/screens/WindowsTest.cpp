/*
 * Drives the progress window, the course title bar, the main menu and the font-install window
 * inside a TempInstall, then checks their texts, geometry and desktop calls. Tests that open modal
 * windows install the ScriptedPlatform before building the window, so its message boxes, shell
 * calls and ExecModal are the ones recorded. Modal answers are queued in modalHandlers before the
 * click that opens the window and are used in the order the windows open.
 */
#include "core/ModuleAPI.h"
#include "model/ModuleDB2.h"
#include "model/CSeries.h"
#include "model/CWordBank.h"
#include "model/ClassUser.h"
#include "screens/BookUnitTitleCtl.h"
#include "screens/FormFontInstall.h"
#include "app/ScreenRegistry.h"
#include "screens/FormMain.h"
#include "screens/Navigator.h"
#include "screens/FormProgressBar.h"
#include "screens/ProgramData.h"
#include "screens/ShapeCtl.h"
#include "support/ScriptedPlatform.h"
#include "support/TempInstall.h"
#include "support/ChineseText.h"
#include "support/DrawnText.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The expected numbers fit a 551-pixel track split in two halves, dictionary events filling the
// first and word-bank events the second. Dictionary load 10 of 40 is 25% of the first half, shown
// as 12%, with round(0.125 × 551) = 69 pixels. Word-bank load 5 of 10 gives 50 + 25 = 75% and 413
// pixels. Dictionary save 286 of 286 gives 50% and 275.5, rounded to 276. A maximum of 0 counts as
// complete.
TEST(FormProgressBar, ShowsEachHalfOfTheBar) {
    FormProgressBar window;
    const struct {
        void (FormProgressBar::*event)(qint32, qint32);
        qint32 p, m;
        const char* text;
        int width;
    } cases[] = {
        {&FormProgressBar::OnWordBankProgressLoad, 5, 10, "正在加载数据，请稍候: 75%", 413},
        {&FormProgressBar::OnDictProgressLoad, 10, 40, "正在加载数据，请稍候: 12%", 69},
        {&FormProgressBar::OnDictProgressSave, 286, 286, "正在保存学习记录，请不要关闭电脑: 50%", 276},
        {&FormProgressBar::OnWordBankProgressSave, 2, 2, "正在保存学习记录，请不要关闭电脑: 100%", 551},
        {&FormProgressBar::OnWordBankProgressLoad, 3, 0, "正在加载数据，请稍候: 100%", 551},
    };
    for (const auto& c : cases) {
        (window.*c.event)(c.p, c.m);
        EXPECT_EQ(window.TextLabel()->text(), U(c.text)) << c.text;
        EXPECT_EQ(window.BarLabel()->width(), c.width) << c.text;
    }
    EXPECT_EQ(window.TrackWidth(), 551);
}

TEST(FormProgressBar, AnUnknownModeDoesNothingAndCloses) {
    TempInstall install;
    ScriptedPlatform::Install();
    FormProgressBar window;
    window.SetEventType(U("OTHER"));
    QElapsedTimer timer;
    timer.start();
    // exec is called on the window directly, not through the platform, so no queued handler or
    // ten-second guard applies; the 2000 ms bound checks that an unrecognised event type closes
    // the window by itself without loading the dictionary.
    window.exec();
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_FALSE(window.IsDone());
    EXPECT_EQ(ModuleDB2::TheDictionary, nullptr);
}

TEST(FormProgressBar, AShutdownSaveWhoseWindowClosedAtOnceStillSaves) {
    TempInstall install;
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    install.LoadFixtureDictionary();
    install.SignInLearner(1);
    ModuleDB2::TheWordBank = std::make_unique<CWordBank>();
    for (const bool escape : {false, true}) {
        // The status file is removed each round, so its presence afterwards shows that this
        // round's FinishWork wrote it.
        QFile::remove(install.Path(U("usrdat/WordStatus-1.wst")));
        // Closed before its work could start, by the window manager or by Escape.
        platform.modalHandlers.push_back([escape](QDialog& window) {
            if (escape)
                QTest::keyClick(&window, Qt::Key_Escape);
            return 0;
        });
        FormProgressBar window;
        window.SetEventType(U("SAVE"));
        // The handler returns 0 at once, after an Escape key press in the second round, so nothing
        // has run when ExecModal returns.
        ModuleAPI::ThePlatform().ExecModal(window);
        EXPECT_FALSE(window.Succeeded()) << "nothing has run yet";
        // FinishWork does the work the closed window skipped, and Succeeded turns true only after
        // it.
        window.FinishWork();
        EXPECT_TRUE(window.Succeeded());
        EXPECT_TRUE(QFile::exists(install.Path(U("usrdat/WordStatus-1.wst"))));
    }
    // This one handler closes the progress window that SaveProgramData opens; the word-bank file
    // must still be written and the call must still report success.
    platform.modalHandlers.push_back([](QDialog&) { return 0; });
    EXPECT_TRUE(ProgramData::SaveProgramData());
    EXPECT_TRUE(QFile::exists(install.Path(U("usrdat/wordbank.cik"))));
}

TEST(BookUnitTitleCtl, ShowsCourseTextbookUnitAndLearner) {
    TempInstall install;
    ModuleDB2::SetFreshCurrUser();
    ModuleDB2::CurrUser->userName = U("Christopher Robin");
    CSeries series;
    series.SeriesName = U("Alpha");
    ClassBook book;
    book.BookName = U("Beta");
    ClassUnit unit;
    unit.UnitName = U("Gamma");
    BookUnitTitleCtl bar;
    // 641 × 49 is the title bar's size in the main menu; the checks place the user name 1.2 of its
    // own width from the right edge and centre the course and textbook on 641 / 2 = 320.5, within
    // a pixel.
    bar.resize(641, 49);
    bar.SetCaption(&series, &book, &unit);
    EXPECT_EQ(bar.SeriesBookLabel()->text(), U("【Alpha】Beta"));
    EXPECT_EQ(bar.UnitsLabel()->text(), U("Gamma"));
    EXPECT_EQ(bar.UserLabel()->text(), U("User: Christopher Robin"));
    EXPECT_EQ(bar.UnitsLabel()->y(), 30);
    EXPECT_EQ(bar.UserLabel()->x(), qRound(641 - 1.2 * bar.UserLabel()->width()));
    EXPECT_NEAR(bar.SeriesBookLabel()->x() + bar.SeriesBookLabel()->width() / 2.0, 320.5, 1.0);

    // Without a textbook, the course line is emptied and the learner label hidden, even though a
    // unit is passed.
    bar.SetCaption(&series, nullptr, &unit);
    EXPECT_TRUE(bar.SeriesBookLabel()->text().isEmpty());
    EXPECT_FALSE(bar.UserLabel()->isVisibleTo(&bar));

    int clicks = 0;
    QObject::connect(&bar, &BookUnitTitleCtl::Click, [&clicks] { ++clicks; });
    QTest::mouseClick(&bar, Qt::LeftButton);
    // A disabled widget gets no mouse events in Qt, so only the first click reaches Click and the
    // count stays at 1.
    bar.setEnabled(false);
    QTest::mouseClick(&bar, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST(BookUnitTitleCtl, ShowsWholeTextsWhereTheyFitAndElidesWithoutOverlap) {
    TempInstall install;
    ModuleDB2::SetFreshCurrUser();
    const struct {
        int width;
        const char* name;
        const char* series;
        const char* book;
        const char* unit;
        bool nameWhole, captionsWhole;
    } cases[] = {
        {641, "小明同学喜欢学习英语单词", "小学英语", "第一册", "Fruit", true, true},
        {641, "Alexandra Maximilia Smith", "小学英语", "第一册", "Fruit", false, true},
        {849, "Alexandra Maximilia Smith", "小学英语", "第一册", "Fruit", true, true},
        {641, "Alexandra Maximilia Smith", "新概念英语青少版入门级", "学生用书第一册上",
         "Unit Twelve: What would you like to eat for dinner tonight", false, false},
        {849, "小明", "新概念英语青少版入门级", "学生用书第一册上",
         "Unit Twelve: What would you like to eat for dinner tonight", true, true},
    };
    // The same long name is elided at 641 pixels and shown whole at 849, so the cases check that
    // the label widths follow the bar width.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.name << " " << c.unit);
        ModuleDB2::CurrUser->userName = U(c.name);
        CSeries series;
        series.SeriesName = U(c.series);
        ClassBook book;
        book.BookName = U(c.book);
        ClassUnit unit;
        unit.UnitName = U(c.unit);
        BookUnitTitleCtl bar;
        bar.resize(c.width, 49);
        bar.SetCaption(&series, &book, &unit);

        const struct {
            const QLabel* label;
            QString whole;
            bool shownWhole;
        } texts[] = {
            {bar.UserLabel(), U("User: ") + U(c.name), c.nameWhole},
            {bar.SeriesBookLabel(), U("【%1】%2").arg(U(c.series), U(c.book)), c.captionsWhole},
            {bar.UnitsLabel(), U(c.unit), c.captionsWhole},
        };
        for (const auto& text : texts) {
            if (text.shownWhole) {
                EXPECT_EQ(text.label->text(), text.whole);
                EXPECT_TRUE(text.label->toolTip().isEmpty());
            } else {
                EXPECT_TRUE(text.label->text().endsWith(U("…"))) << text.label->text().toStdString();
                // chopped(1) removes the single ellipsis character, so what remains must be a
                // leading part of the full text, and the full text moves to the tooltip.
                EXPECT_TRUE(text.whole.startsWith(text.label->text().chopped(1))) << text.label->text().toStdString();
                EXPECT_EQ(text.label->toolTip(), text.whole);
            }
            // DrawnTextRect measures the whole text rather than the clipped area, so a text wider
            // than its label shows up as leaving the bar or meeting another label's text.
            const QRect drawn = DrawnTextRect(text.label);
            EXPECT_TRUE(drawn.left() >= 0 && drawn.right() < c.width) << text.label->text().toStdString();
            for (const auto& other : texts) {
                if (other.label != text.label) {
                    EXPECT_FALSE(drawn.intersects(DrawnTextRect(other.label)))
                        << text.label->text().toStdString() << " over " << other.label->text().toStdString();
                }
            }
        }
        EXPECT_TRUE(bar.UserLabel()->text().startsWith(U("User: "))) << bar.UserLabel()->text().toStdString();
    }
}

TEST(FormMain, TilesCaptionsHoverAndHelp) {
    TempInstall install;
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    Navigator navigator;
    RegisterScreens(navigator);
    FormMain menu(navigator);
    // Tiles sit 168 pixels apart in columns at x 56, 224, 392 and 560 and in rows at y 104 and
    // 248, with each caption 16 pixels right of and 88 pixels below its tile; tiles 6 and 7 fill
    // the fourth column, bottom then top.
    const struct {
        QPoint tile, caption;
    } places[] = {{{56, 104}, {72, 192}},  {{224, 104}, {240, 192}}, {{392, 104}, {408, 192}},
                  {{56, 248}, {72, 336}},  {{224, 248}, {240, 336}}, {{392, 248}, {408, 336}},
                  {{560, 248}, {576, 336}}, {{560, 104}, {576, 192}}};
    for (int i = 0; i < FormMain::TileCount; ++i) {
        EXPECT_EQ(menu.Tile(i)->geometry(), QRect(places[i].tile, QSize(80, 80))) << i;
        EXPECT_EQ(menu.Caption(i)->pos(), places[i].caption) << i;
    }
    EXPECT_EQ(menu.Panel()->size(), QSize(689, 481));
    EXPECT_EQ(menu.TitleBar()->geometry(), QRect(24, 16, 641, 49));
    EXPECT_EQ(menu.VersionLabel()->pos(), QPoint(64, 400));

    QTest::mouseMove(menu.Tile(2), QPoint(10, 10));
    // Hovering a tile or a caption turns that caption red, and the red leaves caption 2 once
    // caption 4 is hovered.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(menu.Tile(2), &move);
    EXPECT_TRUE(menu.Caption(2)->styleSheet().contains(U("#FF0000")));
    QApplication::sendEvent(menu.Caption(4), &move);
    EXPECT_TRUE(menu.Caption(4)->styleSheet().contains(U("#FF0000")));
    EXPECT_FALSE(menu.Caption(2)->styleSheet().contains(U("#FF0000")));

    platform.modalHandlers.push_back([](QDialog&) { return 0; });
    QTest::mouseClick(menu.Tile(0), Qt::LeftButton);
    EXPECT_EQ(platform.modalWindows, QStringList{U("FormPellimor")});
    // Six answers cover the five windows that the four clicks open; the spare one is dropped by
    // the clear below, before the help clicks.
    for (int answers = 0; answers < 6; ++answers)
        platform.modalHandlers.push_back([](QDialog&) { return 0; });
    QTest::mouseClick(menu.Tile(1), Qt::LeftButton);
    QTest::mouseClick(menu.Caption(2), Qt::LeftButton);
    QTest::mouseClick(menu.Tile(3), Qt::LeftButton);
    QTest::mouseClick(menu.Tile(4), Qt::LeftButton);
    EXPECT_EQ(platform.modalWindows, (QStringList{U("FormPellimor"), U("FormWordPicList"), U("FormGames"),
                                                  U("FormEditWordBank"), U("FormPellimor"), U("FormRecord")}))
        << "the course chooser, then the study screen; the records, and no practice asked for";
    platform.modalHandlers.clear();
    // With no help file present, the click opens nothing in the shell and shows one message box
    // naming the missing dat/help.html.
    QTest::mouseClick(menu.Caption(5), Qt::LeftButton);
    EXPECT_TRUE(platform.shellOpened.isEmpty()) << "no help file";
    ASSERT_EQ(platform.boxes.size(), 1);
    EXPECT_TRUE(platform.boxes.first().text.startsWith(U("找不到帮助文件，帮助打不开。")));
    EXPECT_TRUE(platform.boxes.first().text.contains(U("dat/help.html")));
    EXPECT_EQ(platform.boxes.first().title, U("Tovanu"));
    install.WriteBytes(U("dat/help.html"), "<html></html>");
    QTest::mouseClick(menu.Caption(5), Qt::LeftButton);
    ASSERT_EQ(platform.shellOpened.size(), 1);
    EXPECT_TRUE(platform.shellOpened.first().endsWith(U("/dat/help.html")));
    // Tile 5 opens the .CHM file once it exists, even though help.html is present too; last()
    // picks this latest shell call.
    install.WriteBytes(U("dat/HELP.CHM"), "x");
    QTest::mouseClick(menu.Tile(5), Qt::LeftButton);
    EXPECT_TRUE(platform.shellOpened.last().endsWith(U("/dat/HELP.CHM")));
}

TEST(FormFontInstall, ButtonsOpenTheFontFolderAndHelpAndClose) {
    TempInstall install;
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    install.WriteBytes(U("dat/help.html"), "<html></html>");
    FormFontInstall window;
    EXPECT_EQ(window.windowTitle(), U("安装音标字体文件"));
    window.show();
    // File opens the installation's font folder and Help opens the HTML help file, both through
    // the shell and in that order; Exit then hides the window.
    QTest::mouseClick(window.FileButton(), Qt::LeftButton);
    QTest::mouseClick(window.HelpButton(), Qt::LeftButton);
    ASSERT_EQ(platform.shellOpened.size(), 2);
    EXPECT_TRUE(platform.shellOpened.at(0).endsWith(U("/font")));
    EXPECT_TRUE(platform.shellOpened.at(1).endsWith(U("/dat/help.html")));
    QTest::mouseClick(window.ExitButton(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
