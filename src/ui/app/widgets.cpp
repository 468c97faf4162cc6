/*
 * Builds the showcase title bar and the message and wait panels into a ShellWidgets, using the
 * factory makers. The message panel holds an hourglass, a text box and Si/No/Annulla buttons. The
 * showcase wait panel holds an hourglass above a wrapping label.
 */
#include "ui/app/widgets.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/app/widget_factory.h"
#include "ui/app/widget_kinds.h"

void BuildShowcasePage(ShellWidgets& w, QWidget* p)
{
    w.PanelVetrina = MakePanel(p, "PanelVetrina", QRect(0, 0, 320, 490));
    QWidget* v = w.PanelVetrina;

    // The title label fills the bar, so centred text sits in the middle of the bar.
    w.InsegnaVetrina = MakePanel(v, "InsegnaVetrina", QRect(0, 0, 320, 34));
    w.TestoInsegnaVetrina = MakeLabel(w.InsegnaVetrina, "TestoInsegnaVetrina", QString(), QRect(0, 0, 320, 34));
    w.TestoInsegnaVetrina->setAlignment(Qt::AlignCenter);
}

void BuildMessagePanels(ShellWidgets& w, QWidget* p)
{
    // At 130,215, the 60 x 60 panel is centred on a 320 x 490 page.
    w.PanelMessaggio = MakePanel(p, "PanelMessaggio", QRect(130, 215, 60, 60));
    QWidget* m = w.PanelMessaggio;
    w.ImageClessidra = MakePicture(m, "ImageClessidra", QRect(6, 6, 48, 48), "hourglass.svg");
    w.MemoBox = MakeWidget<QPlainTextEdit>(m, "MemoBox", QRect(0, 0, 60, 30));
    w.PanelTastiMessaggio = MakePanel(m, "PanelTastiMessaggio", QRect(0, 30, 60, 30));
    QWidget* t = w.PanelTastiMessaggio;
    // Each caption label is returned through the out parameter into its Label field, so the
    // caption text can be set later without touching the button.
    w.ButtonSi = MakeCaptionedButton(t, "ButtonSi", "LabelButtonSi", QStringLiteral("Si"), QRect(0, 0, 20, 30),
                                     w.LabelButtonSi);
    w.ButtonNo = MakeCaptionedButton(t, "ButtonNo", "LabelButtonNo", QStringLiteral("No"), QRect(20, 0, 20, 30),
                                     w.LabelButtonNo);
    w.ButtonAnnulla = MakeCaptionedButton(t, "ButtonAnnulla", "LabelButtonAnnulla", QStringLiteral("Annulla"),
                                          QRect(40, 0, 20, 30), w.LabelButtonAnnulla);

    // Folded away until a question opens it.
    for (QWidget* x : {static_cast<QWidget*>(w.MemoBox), t, static_cast<QWidget*>(w.ButtonSi),
         static_cast<QWidget*>(w.ButtonNo), static_cast<QWidget*>(w.ButtonAnnulla)})
        x->hide();

    // Created after PanelMessaggio under the same parent, so it lies above it.
    w.PanelMessaggioVetrina = MakePanel(p, "PanelMessaggioVetrina", QRect(101, 150, 117, 117));
    w.ImageMessaggioVetrina = MakePicture(w.PanelMessaggioVetrina, "ImageMessaggioVetrina", QRect(34, 8, 48, 48),
                                          "hourglass.svg");
    w.LabelMessaggioVetrina = MakeLabel(w.PanelMessaggioVetrina, "LabelMessaggioVetrina",
                                        QStringLiteral("Prego attendere ..."), QRect(4, 58, 109, 55));
    // Top alignment with word wrap lets a long message flow down the 55-pixel-high label beneath
    // the picture; ImageClessidra was not in the hidden list, so it stays shown.
    w.LabelMessaggioVetrina->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    w.LabelMessaggioVetrina->setWordWrap(true);
}
