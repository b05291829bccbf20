#pragma once

#include "screens/ScreenHost.h"

#include <QStringList>
#include <QWidget>

#include <array>

class BookUnitTitleCtl;
class Navigator;
class QLabel;
class ShapeCtl;

// The main menu: a panel of seven tiles, the title bar and the version label. It runs the
// start-up (sign-in, loading) before it is first shown and the shutdown when it is closed. Every
// tile opens its screen through the navigator.
class FormMain : public QWidget, public ScreenHost {
    Q_OBJECT

public:
    static constexpr int TileCount = 8;

    explicit FormMain(Navigator& navigator, QWidget* parent = nullptr);

    // Sign-in and loading; false when the program is to end at once without saving.
    bool Startup();
    // Refreshes the title bar, the current word and the version label.
    void LayOut();

    BookUnitTitleCtl* TitleBar() const { return titleBar; }
    ShapeCtl* Tile(int i) const { return tiles.at(i); }
    QLabel* Caption(int i) const { return captions.at(i); }
    QLabel* VersionLabel() const { return lblVersion; }
    QWidget* Panel() const { return panel; }

    Screen Identity() const override { return Screen::MainMenu; }
    QWidget* HostWindow() override { return this; }
    void RefreshTitleBar() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RunTile(int tile);
    // 今日复习: the due words as one unit in the study screen, or what is due next.
    void RunReview();
    void ShowReviewCaption();
    // The keys of the review unit's words.
    static QStringList ReviewWords();
    void HoverTile(int tile);
    int TileOf(QObject* watched) const;
    void ShowVersionText(const QString& text);
    // A click on a label that offers an update: a new installation, or the update window.
    void ClickVersion();

    Navigator& navigator;
    QWidget* panel;
    BookUnitTitleCtl* titleBar;
    std::array<ShapeCtl*, TileCount> tiles{};
    std::array<QLabel*, TileCount> captions{};
    QLabel* lblVersion;
    bool bLoaded = false;
};
