#pragma once
// Pictures that live on the host and are kept in the data folder: the
// picture panel beside a host program's fields, with its download offer,
// the article thumbnails of lists, and enlarging a picture with a tap.
#include <QRect>
#include <QString>
#include <optional>
#include <string>
#include <vector>

class ShellRoom;
struct TerminalWidgets;
struct ShellState;
struct HostSessionState;
struct ScreenState;
class Panels;
class VideoHost;
class SshSession;
class SftpTransfer;
class QWidget;
struct InterpreterState;


class HostPictures {
public:
    HostPictures(QWidget* finestra, ShellRoom& shellRoom, TerminalWidgets& w, ShellState& shell, HostSessionState& host,
                 ScreenState& v, Panels& panels, VideoHost& video, SshSession& hostSession, SftpTransfer& sftp)
        : finestra_(finestra), shellRoom_(shellRoom), w_(w), shell_(shell), host_(host), v_(v), pannelli_(panels),
          video_(video), sessione_(hostSession), sftp_(sftp)
    {
    }

    // The rest of Mostra_Immagine_Host once a host reply is read,
    // when the stream named a picture in it (`stato.ImmagineRichiesta`,
    // cleared here): the panel the host screen view laid out gets the picture
    // of the screen model (a path relative to the host's login folder and to
    // the data folder), downloaded when automatic downloads are on, or shown
    // when the local copy is current, or else the download offer. An empty
    // name leaves the panel empty. Called by the exchange cycle after each
    // reply, never while the stream is parsed.
    void LoadHostPicture(InterpreterState& stato);
    void LabelImageClick();
    void Image1Click();
    // Puts the enlarged picture back where it was.
    void Ripristina_Immagine();
    // A picture is enlarged on screen. One whose screen went away (a new
    // template, a table) no longer counts: the keys work again.
    bool ImmagineIngrandita() const;

    // The picture file a list item of the article shows, whether it is there
    // yet or not; empty when the code cannot name a file in the data folder.
    QString ImmagineArticoloElenco(const std::string& codice) const;
    // Downloads the articles' pictures that have no local copy, in order,
    // while the list's download allowance lasts; for each code, whether a
    // copy arrived.
    std::vector<bool> DownloadArticlePictures(const std::vector<std::string>& codici);

    // One picture at a time is enlarged to `area`: a tap on an enlarged
    // picture puts it back.
    void Enlarge(QWidget* immagine, const QRect& area);

private:
    mutable QString cartellaDati_;  // the data folder, as list items name their pictures in it
    static std::optional<std::string> articlePicturePath(const std::string& codice);
    void showPictureFile();
    void hidePicture();
    void download();
    bool localCopyUpToDate();

    std::string NomeImmagine_;   // as the host names it, in UTF-8
    std::string FileImmagine_;   // its local path
    QWidget* ingrandita_ = nullptr;
    QRect salvata_;
    QWidget* finestra_;
    ShellRoom& shellRoom_;
    TerminalWidgets& w_;
    ShellState& shell_;
    HostSessionState& host_;
    ScreenState& v_;
    Panels& pannelli_;
    VideoHost& video_;
    SshSession& sessione_;
    SftpTransfer& sftp_;
};
