#include "ui/app/window_widgets.h"

void CostruisciWidget(Widgets& w, QWidget* panel1)
{
    w.Panel1 = panel1;
    // Stacking order: the terminal login screen and the host screen lie
    // beneath the showcase; the shared panels float above everything.
    BuildTerminalLogin(w, w, panel1);
    BuildHostScreen(w, panel1);
    BuildOrderPanels(w, panel1);
    BuildShowcasePage(w, panel1);
    BuildShowcase(w, w.PanelVetrina, w.InsegnaVetrina);
    BuildCustomerSearch(w, panel1);
    BuildSettings(w, panel1);
    BuildMessagePanels(w, panel1);
}
