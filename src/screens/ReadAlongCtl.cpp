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

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

const QString Title = QStringLiteral("跟读");

} // namespace

ReadAlongCtl::ReadAlongCtl(QWidget* parent)
    : QObject(parent), button(new QPushButton(QStringLiteral("跟读"), parent)),
      result(MakeTextLabel(parent, QString(), Fonts::YaHei(), 15, Palette::DarkRed())), starsColour(Palette::Gold()),
      otherColour(Palette::DarkRed()) {
    button->setIcon(QIcon(Artwork::Render(QStringLiteral("read_along_mic"), QSize(64, 64))));
    button->setIconSize(QSize(30, 30));
    QFont font(Fonts::YaHei());
    font.setPointSizeF(14);
    button->setFont(font);
    button->setFocusPolicy(Qt::NoFocus);
    SetHandCursor(button);
    result->setAlignment(Qt::AlignCenter);
    connect(button, &QPushButton::clicked, this, &ReadAlongCtl::OnClick);
}

void ReadAlongCtl::SetColours(const QString& stars, const QString& other) {
    starsColour = stars;
    otherColour = other;
}

void ReadAlongCtl::Place(const QRect& buttonPlace, const QRect& resultPlace) {
    button->setGeometry(buttonPlace);
    result->setGeometry(resultPlace);
}

void ReadAlongCtl::OnClick() {
    const CWord* word = wordSource ? wordSource() : nullptr;
    if (!word || busy)
        return;
    TakeTurn(*word, othersSource ? othersSource(*word) : QStringList(), true, true);
}

ReadAlongTurn::Result ReadAlongCtl::TakeTurn(const CWord& word, const QStringList& others, bool play, bool lastTry) {
    FlagGuard guard(busy);
    const bool enabled = button->isEnabled();
    button->setEnabled(false);
    ClearResult();
    const ReadAlongTurn::Result turn = ReadAlongTurn::Run(word, others, play, [this] {
        SetTextColour(result, otherColour);
        result->setText(ListeningText());
    });
    result->setText(ResultText(turn));
    SetTextColour(result, turn.Accepted() ? starsColour : otherColour);
    TellOnce(turn.trouble);
    if (!turn.Accepted() && turn.CanTryAgain() && lastTry)
        word.ReadMe(1, false);
    button->setEnabled(enabled);
    emit Judged(turn);
    return turn;
}

QString ReadAlongCtl::ListeningText() {
    return QStringLiteral("请跟读…");
}

void ReadAlongCtl::ClearResult() {
    result->clear();
}

// Filled stars out of three hollow ones, so that a child sees what is still to win.
QString ReadAlongCtl::StarText(int stars) {
    if (stars <= 0)
        return QString();
    const int filled = std::min(stars, ReadAlongStars::MaxStars);
    return QString(filled, QChar(0x2605)) + QString(ReadAlongStars::MaxStars - filled, QChar(0x2606));
}

QString ReadAlongCtl::ResultText(const ReadAlongTurn::Result& turn) {
    switch (turn.trouble) {
    case ReadAlongTurn::Trouble::NoMicrophone:
        return QStringLiteral("没有麦克风");
    case ReadAlongTurn::Trouble::NoSpeechModel:
        return QStringLiteral("不能跟读");
    case ReadAlongTurn::Trouble::Silence:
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
    case ReadAlongTurn::Trouble::NoSpeechModel:
        return QStringLiteral("跟读用的语音识别没有准备好：\n") + ReadAlongJudge::Shared().Problem();
    case ReadAlongTurn::Trouble::None:
        break;
    }
    return QString();
}

void ReadAlongCtl::TellOnce(ReadAlongTurn::Trouble trouble) {
    const QString text = TroubleText(trouble);
    const QString name = QStringLiteral("read-along %1").arg(static_cast<int>(trouble));
    if (text.isEmpty() || ModuleDB2::ToldOnce.contains(name))
        return;
    ModuleDB2::ToldOnce.insert(name);
    ModuleAPI::MsgBox(text, Platform::Buttons::Ok, Platform::Icon::Information, Title);
}
