#pragma once
// Scripts of the demo company's flows that more than one end-to-end test walks.
#include <QString>

// A confirmation from the orders menu: the question, the customer's own
// payment term (the second row, under "PREDEFINITO:"), and the reminder
// question answered as asked.
inline QString Conferma(bool promemoria)
{
    return QStringLiteral(R"(click ImageOrdinaVetrina
wait ListView1 visible
pick ListView1 0
wait ButtonSi visible
click ButtonSi
wait StringGrid1 visible
pickrow StringGrid1 1
wait ButtonSi visible
click ButtonSi
wait ButtonNo visible
click %1
wait PanelVetrina visible
)").arg(promemoria ? QStringLiteral("ButtonSi") : QStringLiteral("ButtonNo"));
}
