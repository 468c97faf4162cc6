#pragma once
// A cell of the cart grid: a line edit in a column whose width is fixed. A
// text too wide for it gets narrower letters, then smaller ones: a number or
// a heading as far as it takes to show whole, any other text down to four
// fifths of the cell's own size. A text still too long shows its end when the
// cell is left, its start cut off; in the cell the cursor is in it scrolls as
// in any line edit.
#include <QFont>
#include <QLineEdit>

class GridCell : public QLineEdit {
public:
    enum class Content { Whole, Text };
    GridCell(QWidget* parent, Content contenuto);

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    // The widest text the cell shows without scrolling it.
    qreal room() const;
    void fit();

    QFont base_;  // the font the cell starts from, and keeps when the text fits
    Content contenuto_;
};
