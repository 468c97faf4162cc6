/*
 * Builds the window's widgets through makers layered on MakeWidget, which creates, names and
 * places each one. The makers then add text, a built-in picture or a caption label. Each widget is
 * owned by its parent through Qt's object tree.
 */
#include "ui/app/widget_factory.h"

#include <QLineEdit>
#include <QPushButton>

#include "ui/app/widget_kinds.h"

QWidget* MakePanel(QWidget* parent, const char* name, const QRect& g)
{
    auto* p = MakeWidget<QWidget>(parent, name, g);
    // Without this attribute a plain QWidget ignores style-sheet background rules.
    p->setAttribute(Qt::WA_StyledBackground);
    return p;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& g)
{
    auto* l = MakeWidget<QLabel>(parent, name, g);
    l->setText(text);
    return l;
}

ClickableLabel* MakeLink(QWidget* parent, const char* name, const QString& text, const QRect& g)
{
    auto* l = MakeWidget<ClickableLabel>(parent, name, g);
    l->setText(text);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QRect& g)
{
    auto* b = MakeWidget<QPushButton>(parent, name, g);
    b->setText(text);
    // The button never takes keyboard focus, so clicking it leaves focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QPushButton* MakeCaptionedButton(QWidget* parent, const char* name, const char* captionName, const QString& text,
                                 const QRect& g, QLabel*& caption)
{
    auto* b = MakeButton(parent, name, QString(), g);
    caption = MakeLabel(b, captionName, text, QRect(0, 0, g.width(), g.height()));
    caption->setAlignment(Qt::AlignCenter);
    // The label covers the whole button; letting mouse events through makes a click on the caption
    // press the button beneath.
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    return b;
}

PictureBox* MakePicture(QWidget* parent, const char* name, const QRect& g, const char* builtin)
{
    auto* i = MakeWidget<PictureBox>(parent, name, g);
    // For example, builtin "x.svg" becomes the resource path ":/pictures/x.svg".
    if (builtin)
        i->setBuiltin(QStringLiteral(":/pictures/") + QString::fromLatin1(builtin));
    return i;
}

QLineEdit* MakeField(QWidget* parent, const char* name, const QRect& g)
{
    return MakeWidget<QLineEdit>(parent, name, g);
}
