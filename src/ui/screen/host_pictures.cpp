#include "ui/screen/host_pictures.h"

#include <algorithm>
#include <utility>

#include "catalogue/catalogue_files.h"
#include "core/file_helpers.h"
#include "ui/screen/host_screen.h"
#include "ui/screen/screen_metrics.h"
#include "ui/app/panels.h"
#include "ui/app/qt_text.h"
#include "ui/app/state.h"
#include "core/text_helpers.h"
#include "ui/app/waits.h"
#include "ui/app/widget_kinds.h"
#include "ui/app/widgets.h"
#include "ui/screen/screen_widgets.h"
#include "hostlink/sftp_transfer.h"
#include "screen/interpreter.h"

namespace {

const QString kOffertaScarico = QStringLiteral("Scarica immagine");
const QString kNonDisponibile = QStringLiteral("Immagine non disponibile");

}  // namespace

void ImmaginiHost::CaricaImmagineHost(InterpreterState& stato)
{
    if (!std::exchange(stato.ImmagineRichiesta, false))
        return;
    TerminalWidgets& w = w_;
    // A new picture panel: an enlargement of the old one is forgotten with it.
    if (ingrandita_ == w.PanelImage)
        ingrandita_ = nullptr;
    // A new template later in the reply took the panel away: nothing to show.
    if (!v_.modello.immagine)
        return;

    NomeImmagine_ = NomeFileDaHost(v_.modello.immagine->nome);
    w.LabelImage->clear();
    FileImmagine_.clear();
    if (NomeImmagine_.empty()) {
        nascondiImmagine();
        return;
    }
    // The name comes from the host: it may only name a file inside the data folder.
    if (!NomeRelativoSicuro(NomeImmagine_)) {
        pannelli_.ScriviLog(QStringLiteral("Refused picture outside the data folder: ") + QS(NomeImmagine_));
        nascondiImmagine();
        w.LabelImage->setText(kNonDisponibile);
        return;
    }
    FileImmagine_ = PathLocale(shell_.percorsi, NomeImmagine_);

    if (shell_.ScaricoAutomaticoFoto) {
        scarica();
        if (TrasferimentoSftp::EsisteFileLocale(FileImmagine_))
            mostraFileImmagine();
        else
            w.Image1->hide();
        return;
    }
    if (copiaLocaleAggiornata()) {
        mostraFileImmagine();
        return;
    }
    nascondiImmagine();
    bool sulHost = false;
    try {
        sulHost = sessione_.SftpAttivo == StatoSftp::Attivo && sftp_.EsisteFileHost(NomeImmagine_);
    } catch (const ErroreSsh& e) {
        pannelli_.ScriviLog(QStringLiteral("Picture not checked on the host: ") + QString::fromStdString(e.what()));
    }
    w.LabelImage->setText(sulHost ? kOffertaScarico : kNonDisponibile);
}

// Whether the local copy may be shown as it is: present, and not known to
// differ from the host's copy.
bool ImmaginiHost::copiaLocaleAggiornata()
{
    if (!TrasferimentoSftp::EsisteFileLocale(FileImmagine_))
        return false;
    TrasferimentoSftp& sftp = sftp_;
    try {
        if (sessione_.SftpAttivo != StatoSftp::Attivo || !sftp.ApriFileHost(NomeImmagine_))
            return true;
        bool diversa = false;
        try {
            sftp.LeggiDataLocale(FileImmagine_);
            diversa = sftp.DataLocale != TrasferimentoSftp::kNessunaData && sftp.provaric_filehost_diverso();
        } catch (const ErroreSsh&) {
            sftp.ChiudiFileHost();
            throw;
        }
        sftp.ChiudiFileHost();
        return !diversa;
    } catch (const ErroreSsh& e) {
        pannelli_.ScriviLog(QStringLiteral("Picture date not read: ") + QString::fromStdString(e.what()));
        return true;
    }
}

// Downloads the picture when the host's copy differs from the local one; a
// failure leaves what is there and is only logged.
void ImmaginiHost::scarica()
{
    try {
        sftp_.Scarica_Se_Diverso(NomeImmagine_, FileImmagine_, std::string());
    } catch (const ErroreSsh& e) {
        pannelli_.ScriviLog(QStringLiteral("Picture not downloaded: ") + QString::fromStdString(e.what()));
    }
}

void ImmaginiHost::mostraFileImmagine()
{
    // A file that is not a readable picture shows nothing.
    if (!w_.Image1->loadFile(QS(FileImmagine_)))
        w_.Image1->clearToWhite();
    w_.Image1->show();
}

void ImmaginiHost::nascondiImmagine()
{
    w_.Image1->clearToWhite();
    w_.Image1->hide();
}

void ImmaginiHost::LabelImageClick()
{
    TerminalWidgets& w = w_;
    const QString testo = w.LabelImage->text();
    if (testo == kOffertaScarico) {
        pannelli_.MostraAttesa(QStringLiteral("Download immagine in corso..."));
        scarica();
        if (TrasferimentoSftp::EsisteFileLocale(FileImmagine_))
            mostraFileImmagine();
        w.Image1->show();
        w.LabelImage->clear();
        pannelli_.TogliAttesa();
        PompaEventi();
    } else if (testo.isEmpty()) {
        // An empty label lies over the picture (or the empty panel): the tap is the picture's.
        const int titolo = w.LabelTitolo->height();
        Ingrandisci(w.PanelImage,
                    QRect(0, titolo, frame_.PanelVetrina->width(), frame_.PanelVetrina->height() - titolo));
    }
}

void ImmaginiHost::Image1Click()
{
    const int titolo = w_.LabelTitolo->height();
    Ingrandisci(w_.PanelImage, QRect(0, titolo, finestra_->width(), finestra_->height() - titolo));
}

void ImmaginiHost::Ingrandisci(QWidget* immagine, const QRect& area)
{
    if (ImmagineIngrandita()) {
        Ripristina_Immagine();
        return;
    }
    salvata_ = immagine->geometry();
    ingrandita_ = immagine;
    immagine->setGeometry(area);
    immagine->raise();
    if (immagine == w_.PanelImage)
        video_.AdattaImmagine();
}

bool ImmaginiHost::ImmagineIngrandita() const
{
    return ingrandita_ && ingrandita_->isVisible();
}

void ImmaginiHost::Ripristina_Immagine()
{
    if (!ingrandita_)
        return;
    ingrandita_->setGeometry(salvata_);
    if (ingrandita_ == w_.PanelImage)
        video_.AdattaImmagine();
    ingrandita_ = nullptr;
}

// Local files are named in UTF-8; host names are the host's bytes turned likewise.
std::optional<std::string> ImmaginiHost::percorsoImmagineArticolo(const std::string& codice)
{
    const std::optional<std::string> relativo = PercorsoImmagineArticolo(codice);
    if (!relativo)
        return std::nullopt;
    return NomeFileDaHost(*relativo);
}

QString ImmaginiHost::ImmagineArticoloElenco(const std::string& codice) const
{
    const std::optional<std::string> relativo = PercorsoImmagineArticolo(codice);
    if (!relativo)
        return {};
    // Lists ask for thousands at once: the data folder is converted once.
    if (cartellaDati_.isNull())
        cartellaDati_ = QS(PathLocale(shell_.percorsi, std::string()));
    return cartellaDati_ + DaHost(*relativo);
}

std::vector<bool> ImmaginiHost::ScaricaImmaginiArticoli(const std::vector<std::string>& codici)
{
    std::vector<bool> scaricate(codici.size(), false);
    if (host_.ImmaginiScaricate >= shell_.NrScaricoFotoGrid || sessione_.SftpAttivo != StatoSftp::Attivo)
        return scaricate;
    // The pictures not here yet, looked up on the host together; the list's
    // allowance counts those really fetched.
    std::vector<FileDaAggiornare> files;
    std::vector<std::size_t> codiceDelFile;
    for (std::size_t i = 0; i < codici.size(); ++i) {
        const std::optional<std::string> percorso = percorsoImmagineArticolo(codici[i]);
        if (!percorso)
            continue;
        const std::string locale = PathLocale(shell_.percorsi, *percorso);
        if (TrasferimentoSftp::EsisteFileLocale(locale))
            continue;
        files.push_back({*percorso, locale});
        codiceDelFile.push_back(i);
    }
    const auto resto = static_cast<std::size_t>(shell_.NrScaricoFotoGrid - host_.ImmaginiScaricate);
    try {
        sftp_.Scarica_Se_Diversi(
                files,
                [&](std::size_t k, EsitoAggiornamento e) {
                    if (e == EsitoAggiornamento::Scaricato) {
                        scaricate[codiceDelFile[k]] = true;
                        ++host_.ImmaginiScaricate;
                    }
                    return true;
                },
                resto);
    } catch (const ErroreSsh& e) {
        pannelli_.ScriviLog(QStringLiteral("Picture not downloaded: ") + QString::fromStdString(e.what()));
        // The link is failing: the rest of the list does not try again.
        host_.ImmaginiScaricate = shell_.NrScaricoFotoGrid;
    }
    return scaricate;
}
