/*
 * Builds the 跟读 control's button and two labels as children of the parent window and runs
 * read-along turns on them. A click asks wordSource and othersSource for the word, then goes
 * through TakeTurn. TakeTurn hands the word to ReadAlongTurn::Run, writes the result, colours and
 * sound hint from the static text helpers, and emits Judged at the end. Messages that something
 * went wrong go through TellOnce, which records each message name in ModuleDB2::ToldOnce so that
 * the same name is never shown twice while it stays there.
 */
#include "screens/ReadAlongCtl.h"

#include "core/Look.h"
#include "core/ModuleAPI.h"
#include "core/FlagGuard.h"
#include "model/CWord.h"
#include "model/ModuleDB2.h"
#include "model/ReadAlongStars.h"
#include "widgets/Artwork.h"
#include "widgets/SetHandCursor.h"
#include "widgets/TextLabel.h"

#include <QHash>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

const QString Title = QStringLiteral("跟读");

} // namespace

// The widgets are parented to the parent window, not to this QObject, so the window lays them out
// and deletes them. The colours start as gold for stars and dark red for the rest until SetColours
// changes them.
ReadAlongCtl::ReadAlongCtl(QWidget* parent)
    : QObject(parent), button(new QPushButton(QStringLiteral("跟读"), parent)),
      result(MakeTextLabel(parent, QString(), Fonts::YaHei(), 15, Palette::DarkRed())),
      soundHint(MakeTextLabel(parent, QString(), Fonts::YaHei(), 11, Palette::DarkRed())), starsColour(Palette::Gold()),
      otherColour(Palette::DarkRed()) {
    // The icon is rendered at 64×64 and drawn at 30×30, so it is only ever scaled down.
    button->setIcon(QIcon(Artwork::Render(QStringLiteral("read_along_mic"), QSize(64, 64))));
    button->setIconSize(QSize(30, 30));
    QFont font(Fonts::YaHei());
    font.setPointSizeF(14);
    button->setFont(font);
    // A click never moves keyboard focus away from the parent window's own widgets.
    button->setFocusPolicy(Qt::NoFocus);
    SetHandCursor(button);
    result->setAlignment(Qt::AlignCenter);
    soundHint->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    soundHint->setTextFormat(Qt::RichText);
    soundHint->setWordWrap(true);
    // The hint stays hidden until Place is given a non-empty hint rectangle.
    soundHint->hide();
    connect(button, &QPushButton::clicked, this, &ReadAlongCtl::OnClick);
}

void ReadAlongCtl::SetColours(const QString& stars, const QString& other) {
    starsColour = stars;
    otherColour = other;
}

void ReadAlongCtl::Place(const QRect& buttonPlace, const QRect& resultPlace, const QRect& hintPlace) {
    button->setGeometry(buttonPlace);
    result->setGeometry(resultPlace);
    soundHint->setGeometry(hintPlace);
    // An empty hintPlace, the default, hides the hint label, so a screen without room for it never
    // shows a hint.
    soundHint->setVisible(!hintPlace.isEmpty());
}

void ReadAlongCtl::OnClick() {
    // A click does nothing when no wordSource is set or it returns null, and it is ignored while a
    // turn is still running.
    const CWord* word = wordSource ? wordSource() : nullptr;
    if (!word || busy)
        return;
    // A click plays the word first and counts as the last try, so a turn that was not heard plays
    // the word again.
    TakeTurn(*word, othersSource ? othersSource(*word) : QStringList(), true, true);
}

ReadAlongTurn::Result ReadAlongCtl::TakeTurn(const CWord& word, const QStringList& others, bool play, bool lastTry) {
    // The guard ties busy to this turn, and OnClick checks busy.
    FlagGuard guard(busy);
    // The button's earlier enabled state is kept and restored at the end, so a caller that had
    // disabled it finds it still disabled.
    const bool enabled = button->isEnabled();
    button->setEnabled(false);
    ClearResult();
    // The callback switches the result label to the listening text, in the colour used for
    // everything but stars, whenever Run calls it.
    const ReadAlongTurn::Result turn = ReadAlongTurn::Run(word, others, play, [this] {
        SetTextColour(result, otherColour);
        result->setText(ListeningText());
    });
    result->setText(ResultText(turn));
    // Only an accepted turn shows in the stars colour. The retry text and the trouble words use
    // the other colour.
    SetTextColour(result, turn.Accepted() ? starsColour : otherColour);
    SetTextColour(soundHint, otherColour);
    soundHint->setText(SoundHintText(word.UserEn, turn));
    // For Trouble::None, TroubleText is empty, so nothing is shown.
    TellOnce(turn.trouble);
    if (turn.tooLoud)
        TellOnce(QStringLiteral("read-along too loud"), TooLoudText());
    // The word is replayed only for a turn that was not accepted, can be tried again and is the
    // last try. The practice passes false and runs its own second turn instead.
    if (!turn.Accepted() && turn.CanTryAgain() && lastTry)
        word.ReadMe(1, false);
    // Restored before Judged is emitted, so receivers see the button as it was before the turn.
    button->setEnabled(enabled);
    emit Judged(turn);
    return turn;
}

QString ReadAlongCtl::ListeningText() {
    return QStringLiteral("请跟读…");
}

void ReadAlongCtl::ClearResult() {
    result->clear();
    soundHint->clear();
}

// Filled stars out of three hollow ones, so that a child sees what is still to win.
QString ReadAlongCtl::StarText(int stars) {
    // With MaxStars of 3, stars 2 gives two filled stars then one hollow one, and stars 5 is
    // clamped to three filled.
    if (stars <= 0)
        return QString();
    const int filled = std::min(stars, ReadAlongStars::MaxStars);
    return QString(filled, QChar(0x2605)) + QString(ReadAlongStars::MaxStars - filled, QChar(0x2606));
}

namespace {

// What to do with the mouth for a sound Chinese-speaking children often miss; "" for the rest.
QString HintFor(const QString& phone, bool atEnd) {
    // The table is built once, on the first call, and is keyed by the phone codes that
    // Result::weakPhone carries.
    static const QHash<QString, QString> hints{
        {"TH", "th：舌尖轻放在上下牙之间送气，不要读成 s。"},
        {"DH", "th：舌尖轻放在上下牙之间，声带振动，不要读成 z 或 d。"},
        {"V", "v：上牙轻碰下唇，声带振动，不要读成 w。"},
        {"W", "w：双唇收圆向前，不要碰到牙齿，不要读成 v。"},
        {"L", "l：舌尖顶住上牙后面，不要读成 r。"},
        {"R", "r：舌尖向后卷起，不碰上颚，不要读成 l。"},
        {"IY", "ee：长元音，嘴角向两边拉，读长一点。"},
        {"IH", "i：短元音，放松，读短一点。"},
        {"UW", "oo：长元音，双唇收圆，读长一点。"},
        {"UH", "u：短元音，放松，读短一点。"},
    };
    // A listed phone gets its own hint wherever it falls in the word.
    const QString hint = hints.value(phone);
    if (!hint.isEmpty())
        return hint;
    // Any two-letter code starting with a vowel letter counts as a vowel. An unlisted consonant at
    // the end of the word, such as "K", gets the final-consonant hint; "AY" at the end, or any
    // unlisted phone elsewhere, gets "".
    const bool vowel = phone.size() == 2 && QStringLiteral("AEIOU").contains(phone.at(0));
    return atEnd && !vowel ? QStringLiteral("词尾的辅音也要轻轻读出来，不要丢掉。") : QString();
}

} // namespace

QString ReadAlongCtl::SoundHintText(const QString& written, const ReadAlongTurn::Result& turn) {
    // A hint shows only when a weak sound was found and the turn fell short of full stars, whether
    // it was accepted or not.
    if (turn.weakCount <= 0 || (turn.Accepted() && turn.stars >= ReadAlongStars::MaxStars))
        return QString();
    // The word large and dark, the sound to work on red, bold and underlined.
    const QString marked = QStringLiteral("<span style=\"font-size:20px; color:#202060\">") +
                           written.left(turn.weakFirst).toHtmlEscaped() +
                           QStringLiteral("<span style=\"color:#E00000; text-decoration:underline\"><b>") +
                           written.mid(turn.weakFirst, turn.weakCount).toHtmlEscaped() +
                           QStringLiteral("</b></span>") +
                           written.mid(turn.weakFirst + turn.weakCount).toHtmlEscaped() + QStringLiteral("</span>");
    // weakFirst and weakCount index letters of the written word. For "think" with 0 and 2, "th" is
    // marked and "ink" stays dark. Each piece is escaped on its own, so a character in the
    // spelling cannot break the markup.
    const QString hint = HintFor(turn.weakPhone, turn.weakAtEnd);
    return hint.isEmpty() ? marked : marked + QStringLiteral("<br>") + hint.toHtmlEscaped();
}

QString ReadAlongCtl::ResultText(const ReadAlongTurn::Result& turn) {
    // Only a missing microphone or speech model replaces the result. Silence and no speech fall
    // through to the same stars-or-retry text as an ordinary turn.
    switch (turn.trouble) {
    case ReadAlongTurn::Trouble::NoMicrophone:
        return QStringLiteral("没有麦克风");
    case ReadAlongTurn::Trouble::NoSpeechModel:
        return QStringLiteral("不能跟读");
    case ReadAlongTurn::Trouble::Silence:
    case ReadAlongTurn::Trouble::NoSpeech:
    case ReadAlongTurn::Trouble::None:
        break;
    }
    return turn.Accepted() ? StarText(turn.stars) : QStringLiteral("再试一次");
}

QString ReadAlongCtl::TroubleText(ReadAlongTurn::Trouble trouble) {
    switch (trouble) {
    case ReadAlongTurn::Trouble::NoMicrophone:
        return QStringLiteral("没有找到麦克风，跟读要用麦克风听你读。\n请接好麦克风，再按“跟读”。");
    case ReadAlongTurn::Trouble::Silence:
        return QStringLiteral("麦克风没有听到声音。\n请检查麦克风是否接好、是否被关掉了，然后跟着大声读。");
    case ReadAlongTurn::Trouble::NoSpeech:
        return QStringLiteral("没有听清楚你读的词。\n请靠近麦克风，大声一点再读一次。");
    case ReadAlongTurn::Trouble::NoSpeechModel:
        // The shared judge's own problem text is appended, so the learner sees why recognition is
        // not ready.
        return QStringLiteral("跟读用的语音识别没有准备好：\n") + ReadAlongJudge::Shared().Problem();
    case ReadAlongTurn::Trouble::None:
        break;
    }
    return QString();
}

QString ReadAlongCtl::TooLoudText() {
    return QStringLiteral("声音太大，听不清楚。\n请离麦克风稍远一点再读。");
}

void ReadAlongCtl::TellOnce(ReadAlongTurn::Trouble trouble) {
    // The name carries the trouble's enum number, so each kind of trouble is told once,
    // independently of the others.
    TellOnce(QStringLiteral("read-along %1").arg(static_cast<int>(trouble)), TroubleText(trouble));
}

void ReadAlongCtl::TellOnce(const QString& name, const QString& text) {
    // Empty text returns before anything is recorded, so it never uses up the name. The name is
    // inserted before the box opens.
    if (text.isEmpty() || ModuleDB2::ToldOnce.contains(name))
        return;
    ModuleDB2::ToldOnce.insert(name);
    ModuleAPI::MsgBox(text, Platform::Buttons::Ok, Platform::Icon::Information, Title);
}
