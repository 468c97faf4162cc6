#pragma once
// Host tables and lists as text: the layout's columns, the cells of a row,
// the fields and item texts of a host list row, and the lines that answer a
// choice. Texts are the host's single-byte bytes.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Lists of articles, customers and suppliers can be searched; lists of table
// codes cannot.
bool SearchableList(char tipoLista);

// One column, plus one for each of the layout's first five '|'.
int TableColumns(std::string_view tracciato);
// 23 pixels for layouts of up to 47 characters, 45 (two lines) beyond.
int TableRowHeight(std::string_view tracciato);
// Cells ended by TAB or '|'; "+IMGART" and what follows is cut from the
// first; a last cell without its separator counts when it is not blank.
std::vector<std::string> TableRowCells(std::string_view riga);

// Fields 1..7 of a host list row ('|'-separated); missing ones are empty.
std::array<std::string, 7> ListRowFields(std::string_view riga);

struct ListItem {
    std::string testo;
    std::string dettaglio;
    std::string codice;      // the article whose thumbnail the item shows, empty for none
};
// The item a row makes in a list of the given type ('A', 'C', 'F', 'T');
// other types give an empty item.
ListItem ItemFromLine(char tipoLista, std::string_view riga);

struct ItemChoice {
    std::string codice;       // padded to 4 characters ("*" alone); empty when the text holds no "("
    std::string descrizione;  // the text before the code's "(", its blank included
    std::string record;       // "0" when the detail names none
};
// What a tap on a list item chooses: the code the item was built with (the
// last " (" ... ")" ending its text, else what follows its first "("); none
// for the totals ("IMPONIBILE") and for the code "(".
std::optional<ItemChoice> ChoiceFromItem(std::string_view testo, std::string_view dettaglio);
// What a tap on an item of the showcase's article lists chooses: the code is
// the text before the first blank of `letto` (the item's detail line, or its
// text); the description the item's text. None for the totals and for items
// that name no code (the cart list's heading, its VAT total).
std::optional<ItemChoice> ChoiceFromArticle(std::string_view letto, std::string_view testo);

// The answers, sent with FF as the line's terminator; control bytes in the
// texts go as blanks, so no text ends its field early.
std::string ItemChoiceRow(const ItemChoice& s);
std::string TableChoiceRow(std::string_view colonna0, std::string_view colonna1);
std::string SearchRow(std::string_view testo);
