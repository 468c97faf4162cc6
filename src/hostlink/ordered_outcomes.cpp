/*
 * Tells file outcomes strictly in the order the files were added, letting each file go once it is
 * told.
 */
#include "hostlink/ordered_outcomes.h"

#include <utility>

std::size_t OrderedOutcomes::Add(FileToUpdate file)
{
    voci_.push_back({std::move(file), std::nullopt});
    return primo_ + voci_.size() - 1;
}

void OrderedOutcomes::Set(std::size_t numero, UpdateOutcome esito)
{
    voci_.at(numero - primo_).esito = esito;
    // Setting file 1 before file 0 tells nothing; setting file 0 then tells both, unless telling
    // file 0 returns false.
    while (!fermato_ && !voci_.empty() && voci_.front().esito) {
        fermato_ = !esito_(primo_, *voci_.front().esito);
        voci_.pop_front();
        ++primo_;
    }
}
