#pragma once

#include "core/LoadResult.h"

#include <QDialog>

#include <memory>

class CWordBank;
class ClassDBdictionary;
class QLabel;

// The window shown while the word data is loaded at start-up ("LOAD") or saved at shutdown
// ("SAVE"): the dictionary's progress fills the first half of the bar, the word bank's the second.
class FormProgressBar : public QDialog {
    Q_OBJECT

public:
    explicit FormProgressBar(QWidget* parent = nullptr);
    ~FormProgressBar() override;

    void SetEventType(const QString& inEventTypeStr);
    // Writes the signed-in learner's word status file; returns 0.
    int SaveUserWordStatus();

    bool IsDone() const { return bDone; }
    // Runs the work at once when the window closed before it ran: a save must never be skipped.
    void FinishWork();
    // False when the work has not run, the system dictionary could not be loaded (LOAD) or a file
    // was not written (SAVE).
    bool Succeeded() const { return bDone && bSucceeded; }
    // Why the system dictionary could not be loaded; a success otherwise.
    const LoadResult& LoadFailure() const { return loadFailure; }
    QLabel* BarLabel() const { return lblBar; }
    QLabel* TextLabel() const { return lblText; }
    int TrackWidth() const;

public slots:
    void OnDictProgressLoad(qint32 lProgress, qint32 lMaxProgress);
    void OnWordBankProgressLoad(qint32 lProgress, qint32 lMaxProgress);
    void OnDictProgressSave(qint32 lProgress, qint32 lMaxProgress);
    void OnWordBankProgressSave(qint32 lProgress, qint32 lMaxProgress);

public slots:
    // Escape does not close the window while its work waits to run.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void DoWork();
    void Load();
    void Save();
    void ShowProgress(qint32 p, qint32 m, bool secondHalf, const QString& text);

    QString inEventTypeStr;
    bool bDone = false;
    bool bSucceeded = true;
    LoadResult loadFailure;
    QLabel* lblTrack;
    QLabel* lblBar;
    QLabel* lblText;
    std::unique_ptr<ClassDBdictionary> tDict;
    std::unique_ptr<CWordBank> tWordBank;
};
