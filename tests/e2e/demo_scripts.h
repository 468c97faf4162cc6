#pragma once
// Scripts of the demo company's flows that more than one end-to-end test walks.
#include <QString>

// A confirmation from the orders menu: the question, the customer's own
// payment term (the second row, under "PREDEFINITO:"), and the reminder
// question answered as asked.
inline QString Confirm(bool promemoria)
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

// The orders sent to headquarters from the orders menu, and the success said.
inline QString Transmission()
{
    return QStringLiteral(R"(click ImageOrdinaVetrina
wait ListView1 visible
pick ListView1 0
wait ButtonSi visible
click ButtonSi
msg Invio dati a host eseguito regolarmente
wait PanelVetrina visible
)");
}

// From the showcase, the brand's item in the brand list, then its first
// category: the article list opens.
inline QString OpenFirstCategory(int indiceMarchio)
{
    return QStringLiteral(R"(click LabelCercaCat1
wait ListView1 visible
pick ListView1 %1
waittext LabelCerca Ricerca per categoria
pick ListView1 0
waittext LabelLabelTitolo Cerca articolo
wait ListView1 visible
)").arg(indiceMarchio);
}

// The list's article into the cart with a quantity in two colours (the first
// twice, the second once) and a note.
inline QString ArticleWithColoursAndNote(int indice)
{
    return QStringLiteral(R"(pick ListView1 %1
pick ListView1 %1
wait PanelDettaglio visible
click ButtonDettaglio1
wait ListViewCodAlt visible
pick ListViewCodAlt 0
pick ListViewCodAlt 0
pick ListViewCodAlt 1
click BtnEsci
wait PanelDettaglio visible
click BtnNote
wait MemoNote visible
type MemoNote nota uno
click BtnEsci
wait PanelDettaglio visible
click BtnConfermaDettaglio
msg in carrello
wait ListView1 visible
)").arg(indice);
}

// From the article list back to the showcase, then the cart list's item
// removed from the cart.
inline QString RemoveFromCart(int voce)
{
    return QStringLiteral(R"(click BtnEsci
waittext LabelCerca Ricerca per categoria
click BtnEsci
wait PanelVetrina visible
click ImageCarrelloVetrina
wait ListView1 visible
pick ListView1 %1
wait PanelDettaglio visible
click ButtonDettaglio2
wait ButtonSi visible
click ButtonSi
msg Articolo eliminato come richiesto
wait PanelVetrina visible
)").arg(voce);
}
