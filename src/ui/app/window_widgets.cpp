#include "ui/app/window_widgets.h"

#include <QWidget>

void BuildWidgets(Widgets& w, QWidget* panel1)
{
    w.Panel1 = panel1;
    // Stacking order: the terminal login screen lies beneath the showcase;
    // the message and wait panels float above everything.
    BuildTerminalLogin(w, w, panel1);
    BuildShowcasePage(w, panel1);
    BuildShowcase(w, w.PanelVetrina, w.InsegnaVetrina);
    BuildMessagePanels(w, panel1);
}

void BuildHiddenScreens(Widgets& w)
{
    QWidget* panel1 = w.Panel1;
    const QObjectList prima = panel1->children();
    BuildHostScreen(w, panel1);
    BuildOrderPanels(w, panel1);
    BuildCustomerSearch(w, panel1);
    BuildSettings(w, panel1);
    // Each goes beneath the message panels, in the order it was built.
    const QObjectList dopo = panel1->children();
    for (QObject* o : dopo) {
        if (o->isWidgetType() && !prima.contains(o))
            static_cast<QWidget*>(o)->stackUnder(w.PanelMessaggio);
    }
}

void FinishHiddenScreens(const Widgets& w)
{
    for (QObject* o : w.Panel1->children()) {
        if (o->isWidgetType())
            static_cast<QWidget*>(o)->ensurePolished();
    }
}
