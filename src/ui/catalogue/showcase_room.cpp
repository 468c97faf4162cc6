#include "ui/catalogue/showcase_room.h"

#include "ui/catalogue/showcase_widgets.h"

ShowcaseRoom::ShowcaseRoom() : w_(std::make_unique<ShowcaseWidgets>()) {}

ShowcaseRoom::~ShowcaseRoom() = default;

QWidget* ShowcaseRoom::AzioniVetrina() const
{
    return w_->AzioniVetrina;
}

QPushButton* ShowcaseRoom::BtnEsciVetrina() const
{
    return w_->BtnEsciVetrina;
}

QPushButton* ShowcaseRoom::BtnLoginVetrina() const
{
    return w_->BtnLoginVetrina;
}

QWidget* ShowcaseRoom::LabelRicercheVetrina() const
{
    return w_->LabelRicercheVetrina;
}

QWidget* ShowcaseRoom::RectangleStatusVetrina() const
{
    return w_->RectangleStatusVetrina;
}
