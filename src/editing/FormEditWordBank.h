#pragma once

#include <QDialog>

#include <vector>

class CSeries;
class ClassBook;
class ClassUnit;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The word bank editor: the course, textbook and unit to study, user-defined courses, textbooks
// and units, and the word lists of units. It changes the word bank in memory only.
class FormEditWordBank : public QDialog {
    Q_OBJECT

public:
    static constexpr int MinimumUnitWords = 4;

    explicit FormEditWordBank(QWidget* parent = nullptr);

    QListWidget* SeriesList() const { return lstSeries; }
    QListWidget* BookList() const { return lstBook; }
    QListWidget* UnitList() const { return lstUnit; }
    QPlainTextEdit* WordBox() const { return txtWord; }
    QLabel* EditWordLabel() const { return lblEditWord; }
    QPushButton* OkButton() const { return btnOK; }
    QPushButton* CancelButton() const { return btnCancel; }
    QPushButton* HelpButton() const { return cmdHelp; }
    CSeries* SelectedSeries() const { return series; }
    ClassBook* SelectedBook() const { return book; }
    ClassUnit* SelectedUnit() const { return unit; }

    // The context menu operations, as the menus run them.
    void AddSeries();
    void RenameSeries();
    void DeleteSeries();
    void AddBook();
    void RenameBook();
    void DeleteBook();
    void ImportBook();
    void AddUnit();
    void RenameUnit();
    void DeleteUnit();
    void StartWordEditing();
    // Checks the word box and, when every word is known, makes it the unit's word list; returns
    // whether it did.
    bool SaveWordList();

protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillSeries();
    void SelectSeries(int row);
    void SelectBook(int row);
    void SelectUnit(int row);
    void FillWordBox();
    // Whether the word box says something else than the unit's list as last shown or saved.
    bool HasUnsavedWords() const;
    // Words typed without Enter go with the unit when another is chosen, as Enter would save
    // them; a list the check refuses keeps the unit chosen. False when it stays.
    bool LeaveUnitKeepingWords();
    struct MenuEntry {
        const char* text;
        void (FormEditWordBank::*run)();
        bool shown;
    };
    // A list's context menu; rename and delete are offered only for custom names.
    std::vector<MenuEntry> MenuOf(const QListWidget* list) const;
    void ShowMenu(QListWidget* list, const QPoint& at);
    void Accept();
    // Called after a deletion that took the current course, textbook or unit: not even while this
    // window is open may the program point at it, since a window below may repaint from it.
    void ForgetCurrentIf(bool deleted);
    // After a cancel: a current selection deleted here becomes the learner's unit again.
    void KeepCurrentSelectionValid() const;
    bool SeriesIsCustom() const;
    bool BookIsCustom() const;
    bool UnitIsCustom() const;
    // Whether a list holds the name, spaces ignored; except is a row not to compare.
    static bool ListHas(const QListWidget* list, const QString& name, int except = -1);
    QString Ask(const QString& prompt, const QString& title, const QString& start = QString());
    bool ConfirmDelete(const QString& question, const QString& codePrompt, const QString& code, const QString& title);

    QListWidget* lstSeries;
    QListWidget* lstBook;
    QListWidget* lstUnit;
    QLabel* lblEditWord;
    QPlainTextEdit* txtWord;
    QPushButton* cmdHelp;
    QPushButton* btnCancel;
    QPushButton* btnOK;
    CSeries* series = nullptr;
    ClassBook* book = nullptr;
    ClassUnit* unit = nullptr;
    bool opened = false;
    bool currentDeleted = false;
    QString savedWords;
};
