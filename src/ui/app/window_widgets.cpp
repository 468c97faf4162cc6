#include "ui/app/window_widgets.h"

#include <QWidget>

void BuildWidgets(ShellWidgets& shell, TerminalWidgets& terminal, ShowcaseWidgets& showcase, QWidget* panel1)
{
    shell.Panel1 = panel1;
    // Stacking order: the terminal login screen lies beneath the showcase;
    // the message and wait panels float above everything.
    BuildTerminalLogin(terminal, panel1);
    BuildShowcasePage(shell, panel1);
    BuildShowcase(showcase, shell.PanelVetrina, shell.InsegnaVetrina);
    BuildMessagePanels(shell, panel1);
}

void BuildHiddenScreens(const ShellWidgets& shell, TerminalWidgets& terminal, ShowcaseWidgets& showcase,
                        OrderWidgets& orders)
{
    QWidget* panel1 = shell.Panel1;
    const QObjectList prima = panel1->children();
    BuildHostScreen(terminal, panel1);
    BuildOrderPanels(orders, panel1);
    BuildCustomerSearch(terminal, panel1);
    BuildSettings(terminal, panel1);
    BuildPictureNotice(showcase);
    // Each goes beneath the message panels, in the order it was built.
    const QObjectList dopo = panel1->children();
    for (QObject* o : dopo) {
        if (o->isWidgetType() && !prima.contains(o))
            static_cast<QWidget*>(o)->stackUnder(shell.PanelMessaggio);
    }
}

void FinishHiddenScreens(const ShellWidgets& shell)
{
    for (QObject* o : shell.Panel1->children()) {
        if (o->isWidgetType())
            static_cast<QWidget*>(o)->ensurePolished();
    }
}
