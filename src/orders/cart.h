#pragma once
// The cart: its three files under the showcase folder (the article lines,
// the quantities per colour, the notes), their backup, and the mark of an
// order reopened into it. It alone writes them, and every change of the cart
// is one change of its files (see core/file_set_change.h): an article goes
// in with its colours and notes, or not at all; an article goes out with
// them; the cart goes whole. A cart left without article lines is no cart:
// its files, and the reopened order's mark, go with the last line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orders/cart_files.h"
#include "orders/orders.h"

class FileSetChange;

class Cart {
public:
    // `folder`: the local path of the showcase folder ("…/vetrina"). A change
    // the program was stopped in is finished or forgotten here.
    explicit Cart(const std::string& folder);

    // The files, for those who read them (the cart list, the order).
    const CartFiles& Files() const { return files_; }
    // Whether there is a cart: its article file is there.
    bool Exists() const;
    std::string Quantity(std::string_view code) const;
    std::vector<std::string> Notes(std::string_view code) const;
    std::vector<ColourItem> Colours(const std::string& codaltFile, std::string_view code, bool withQuantities) const;

    // The article goes in with its colours (when it has a colour list) and
    // its notes (none leaves the stored ones). Returns its line. Throws
    // CartWriteError, naming the file that could not be written; the cart is
    // then as it was.
    std::string Put(const CartArticle& a, const std::optional<std::vector<ColourItem>>& colours,
                    const std::vector<std::string>& notes);
    // The article goes out with its colours and notes.
    void Remove(std::string_view code);
    // Whether taking the article out would leave no article line.
    bool OnlyArticle(std::string_view code) const;
    // The article lines become `lines` (the advanced grid's); the colours and
    // notes of codes no longer there go with them.
    void ReplaceLines(const std::vector<std::string>& lines);
    // The cart goes: its three files and the reopened order's mark.
    void Svuota_Carrello();

    // The order reopened into the cart, while the cart holds it.
    std::optional<ArchivedOrder> ReopenedOrder() const;
    // The cart stays, but is no longer that order (another customer's now).
    void ForgetReopenedOrder();

    // The three files to their ".bak" copies as one change, and back.
    void Salva_Copia_Carrello();
    void Ripristina_Copia_Carrello();

    // The same changes as steps of a larger change of the showcase folder
    // (an order's confirmation, a reopening).
    void StageDiscard(FileSetChange& change) const;
    void StageFill(FileSetChange& change, const ReopenedCart& content,
                   const std::optional<ArchivedOrder>& reopened) const;
    // The journal of every change of the showcase folder's cart and orders.
    const std::string& Journal() const { return journal_; }

private:
    void stage(FileSetChange& change, const std::string& file, const std::vector<std::string>& lines) const;
    void commit(FileSetChange& change) const;
    // Each of `from`'s files copied to its place in `to`, as one change; one
    // that is not there removes its copy.
    void copy(const CartFiles& from, const CartFiles& to);

    CartFiles files_;
    CartFiles backup_;
    std::string reopenedMark_;
    std::string journal_;
};
