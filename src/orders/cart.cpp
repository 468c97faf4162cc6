/*
 * Implements the cart's operations over its three files, its backups and the reopened-order mark,
 * each as one journaled FileSetChange. Every write first builds the new lines in memory with the
 * helpers of cart_files.h, stages each file as a write or, when left with no lines, a removal, and
 * then commits through commit(), which turns any failure into CartWriteError. The constructor
 * finishes or drops an interrupted change before anything reads the files. StageDiscard and
 * StageFill only stage, so a caller can join them to a larger change and commit it itself.
 */
#include "orders/cart.h"

#include <algorithm>
#include <array>
#include <limits>

#include "catalogue/records.h"
#include "core/file_helpers.h"
#include "core/file_set_change.h"
#include "core/text_helpers.h"

namespace {

// Files copied whole: whatever their size, a copy of less would lose lines.
constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();

// The three files in a fixed order (articles, colours, notes), so copy() can pair each source with
// its target by index.
std::array<const std::string*, 3> all(const CartFiles& f)
{
    return {&f.articoli, &f.colori, &f.note};
}

// The codes of the article lines, trimmed.
std::vector<std::string> codes(const std::vector<std::string>& lines)
{
    // Used by ReplaceLines to know which codes survive; compared against each record's trimmed
    // key.
    std::vector<std::string> c;
    for (const std::string& l : lines)
        c.push_back(StripSpaces(RecordKey(l)));
    return c;
}

}  // namespace

Cart::Cart(const std::string& folder)
    : files_{folder + "/carrello.txt", folder + "/carrello2.txt", folder + "/carrello3.txt"},
      backup_{folder + "/carrello.bak", folder + "/carrello2.bak", folder + "/carrello3.bak"},
      reopenedMark_(folder + "/ordine-corrente.txt"),
      journal_(folder + "/modifica-in-corso.jnl")
{
    // Recovery comes first: it may bring back or remove the article file, and Exists() below must
    // see the result.
    FileSetChange::Recover(journal_);
    // A mark without a cart names no order the cart holds (a cart emptied by
    // an earlier version left it behind): it would have a later order take
    // the reopened one's place in the archive.
    if (!Exists())
        CancellaFileSeEsiste(reopenedMark_);
}

bool Cart::Exists() const
{
    return FileExists(files_.articoli);
}

std::string Cart::Quantity(std::string_view code) const
{
    return QuantitaInCarrello(files_.articoli, code);
}

std::vector<std::string> Cart::Notes(std::string_view code) const
{
    return Leggi_Note_Articolo(files_.note, code);
}

std::vector<ColourItem> Cart::Colours(const std::string& codaltFile, std::string_view code, bool withQuantities) const
{
    return ColoursOfArticle(codaltFile, files_.colori, code, withQuantities);
}

void Cart::stage(FileSetChange& change, const std::string& file, const std::vector<std::string>& lines) const
{
    // A file left with no lines is removed rather than written empty.
    if (lines.empty())
        change.Remove(file);
    else
        change.Write(file, LinesText(lines));
}

void Cart::commit(FileSetChange& change) const
{
    try {
        // Only errors from the change reach here; whatever the error, the caller sees one
        // CartWriteError naming a path.
        change.Commit();
    } catch (const FileSetChange::StagingError& e) {
        // A journal that cannot land is the cart that cannot be written.
        throw CartWriteError(e.File() == journal_ ? files_.articoli : e.File());
    } catch (const std::exception&) {
        // Any other failure is reported against the article file.
        throw CartWriteError(files_.articoli);
    }
}

std::string Cart::Put(const CartArticle& a, const std::optional<std::vector<ColourItem>>& colours,
                      const std::vector<std::string>& notes)
{
    // The article list is read again on every call, so it reflects the file at this moment.
    std::vector<std::string> articles = FileLines(files_.articoli);
    const std::string line = MettiArticoloInCarrello(articles, a);
    FileSetChange change(journal_);
    change.Write(files_.articoli, LinesText(articles));
    // No colour list (nullopt) leaves the colour file alone; an empty list removes the article's
    // colour records, and the file too if none remain.
    if (colours) {
        std::vector<std::string> c = FileLines(files_.colori);
        Salva_Colori_Articolo(c, a.codice, *colours);
        stage(change, files_.colori, c);
    }
    // No note line leaves the stored notes as they are.
    if (!notes.empty()) {
        std::vector<std::string> n = FileLines(files_.note);
        Salva_Note_Articolo(n, a.codice, notes);
        stage(change, files_.note, n);
    }
    // Articles, colours and notes land together or not at all.
    commit(change);
    return line;
}

bool Cart::OnlyArticle(std::string_view code) const
{
    // Runs the same removal as Remove() on a copy and writes nothing, so the caller can ask before
    // emptying the cart.
    std::vector<std::string> articles = FileLines(files_.articoli);
    Togli_Articolo_Da_File(articles, code);
    return articles.empty();
}

void Cart::Remove(std::string_view code)
{
    std::vector<std::string> articles = FileLines(files_.articoli);
    Togli_Articolo_Da_File(articles, code);
    // The last article going out empties the whole cart, which also drops the reopened-order mark.
    if (articles.empty()) {
        Svuota_Carrello();
        return;
    }
    FileSetChange change(journal_);
    change.Write(files_.articoli, LinesText(articles));
    // The article's colour and note records go in the same change; a file left empty is removed.
    for (const std::string* f : {&files_.colori, &files_.note}) {
        std::vector<std::string> lines = FileLines(*f);
        Togli_Articolo_Da_File(lines, code);
        stage(change, *f, lines);
    }
    commit(change);
}

void Cart::ReplaceLines(const std::vector<std::string>& lines)
{
    if (lines.empty()) {
        Svuota_Carrello();
        return;
    }
    // For example, with kept codes A and B, the colour records "A;red;2" and "C;blue;1" lose C's.
    const std::vector<std::string> kept = codes(lines);
    FileSetChange change(journal_);
    change.Write(files_.articoli, LinesText(lines));
    for (const std::string* f : {&files_.colori, &files_.note}) {
        std::vector<std::string> records = FileLines(*f);
        const std::size_t before = records.size();
        std::erase_if(records, [&](const std::string& r) {
            return std::find(kept.begin(), kept.end(), StripSpaces(RecordKey(r))) == kept.end();
        });
        // Only a file that lost records is staged, so one left as it was is not rewritten, and one
        // that is absent stays absent.
        if (records.size() != before)
            stage(change, *f, records);
    }
    commit(change);
}

void Cart::StageDiscard(FileSetChange& change) const
{
    for (const std::string* f : all(files_))
        change.Remove(*f);
    // The mark goes with the cart, so no later order is taken for the reopened one.
    change.Remove(reopenedMark_);
}

void Cart::Svuota_Carrello()
{
    FileSetChange change(journal_);
    StageDiscard(change);
    commit(change);
}

void Cart::StageFill(FileSetChange& change, const ReopenedCart& content,
                     const std::optional<ArchivedOrder>& reopened) const
{
    // The article file is written even when empty: it is the cart.
    change.Write(files_.articoli, LinesText(content.articoli));
    stage(change, files_.colori, content.colori);
    stage(change, files_.note, content.note);
    // The mark holds the reopened order's date and time, separated by a blank and ended by CR LF.
    if (reopened)
        change.Write(reopenedMark_, reopened->data + " " + reopened->ora + "\r\n");
    else
        change.Remove(reopenedMark_);
}

std::optional<ArchivedOrder> Cart::ReopenedOrder() const
{
    // With no article file the mark names nothing, so no order is reported even if a stale mark is
    // there.
    if (!Exists())
        return std::nullopt;
    return CurrentOrder(reopenedMark_);
}

void Cart::ForgetReopenedOrder()
{
    FileSetChange change(journal_);
    change.Remove(reopenedMark_);
    commit(change);
}

void Cart::copy(const CartFiles& from, const CartFiles& to)
{
    FileSetChange change(journal_);
    for (std::size_t i = 0; i < 3; ++i) {
        // The source is read with no size limit; a source that is not there removes its
        // counterpart, so the target ends up matching the source file for file.
        if (const std::optional<std::string> content = ReadRegularFile(*all(from)[i], kWhole))
            change.Write(*all(to)[i], *content);
        else
            change.Remove(*all(to)[i]);
    }
    commit(change);
}

void Cart::Salva_Copia_Carrello()
{
    copy(files_, backup_);
}

void Cart::Ripristina_Copia_Carrello()
{
    copy(backup_, files_);
}
