#pragma once
// Small makers for the window's widgets: each gets its objectName and a
// design-time geometry.
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class ClickableLabel;
class PictureBox;

template <class T>
T* MakeWidget(QWidget* parent, const char* name, const QRect& g)
{
    auto* x = new T(parent);
    x->setObjectName(QString::fromLatin1(name));
    x->setGeometry(g);
    return x;
}

QWidget* MakePanel(QWidget* parent, const char* name, const QRect& g);
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& g);
ClickableLabel* MakeLink(QWidget* parent, const char* name, const QString& text, const QRect& g);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QRect& g);
// A button whose caption is a label of its own, so the caption can change
// without touching the button.
QPushButton* MakeCaptionedButton(QWidget* parent, const char* name, const char* captionName, const QString& text,
                                 const QRect& g, QLabel*& caption);
// `builtin` names a picture of the program's resources shown while no file is loaded.
PictureBox* MakePicture(QWidget* parent, const char* name, const QRect& g, const char* builtin = nullptr);
QLineEdit* MakeField(QWidget* parent, const char* name, const QRect& g);
