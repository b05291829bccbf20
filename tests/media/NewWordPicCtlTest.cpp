/*
 * Drives the picture card for one word through a scripted platform and a temporary install.
 * Pictures are scrambled and written under the install's picture folders, and the card is shown so
 * that it lays itself out. The tests then read back what the card paints, its meaning label, and
 * the menu, message-box, file-dialog and sleep calls that the platform records. Answers for menus
 * and file dialogs are queued on the platform before the call that shows them. Colours are
 * compared loosely because JPG encoding shifts them.
 */
#include "core/ModuleCrpt.h"
#include "model/ModuleDB2.h"
#include "media/NewWordPicCtl.h"
#include "media/UserPictureMenu.h"
#include "model/CWord.h"
#include "model/ClassUser.h"
#include "support/ScriptedPlatform.h"
#include "support/TempInstall.h"
#include "support/ChineseText.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Encodes a plain 40 by 25 image of one colour in the given format, so any pixel the card paints
// from it, however scaled, has that colour up to encoding loss.
QByteArray Picture(const QColor& colour, const char* format) {
    QImage image(40, 25, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class PictureCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Learner 1 is signed in first; the hover test later flips this learner's Chinese setting
        // through ModuleDB2::CurrUser.
        install.SignInLearner(1);
        word.UserEn = U("red");
        word.English = U("RED");
        // Two meanings split by ';', so the tests can tell the one-line form from the one-per-line
        // form.
        word.Chinese = U("红色;红的");
        card.resize(400, 250);
        card.show(); // a card lays itself out when it is shown
    }
    void InstallPicture(const char* folder, const QColor& colour, const char* format = "JPG") {
        QByteArray bytes = Picture(colour, format);
        // Scrambled like the card's other .enp files and named after word.English, RED, not the
        // learner's spelling.
        ModuleCrpt::Scramble(bytes);
        install.WriteBytes(U(folder) + U("/RED.enp"), bytes);
    }
    // Samples the painted face at (200, 60), in the upper middle of the 400 by 250 card, well
    // above where the one-line meaning sits with a picture.
    QColor Centre() const { return card.Face().toImage().pixelColor(200, 60); }

    TempInstall install;
    // Tests push entries onto menuAnswers and fileAnswers before a call, and read back menus,
    // boxes, fileFilters and sleptMilliseconds after it.
    ScriptedPlatform& platform = ScriptedPlatform::Install();
    CWord word;
    NewWordPicCtl card;
};

// Each channel may differ by less than 40, which is enough room for JPG loss on a flat colour.
bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
}

// The red BMP in usrpic is shown over the blue JPG in pics.
TEST_F(PictureCardTest, TheUserPictureWinsAndTheMenuActsOnThePictures) {
    InstallPicture("pics", Qt::blue);
    InstallPicture("usrpic", Qt::red, "BMP");
    ASSERT_TRUE(card.SetPicWord(&word, false, true));
    EXPECT_TRUE(card.HasPicture());
    EXPECT_TRUE(Near(Centre(), Qt::red));

    // Each row queues one menu answer and then opens the menu. Deleting the user picture falls
    // back to the blue system one, and deleting the system picture leaves none. A second user
    // deletion finds nothing to remove, so there is still no picture. Recovering brings the blue
    // picture back.
    const struct {
        UserPictureMenu::Entry entry;
        bool hasPicture;
        QColor centre;
    } steps[] = {
        {UserPictureMenu::DeleteUserPicture, true, Qt::blue},
        {UserPictureMenu::DeleteSystemPicture, false, QColor()},
        {UserPictureMenu::DeleteUserPicture, false, QColor()},
        {UserPictureMenu::RecoverSystemPicture, true, Qt::blue},
    };
    for (const auto& step : steps) {
        platform.menuAnswers.push_back(step.entry);
        UserPictureMenu::Show(card, &word, QPoint(10, 10));
        EXPECT_EQ(card.HasPicture(), step.hasPicture) << step.entry;
        if (step.hasPicture) {
            EXPECT_TRUE(Near(Centre(), step.centre)) << step.entry;
        }
    }
    EXPECT_EQ(platform.menus.first(), U("用户图片管理|加载自定义单词图片|删除用户自定义图片|删除系统单词图片|恢复系统单词图片"));
    // Recovery moves the kept copy back, so the built-in file is in pics again and deletedpics no
    // longer holds it.
    EXPECT_TRUE(QFile::exists(install.Path(U("pics/RED.enp"))));
    EXPECT_FALSE(QFile::exists(install.Path(U("deletedpics/RED.enp"))));
}

TEST_F(PictureCardTest, ABuiltInPictureIsOnlyRemovedOnceItsCopyIsKept) {
    InstallPicture("pics", Qt::blue);
    // Without the deletedpics folder no copy can be kept, so DelSysPic must leave the built-in
    // picture where it is.
    QDir(install.Path(U("deletedpics"))).removeRecursively();
    word.DelSysPic();
    EXPECT_TRUE(QFile::exists(install.Path(U("pics/RED.enp"))));
}

TEST_F(PictureCardTest, ImportTakesOnlyJpgAndBmpNames) {
    const struct {
        const char* name;
        bool accepted;
    } files[] = {{"photo.png", false}, {"photo.JPG", false}, {"photo.jpeg", false}, {"photo.jpg", true}};
    for (const auto& f : files) {
        install.WriteBytes(U("tmp/") + U(f.name), Picture(Qt::green, "JPG"));
        platform.fileAnswers.push_back(install.Path(U("tmp/") + U(f.name)));
        // Cleared each round so that a box shown for one name is not counted against the next.
        platform.boxes.clear();
        UserPictureMenu::Run(UserPictureMenu::LoadUserPicture, card, word);
        EXPECT_EQ(platform.boxes.isEmpty(), f.accepted) << f.name;
        EXPECT_EQ(QFile::exists(install.Path(U("usrpic/RED.enp"))), f.accepted) << f.name;
        if (!f.accepted) {
            EXPECT_EQ(platform.boxes.first().text, U("图片格式不正确，只能导入 BMP 或 JPG 格式的图片"));
            EXPECT_EQ(platform.boxes.first().title, U("导入自定义单词图片"));
            EXPECT_EQ(platform.boxes.first().buttons, Platform::Buttons::OkCancel);
        }
    }
    // The green picture imported from photo.jpg is what the card now paints.
    EXPECT_TRUE(Near(Centre(), Qt::green));
    // The dialog offers a single filter, so the name check above is what refuses other formats.
    EXPECT_EQ(platform.fileFilters.first().size(), 1) << "all files only";
    // No file answer is left queued, which the scripted dialog treats as a cancel; the call only
    // has to return.
    UserPictureMenu::Run(UserPictureMenu::LoadUserPicture, card, word); // cancelled
}

TEST_F(PictureCardTest, MeaningsOnOneLineWithAPictureAndOnePerLineWithout) {
    // With no picture and Chinese on, each ';'-separated meaning gets its own line. The label is
    // centred on half the 250-pixel height, at the 42-point base size of a 400-wide card.
    ASSERT_TRUE(card.SetPicWord(&word, false, true));
    EXPECT_FALSE(card.HasPicture());
    EXPECT_EQ(card.ChineseLabel()->text(), U("红色\n红的"));
    EXPECT_TRUE(card.ChineseLabel()->isVisibleTo(&card));
    EXPECT_NEAR(card.ChineseLabel()->y() + card.ChineseLabel()->height() / 2.0, 125, 1);
    EXPECT_EQ(card.ChineseLabel()->font().pointSizeF(), 42);

    InstallPicture("pics", Qt::blue);
    // With a picture the meanings keep their stored one-line form at 18 points. The label's top
    // sits 1.2 label heights above the bottom edge: a 30-pixel label would start at y = 250 - 36 =
    // 214.
    ASSERT_TRUE(card.SetPicWord(&word, false, false));
    EXPECT_EQ(card.ChineseLabel()->text(), U("红色;红的"));
    EXPECT_FALSE(card.ChineseLabel()->isVisibleTo(&card)) << "hidden with the learner's Chinese off";
    EXPECT_EQ(card.ChineseLabel()->font().pointSizeF(), 18);
    EXPECT_EQ(card.ChineseLabel()->y(), qRound(250 - 1.2 * card.ChineseLabel()->height()));
    // A null word is refused, and the card keeps the word it already holds.
    EXPECT_FALSE(card.SetPicWord(nullptr, true, true));
    EXPECT_EQ(card.myWord, &word);
}

TEST_F(PictureCardTest, ALongMeaningShrinksInTwoPointStepsDownToSix) {
    // At 120 pixels wide the base size is 18. The long meaning steps through 18, 16, 14, 12, 10, 8
    // and 6, and stops at 6 even though it is still wider than 0.8 of the card, 96 pixels.
    card.resize(120, 75);
    EXPECT_EQ(card.BaseFontSize(), 18);
    word.Chinese = U("一个非常非常长的中文解释一个非常非常长的中文解释");
    card.SetPicWord(&word, false, true);
    EXPECT_EQ(card.ChineseLabel()->font().pointSizeF(), 6);
    EXPECT_GT(card.ChineseLabel()->width(), 0.8 * 120) << "still too wide, but no smaller";

    // A short meaning is back at the full base size, so shrinking for the previous word does not
    // carry over.
    word.Chinese = U("红色");
    card.SetPicWord(&word, false, true);
    EXPECT_EQ(card.ChineseLabel()->font().pointSizeF(), 18);
    const struct {
        int width;
        double base;
    } widths[] = {{400, 42}, {391, 42}, {390, 24}, {301, 24}, {300, 18}};
    for (const auto& w : widths) {
        card.resize(w.width, 100);
        EXPECT_EQ(card.BaseFontSize(), w.base) << w.width;
    }
}

TEST_F(PictureCardTest, HoverRevealsTheMeaningOnlyWithTheChineseSettingOff) {
    InstallPicture("pics", Qt::blue);
    card.SetPicWord(&word, false, false);
    // Sends a mouse move with no buttons straight to the card, at a point in card coordinates.
    const auto hover = [this](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, card.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&card, &move);
    };
    // With the learner's Chinese on, hovering never reveals the hidden label.
    ModuleDB2::CurrUser->bChinese = true;
    hover(QPoint(10, 240));
    EXPECT_FALSE(card.ChineseLabel()->isVisibleTo(&card));
    ModuleDB2::CurrUser->bChinese = false;
    hover(QPoint(60, 240)); // outside the bottom-left eighth
    EXPECT_FALSE(card.ChineseLabel()->isVisibleTo(&card));
    int moves = 0;
    // Connected only now, so the count covers just the next hover.
    QObject::connect(&card, &NewWordPicCtl::MouseMove, [&moves] { ++moves; });
    hover(QPoint(10, 240));
    EXPECT_EQ(moves, 1);
    EXPECT_TRUE(card.ChineseLabel()->isVisibleTo(&card));
    // The label hides itself again after HideChineseMs; the extra 300 ms lets the timer fire
    // inside qWait's event loop.
    QTest::qWait(NewWordPicCtl::HideChineseMs + 300);
    EXPECT_FALSE(card.ChineseLabel()->isVisibleTo(&card));
}

TEST_F(PictureCardTest, TheFlipEffectTakesFortyFramesThroughTheSeam) {
    InstallPicture("pics", Qt::blue);
    // The flip sleeps through the platform, which records 40 frames of 30 ms, 1200 ms in all.
    card.SetPicWord(&word, true, true);
    EXPECT_EQ(platform.sleptMilliseconds, 40 * 30);
    EXPECT_TRUE(Near(Centre(), Qt::blue));

    int clicks = 0;
    QObject::connect(&card, &NewWordPicCtl::Click, [&clicks] { ++clicks; });
    // A click on the card and a click on its label both reach the Click signal, giving 2.
    QTest::mouseClick(&card, Qt::LeftButton);
    QTest::mouseClick(card.ChineseLabel(), Qt::LeftButton);
    EXPECT_EQ(clicks, 2);

    CWord english = word;
    // LoadEnglish shows the learner's spelling UserEn ('red', not 'RED') in the label at 52
    // points.
    card.LoadEnglish(&english);
    EXPECT_EQ(card.ChineseLabel()->text(), U("red"));
    EXPECT_EQ(card.ChineseLabel()->font().pointSizeF(), 52);
}

} // namespace
