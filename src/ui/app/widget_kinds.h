#pragma once
// The two widget kinds the window needs beyond Qt's own: labels that act as
// buttons, and pictures that fit their box and can be tapped.
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

// Reads a picture file that came from outside. A missing or corrupt file, or
// one of more than maxPixels pixels (decoding takes 4 bytes a pixel), gives a
// null image; a picture larger than maxSide on either side is scaled down to
// fit it, keeping its proportions.
QImage ReadPictureFile(const QString& path, int maxSide, qint64 maxPixels);

// The item role of a list item's detail line (the line under its text).
inline constexpr int kDetailRole = Qt::UserRole + 1;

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
    // Pictures are kept at most this large: enough for the whole window.
    static constexpr int kMaxShownSide = 2048;
    // The largest picture read at all (8000 x 8000 passes).
    static constexpr qint64 kMaxPixels = 64'000'000;

    explicit PictureBox(QWidget* parent = nullptr) : QWidget(parent) {}
    // A built-in vector picture, drawn sharp at any size until another picture is loaded.
    void setBuiltin(const QString& resource);
    void setPicture(const QPixmap& p);
    // Loads a picture file (see ReadPictureFile); false, and nothing changes,
    // when it cannot be read.
    bool loadFile(const QString& path);
    // What loadFile reads, in the screen's pixel format; safe on any thread.
    // A picture larger than `maxSide` either way is read at that size.
    static QImage readFile(const QString& path, int maxSide = kMaxShownSide);
    // Shows a picture readFile gave; false, and nothing changes, for none.
    bool showImage(QImage image);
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
