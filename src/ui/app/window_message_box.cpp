/*
 * Runs modal message boxes, with Notice and Question, that fit inside the window they belong to.
 * After Qt shows the box or lays it out again, fit() takes over Qt's sizing. When the box is wider
 * than the window less its margins, it wraps the label, makes its font smaller step by step, and
 * fixes the box's size. It then centres the box over the window.
 */
#include "ui/app/window_message_box.h"

#include <QLabel>
#include <QLayout>
#include <QShowEvent>
#include <algorithm>

namespace {

constexpr int kMargin = 8;            // between the box and the window's edges
constexpr double kSmallestFont = 0.6;  // of the box's own, for a word too long

}  // namespace

WindowMessageBox::WindowMessageBox(QWidget* window, const QString& text, StandardButtons buttons)
    : QMessageBox(QMessageBox::NoIcon, QStringLiteral("Razide3000Doredar"), text, buttons, window)
{
}

void WindowMessageBox::Notice(QWidget* window, const QString& text)
{
    WindowMessageBox box(window, text, QMessageBox::Ok);
    box.exec();
}

bool WindowMessageBox::Question(QWidget* window, const QString& text)
{
    WindowMessageBox box(window, text, QMessageBox::Yes | QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void WindowMessageBox::showEvent(QShowEvent* e)
{
    QMessageBox::showEvent(e);
    fit();
}

bool WindowMessageBox::event(QEvent* e)
{
    // The base class handles the event first, so Qt's own resizing is done before fit() sets its
    // size.
    const bool fatto = QMessageBox::event(e);
    if (e->type() == QEvent::LayoutRequest && isVisible())
        fit();
    return fatto;
}

void WindowMessageBox::fit()
{
    const QWidget* finestra = parentWidget() ? parentWidget()->window() : nullptr;
    // The label is found by Qt's object name; without it, or without a parent window or layout,
    // the box keeps Qt's size and place.
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!finestra || !label || !layout())
        return;
    // For a 320-pixel window the limit is 320 - 2*8 = 304 pixels.
    const int limite = finestra->width() - 2 * kMargin;
    if (width() > limite) {
        label->setWordWrap(true);
        // A word wider than the room left (a path) gets smaller letters, down to a point.
        if (!base_)
            base_ = label->font();
        const QFont& base = *base_;
        label->setFont(base);
        // Scales from 0.9 down by tenths while the layout is still too wide; once past
        // kSmallestFont the last size tried stays, even if the text is still too wide.
        for (double scala = 0.9; layout()->totalMinimumSize().width() > limite && scala >= kSmallestFont;
             scala -= 0.1) {
            QFont font = base;
            // Qt reports pointSizeF() as -1 for a font sized in pixels, so the pixel size is
            // scaled then, never below 1.
            if (base.pointSizeF() > 0)
                font.setPointSizeF(base.pointSizeF() * scala);
            else
                font.setPixelSize(std::max(1, int(base.pixelSize() * scala)));
            label->setFont(font);
        }
        // The height is taken for the fixed width, so wrapped lines get their room.
        const int altezza = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(limite)
                                                           : layout()->totalMinimumSize().height();
        setFixedSize(limite, altezza);
    }
    // Over the window, and within it.
    const QRect area = finestra->geometry();
    // A box no narrower than the window stays at its left edge; e.g. a 304-wide box over a
    // 320-wide window at x 0 lands at x 8.
    const int x = area.x() + std::max(0, (area.width() - width()) / 2);
    const int y = area.y() + std::max(0, (area.height() - height()) / 2);
    move(x, y);
}
