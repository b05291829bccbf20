#pragma once

#include <QDialog>
#include <QTimer>

class CFileDownload;
class UpdateInstaller;
class ClassUpdate;
class QLabel;
class QWidget;

// The update window: runs the update as soon as it is on screen, shows each file's progress and
// closes itself half a second after the update ended. Closing it stops the downloads.
class FormUpdate : public QDialog {
    Q_OBJECT
public:
    FormUpdate(ClassUpdate& update, const QString& root, QWidget* parent = nullptr);
    ~FormUpdate() override;

    void ShowProgress(qint64 lProgress, qint64 lMaxProgress, const QString& sStatusText);
    CFileDownload& Download() { return *download; }
    QLabel* UpdatedLabel() const { return lblUpdated; }
    QLabel* TipLabel() const { return lblTip; }
    QWidget* DoneBar() const { return lbPersent; }
    QWidget* FullBar() const { return lbMax; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RunUpdate();

    ClassUpdate& update;
    QString root;
    CFileDownload* download;
    UpdateInstaller* installer = nullptr; // while the update runs
    QWidget* frame;
    QLabel* lblUpdated;
    QWidget* lbMax;
    QWidget* lbPersent;
    QLabel* lblTip;
    QTimer Timer1;
    bool started = false;
};
