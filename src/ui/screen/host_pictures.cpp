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
#include "ui/app/shell_room.h"
#include "ui/screen/screen_widgets.h"
#include "hostlink/sftp_transfer.h"
#include "screen/interpreter.h"

namespace {

const QString kOffertaScarico = QStringLiteral("Scarica immagine");
const QString kNonDisponibile = QStringLiteral("Immagine non disponibile");

}  // namespace

void HostPictures::LoadHostPicture(InterpreterState& stato)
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
        hidePicture();
        return;
    }
    // The name comes from the host: it may only name a file inside the data folder.
    if (!SafeRelativeName(NomeImmagine_)) {
        pannelli_.ScriviLog(QStringLiteral("Refused picture outside the data folder: ") + QS(NomeImmagine_));
        hidePicture();
        w.LabelImage->setText(kNonDisponibile);
        return;
    }
    FileImmagine_ = PathLocale(shell_.percorsi, NomeImmagine_);

    if (shell_.ScaricoAutomaticoFoto) {
        download();
        if (SftpTransfer::EsisteFileLocale(FileImmagine_))
            showPictureFile();
        else
            w.Image1->hide();
        return;
    }
    if (localCopyUpToDate()) {
        showPictureFile();
        return;
    }
    hidePicture();
    bool sulHost = false;
    try {
        sulHost = sessione_.SftpAttivo == SftpState::Active && sftp_.EsisteFileHost(NomeImmagine_);
    } catch (const SshError& e) {
        pannelli_.ScriviLog(QStringLiteral("Picture not checked on the host: ") + QString::fromStdString(e.what()));
    }
    w.LabelImage->setText(sulHost ? kOffertaScarico : kNonDisponibile);
}

// Whether the local copy may be shown as it is: present, and not known to
// differ from the host's copy.
bool HostPictures::localCopyUpToDate()
{
    if (!SftpTransfer::EsisteFileLocale(FileImmagine_))
        return false;
    SftpTransfer& sftp = sftp_;
    try {
        if (sessione_.SftpAttivo != SftpState::Active || !sftp.ApriFileHost(NomeImmagine_))
            return true;
        bool diversa = false;
        try {
            sftp.LeggiDataLocale(FileImmagine_);
            diversa = sftp.DataLocale != SftpTransfer::kNessunaData && sftp.provaric_filehost_diverso();
        } catch (const SshError&) {
            sftp.ChiudiFileHost();
            throw;
        }
        sftp.ChiudiFileHost();
        return !diversa;
    } catch (const SshError& e) {
        pannelli_.ScriviLog(QStringLiteral("Picture date not read: ") + QString::fromStdString(e.what()));
        return true;
    }
}

// Downloads the picture when the host's copy differs from the local one; a
// failure leaves what is there and is only logged.
void HostPictures::download()
{
    try {
        sftp_.Scarica_Se_Diverso(NomeImmagine_, FileImmagine_, std::string());
    } catch (const SshError& e) {
        pannelli_.ScriviLog(QStringLiteral("Picture not downloaded: ") + QString::fromStdString(e.what()));
    }
}

void HostPictures::showPictureFile()
{
    // A file that is not a readable picture shows nothing.
    if (!w_.Image1->loadFile(QS(FileImmagine_)))
        w_.Image1->clearToWhite();
    w_.Image1->show();
}

void HostPictures::hidePicture()
{
    w_.Image1->clearToWhite();
    w_.Image1->hide();
}

void HostPictures::LabelImageClick()
{
    TerminalWidgets& w = w_;
    const QString testo = w.LabelImage->text();
    if (testo == kOffertaScarico) {
        pannelli_.MostraAttesa(QStringLiteral("Download immagine in corso..."));
        download();
        if (SftpTransfer::EsisteFileLocale(FileImmagine_))
            showPictureFile();
        w.Image1->show();
        w.LabelImage->clear();
        pannelli_.TogliAttesa();
        PumpEvents();
    } else if (testo.isEmpty()) {
        // An empty label lies over the picture (or the empty panel): the tap is the picture's.
        const int titolo = w.LabelTitolo->height();
        Enlarge(w.PanelImage,
                    QRect(0, titolo, shellRoom_.PanelVetrina()->width(), shellRoom_.PanelVetrina()->height() - titolo));
    }
}

void HostPictures::Image1Click()
{
    const int titolo = w_.LabelTitolo->height();
    Enlarge(w_.PanelImage, QRect(0, titolo, finestra_->width(), finestra_->height() - titolo));
}

void HostPictures::Enlarge(QWidget* immagine, const QRect& area)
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
        video_.FitPicture();
}

bool HostPictures::ImmagineIngrandita() const
{
    return ingrandita_ && ingrandita_->isVisible();
}

void HostPictures::Ripristina_Immagine()
{
    if (!ingrandita_)
        return;
    ingrandita_->setGeometry(salvata_);
    if (ingrandita_ == w_.PanelImage)
        video_.FitPicture();
    ingrandita_ = nullptr;
}

// Local files are named in UTF-8; host names are the host's bytes turned likewise.
std::optional<std::string> HostPictures::articlePicturePath(const std::string& codice)
{
    const std::optional<std::string> relativo = ArticlePicturePath(codice);
    if (!relativo)
        return std::nullopt;
    return NomeFileDaHost(*relativo);
}

QString HostPictures::ImmagineArticoloElenco(const std::string& codice) const
{
    const std::optional<std::string> relativo = ArticlePicturePath(codice);
    if (!relativo)
        return {};
    // Lists ask for thousands at once: the data folder is converted once.
    if (cartellaDati_.isNull())
        cartellaDati_ = QS(PathLocale(shell_.percorsi, std::string()));
    return cartellaDati_ + DaHost(*relativo);
}

std::vector<bool> HostPictures::DownloadArticlePictures(const std::vector<std::string>& codici)
{
    std::vector<bool> scaricate(codici.size(), false);
    if (host_.ImmaginiScaricate >= shell_.NrScaricoFotoGrid || sessione_.SftpAttivo != SftpState::Active)
        return scaricate;
    // The pictures not here yet, looked up on the host together; the list's
    // allowance counts those really fetched.
    std::vector<FileToUpdate> files;
    std::vector<std::size_t> codiceDelFile;
    for (std::size_t i = 0; i < codici.size(); ++i) {
        const std::optional<std::string> percorso = articlePicturePath(codici[i]);
        if (!percorso)
            continue;
        const std::string locale = PathLocale(shell_.percorsi, *percorso);
        if (SftpTransfer::EsisteFileLocale(locale))
            continue;
        files.push_back({*percorso, locale});
        codiceDelFile.push_back(i);
    }
    const auto resto = static_cast<std::size_t>(shell_.NrScaricoFotoGrid - host_.ImmaginiScaricate);
    try {
        sftp_.DownloadIfDifferent(
                files,
                [&](std::size_t k, UpdateOutcome e) {
                    if (e == UpdateOutcome::Scaricato) {
                        scaricate[codiceDelFile[k]] = true;
                        ++host_.ImmaginiScaricate;
                    }
                    return true;
                },
                resto);
    } catch (const SshError& e) {
        pannelli_.ScriviLog(QStringLiteral("Picture not downloaded: ") + QString::fromStdString(e.what()));
        // The link is failing: the rest of the list does not try again.
        host_.ImmaginiScaricate = shell_.NrScaricoFotoGrid;
    }
    return scaricate;
}
