#pragma once
// A message box that stays inside the window it belongs to: Qt sizes a box
// for a desktop (up to 500 pixels wide), wider than the program's window on
// a phone, and a long notice then runs past its edges with the OK key out
// of reach. This one wraps its text to the window's width (in smaller
// letters when a single word, such as a path, is wider still) and sits over
// the window.
#include <QFont>
#include <QMessageBox>
#include <optional>

class WindowMessageBox : public QMessageBox {
public:
    WindowMessageBox(QWidget* window, const QString& text, StandardButtons buttons);

    // A notice with OK alone.
    static void Notice(QWidget* window, const QString& text);
    // A question answered Yes or No: true for Yes.
    static bool Question(QWidget* window, const QString& text);

protected:
    void showEvent(QShowEvent* e) override;
    // Qt sizes the box again at each new layout: it is fitted again after.
    bool event(QEvent* e) override;

private:
    void fit();

    // The text's own letters, from which any smaller ones are taken: fitted
    // again at each layout, the box does not shrink them further each time.
    std::optional<QFont> base_;
};
