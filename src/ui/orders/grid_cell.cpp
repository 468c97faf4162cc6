#include "ui/orders/grid_cell.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace {

// The size of a cell's text when it fits.
constexpr int kPixelTesto = 10;
// What a line edit keeps between its frame and its text, on either side.
constexpr int kMargineInterno = 2;
// How narrow the letters of a text too wide get (in percent of their
// width) before they get smaller, and how small a text other than a number
// or a heading gets, against the cell's own size.
constexpr int kStrettoMinimo = 60;
constexpr qreal kMinimoTesto = 0.8;

}  // namespace

GridCell::GridCell(QWidget* parent, Content contenuto) : QLineEdit(parent), base_(font()), contenuto_(contenuto)
{
    base_.setPixelSize(kPixelTesto);
    base_.setPointSizeF(QFontInfo(base_).pointSizeF());
    // The columns are narrow: the line edit's own padding goes to the text,
    // which then starts just inside the frame.
    setTextMargins(-kMargineInterno, 0, -kMargineInterno, 0);
    connect(this, &QLineEdit::textChanged, this, [this] { fit(); });
}

void GridCell::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    end(false);
}

qreal GridCell::room() const
{
    QStyleOptionFrame o;
    initStyleOption(&o);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &o, this).marginsRemoved(textMargins());
    // A text that leaves no room for the cursor after it is scrolled.
    return r.width() - 2 * kMargineInterno - 1 - style()->pixelMetric(QStyle::PM_TextCursorWidth, &o, this);
}

void GridCell::fit()
{
    const auto larghezza = [this](const QFont& f) { return QFontMetricsF(f, this).horizontalAdvance(text()); };
    const qreal spazio = room();
    QFont f = base_;
    if (const qreal piena = larghezza(f); piena > spazio) {
        // Narrower letters first, then smaller ones.
        f.setStretch(std::max(kStrettoMinimo, static_cast<int>(100 * spazio / piena)));
        const qreal minimo = contenuto_ == Content::Whole ? 1 : f.pointSizeF() * kMinimoTesto;
        for (qreal l = larghezza(f); l > spazio && f.pointSizeF() > minimo; l = larghezza(f))
            f.setPointSizeF(std::max(minimo, f.pointSizeF() * std::min(0.95, spazio / l)));
    }
    setFont(f);
}
