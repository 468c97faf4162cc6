#pragma once
// The two widget kinds the window needs beyond Qt's own: labels that act as
// buttons, and pictures that fit their box and can be tapped.
#include <QLabel>
#include <QPixmap>
#include <QWidget>

class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr) : QLabel(parent) {}
    // A label that is not clickable lets taps through to what lies beneath.
    void setClickable(bool on) { clickable_ = on; }
    bool isClickable() const { return clickable_; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool clickable_ = true;
};

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr) : QWidget(parent) {}
    // A built-in vector picture, drawn sharp at any size until another picture is loaded.
    void setBuiltin(const QString& resource);
    void setPicture(const QPixmap& p);
    // Loads a picture file; a missing or unreadable file leaves the box empty.
    bool loadFile(const QString& path);
    // Empties the box, painting it white.
    void clearToWhite();
    const QPixmap& picture() const { return picture_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPixmap picture_;
    QString builtin_;
    bool white_ = false;
};
