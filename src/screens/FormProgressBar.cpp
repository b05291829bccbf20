/*
 * A frameless modal dialog that loads or saves the program's data as soon as it appears.
 * SetEventType chooses "LOAD" or "SAVE" and resets the flags; showEvent queues DoWork, which does
 * the work on the GUI thread and accepts the dialog 20 ms later. Progress signals from the
 * dictionary fill the left half of the bar and those from the word bank the right half. Escape and
 * closing are refused until the work is done, and bSucceeded tells whether every step worked.
 */
#include "screens/FormProgressBar.h"

#include "core/Look.h"
#include "model/ModuleDB2.h"
#include "model/CWordBank.h"
#include "model/WordBankMerge.h"
#include "model/ClassDBdictionary.h"
#include "model/ClassUser.h"
#include "widgets/CenterOnScreen.h"
#include "widgets/RoundedClip.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QCloseEvent>
#include <QTimer>

#include <algorithm>

namespace {

const QString LoadText = QStringLiteral("正在加载数据，请稍候: ");
const QString SaveText = QStringLiteral("正在保存学习记录，请不要关闭电脑: ");
// The bar's track; lblBar grows from 0 to its full 551 px width.
const QRect Track(24, 16, 551, 33);

} // namespace

FormProgressBar::FormProgressBar(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool), lblTrack(new QLabel(this)),
      lblBar(new QLabel(this)), lblText(new QLabel(this)) {
    setFixedSize(603, 65);
    setModal(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Highlight));
    setPalette(pal);
    setAutoFillBackground(true);
    lblTrack->setGeometry(Track);
    lblTrack->setStyleSheet(QStringLiteral("background: %1;").arg(Palette::Peach()));
    lblBar->setGeometry(Track.x(), Track.y(), 0, Track.height());
    lblBar->setStyleSheet(QStringLiteral("background: %1;").arg(Palette::Green()));
    lblText->setText(QStringLiteral("正在读取数据请，请耐心等待..."));
    lblText->setStyleSheet(QStringLiteral("background: transparent;"));
    lblText->adjustSize();
    lblText->move(224, 24);
}

FormProgressBar::~FormProgressBar() = default;

int FormProgressBar::TrackWidth() const {
    return Track.width();
}

void FormProgressBar::SetEventType(const QString& eventType) {
    inEventTypeStr = eventType;
    bDone = false;
    bSucceeded = true;
}

void FormProgressBar::resizeEvent(QResizeEvent*) {
    // The corner radius is 603 / 30 = 20.1, rounded to 20.
    ClipToRoundedRect(*this, qRound(width() / 30.0));
}

void FormProgressBar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterOnScreen(*this);
    // A zero delay runs the work after the show event returns, so the dialog is on screen first.
    if (!bDone)
        QTimer::singleShot(0, this, &FormProgressBar::DoWork);
}

void FormProgressBar::DoWork() {
    FinishWork();
    QTimer::singleShot(20, this, &QDialog::accept);
}

// An unknown event type does nothing and leaves bDone false.
void FormProgressBar::FinishWork() {
    if (bDone)
        return;
    if (inEventTypeStr == QLatin1String("LOAD"))
        Load();
    else if (inEventTypeStr == QLatin1String("SAVE"))
        Save();
    else
        return;
    bDone = true;
}

// Escape is ignored until the work is done.
void FormProgressBar::reject() {
    if (bDone)
        QDialog::reject();
}

void FormProgressBar::closeEvent(QCloseEvent* event) {
    if (bDone)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void FormProgressBar::Load() {
    tDict = std::make_unique<ClassDBdictionary>();
    connect(tDict.get(), &ClassDBdictionary::OnProgressLoad, this, &FormProgressBar::OnDictProgressLoad);
    // LoadSysDic's result goes into loadFailure; a false result marks failure, drops the new
    // dictionary and skips the word bank, leaving the global objects unchanged.
    loadFailure = tDict->LoadSysDic();
    if (!loadFailure) {
        bSucceeded = false;
        tDict.reset();
        return;
    }
    ModuleDB2::NoteDamagedFile(tDict->UserDictionaryResult());
    tWordBank = std::make_unique<CWordBank>();
    connect(tWordBank.get(), &CWordBank::OnProgressLoad, this, &FormProgressBar::OnWordBankProgressLoad);
    const LoadResult bank = tWordBank->LoadSeriesList();
    ModuleDB2::NoteDamagedFile(bank);
    WordBankMerge::TakeInstalledCourses(*tWordBank);
    WordBankMerge::StartAgainWhenNothingRead(*tWordBank, bank);
    // The progress connections are cut before ownership moves into ModuleDB2, so later loads and
    // saves do not signal this dialog.
    tDict->disconnect(this);
    tWordBank->disconnect(this);
    ModuleDB2::TheDictionary = std::move(tDict);
    ModuleDB2::TheWordBank = std::move(tWordBank);
}

// Always returns 0; a failure is recorded only in bSucceeded.
int FormProgressBar::SaveUserWordStatus() {
    if (ModuleDB2::CurrUser && !ModuleDB2::CurrUser->SaveUserWordStatus())
        bSucceeded = false;
    return 0;
}

// The user's word status is saved first, with dictionary progress on the left half, then the word
// bank with progress on the right half.
void FormProgressBar::Save() {
    ClassDBdictionary* dictionary = ModuleDB2::TheDictionary.get();
    if (dictionary)
        connect(dictionary, &ClassDBdictionary::OnProgressSave, this, &FormProgressBar::OnDictProgressSave);
    SaveUserWordStatus();
    if (dictionary)
        dictionary->disconnect(this);
    if (CWordBank* bank = ModuleDB2::TheWordBank.get()) {
        // Courses built from damaged content were mended on the way: the file as it was is kept.
        ModuleDB2::NoteDamagedFile(bank->ContentFaults());
        // The window is closing: no course is in use while an update's courses are taken in.
        ModuleDB2::CurrSeries = nullptr;
        ModuleDB2::CurrBook = nullptr;
        ModuleDB2::CurrUnit = nullptr;
        bank->TakeChangedFile();
        connect(bank, &CWordBank::OnProgressSave, this, &FormProgressBar::OnWordBankProgressSave);
        // A failed save clears bSucceeded; the connection is still removed.
        if (!bank->SaveSeriesList())
            bSucceeded = false;
        bank->disconnect(this);
    }
}

// For p = 30, m = 60 in the second half: ratio 0.5, width = 551 × 0.5 / 2 + 275.5 = 413.25,
// rounded to 413, and the text shows 25 + 50 = 75%.
void FormProgressBar::ShowProgress(qint32 p, qint32 m, bool secondHalf, const QString& text) {
    // A total of 0 (a hand-edited word bank) counts as done rather than dividing by it.
    const double ratio = m > 0 ? std::clamp(static_cast<double>(p) / m, 0.0, 1.0) : 1.0;
    const double t = Track.width();
    const int width = qRound(t * ratio / 2 + (secondHalf ? t / 2 : 0));
    lblBar->resize(width, Track.height());
    const int percent = static_cast<int>(ratio * 50) + (secondHalf ? 50 : 0);
    lblText->setText(text + QString::number(percent) + QLatin1Char('%'));
    lblText->adjustSize();
    // repaint draws at once, because the loading or saving does not return to the event loop until
    // it is finished.
    lblBar->repaint();
    lblText->repaint();
}

void FormProgressBar::OnDictProgressLoad(qint32 lProgress, qint32 lMaxProgress) {
    ShowProgress(lProgress, lMaxProgress, false, LoadText);
}

void FormProgressBar::OnWordBankProgressLoad(qint32 lProgress, qint32 lMaxProgress) {
    ShowProgress(lProgress, lMaxProgress, true, LoadText);
}

void FormProgressBar::OnDictProgressSave(qint32 lProgress, qint32 lMaxProgress) {
    ShowProgress(lProgress, lMaxProgress, false, SaveText);
}

void FormProgressBar::OnWordBankProgressSave(qint32 lProgress, qint32 lMaxProgress) {
    ShowProgress(lProgress, lMaxProgress, true, SaveText);
}
