/*
 * Builds the terminal room's parts over one shared widget set and hands out those widgets on
 * demand. The constructor gives every part the same widgets, app state, session and screen state
 * `v_`, and lets the parts reach each other by reference. Each widget getter goes through `built`,
 * so a widget from a screen that starts hidden is asked for only after `buildHidden_` has built
 * those screens. The members are initialised in their declaration order in the header, not the
 * order written in the list below.
 */
#include "ui/screen/terminal_room.h"

#include "ui/app/shell_room.h"
#include "ui/app/state.h"
#include "ui/screen/screen_widgets.h"

// `w_` is declared first, so `*w_` already exists when each later part receives it.
TerminalRoom::TerminalRoom(QWidget* window, ShellRoom& shell, AppState& state, SshSession& session,
                           SftpTransfer& sftp, const std::optional<RecordHost>& profile,
                           std::function<void()> buildHidden, std::function<void()> showLoginParameters,
                           std::function<void()> endProgram)
    : w_(std::make_unique<TerminalWidgets>()),
      buildHidden_(std::move(buildHidden)),
      video_(window, shell, *w_, state.shell, state.host, v_),
      answers_(window, shell, *w_, state.shell, state.host, v_, shell.panels(), session, tables_, pictures_,
               interpreterState_),
      program_(shell, *w_, state.shell, state.collegamento, state.host, shell.panels(), shell.layers(), video_,
               session, sftp, tables_, pictures_, interpreterState_, interpreter_, answers_, profile),
      tables_(window, shell, *w_, state.shell, state.host, shell.panels(), session, pictures_, answers_),
      pictures_(window, shell, *w_, state.shell, state.host, v_, shell.panels(), video_, session, sftp),
      view_(shell, *w_, v_, video_, tables_),
      interpreter_(interpreterState_, v_.modello, view_),
      settings_(shell, *w_, state.shell, state.host, state.showcase, shell.panels(), shell.layers(), video_, tables_,
                answers_, std::move(showLoginParameters), std::move(endProgram))
{
    // Runs once every part exists, since `interpreter_` is declared after `view_`, which it works
    // with.
    interpreter_.Azzera_Interprete();
}

// Defined here and not in the header because `std::unique_ptr<TerminalWidgets>` needs the complete
// type, from screen_widgets.h, to delete it.
TerminalRoom::~TerminalRoom() = default;

QPushButton* TerminalRoom::BtnAggiornaDbLocale() const
{
    // `built` holds a reference to the field in `*w_`, not a copy of the pointer, so after
    // `buildHidden_` fills it the same read returns the new widget; a null field starts the build
    // of the hidden screens.
    return built(w_->BtnAggiornaDbLocale);
}

QPushButton* TerminalRoom::BtnAggiornaImgArticoli() const
{
    return built(w_->BtnAggiornaImgArticoli);
}

QPushButton* TerminalRoom::BtnAggiornaImgVetrina() const
{
    return built(w_->BtnAggiornaImgVetrina);
}

QPushButton* TerminalRoom::BtnCambiaModalita() const
{
    return built(w_->BtnCambiaModalita);
}

QPushButton* TerminalRoom::BtnConferma() const
{
    return built(w_->BtnConferma);
}

QPushButton* TerminalRoom::BtnLogout() const
{
    return built(w_->BtnLogout);
}

QPushButton* TerminalRoom::ButtonAvantiGrid() const
{
    return built(w_->ButtonAvantiGrid);
}

QPushButton* TerminalRoom::ButtonIndietro() const
{
    return built(w_->ButtonIndietro);
}

QPushButton* TerminalRoom::ButtonSeguenti() const
{
    return built(w_->ButtonSeguenti);
}

QLineEdit* TerminalRoom::EditCerca() const
{
    return built(w_->EditCerca);
}

QGroupBox* TerminalRoom::GroupBox1() const
{
    return built(w_->GroupBox1);
}

PictureBox* TerminalRoom::ImageControl1() const
{
    return built(w_->ImageControl1);
}

QWidget* TerminalRoom::ImageZudezeHost() const
{
    return built(w_->ImageZudezeHost);
}

ClickableLabel* TerminalRoom::Label4() const
{
    return built(w_->Label4);
}

ClickableLabel* TerminalRoom::Label6() const
{
    return built(w_->Label6);
}

QLabel* TerminalRoom::LabelCerca() const
{
    return built(w_->LabelCerca);
}

QLabel* TerminalRoom::LabelModalitaOperativa() const
{
    return built(w_->LabelModalitaOperativa);
}

QWidget* TerminalRoom::LabelTitolo() const
{
    return built(w_->LabelTitolo);
}

QListWidget* TerminalRoom::ListBoxCat1() const
{
    return built(w_->ListBoxCat1);
}

QListView* TerminalRoom::ListView1() const
{
    return built(w_->ListView1);
}

QPlainTextEdit* TerminalRoom::Memo1() const
{
    return built(w_->Memo1);
}

QWidget* TerminalRoom::PanelCercaCliente() const
{
    return built(w_->PanelCercaCliente);
}

QWidget* TerminalRoom::RectangleImpostazioni() const
{
    return built(w_->RectangleImpostazioni);
}

QTableWidget* TerminalRoom::StringGrid1() const
{
    // The same rule applies to every getter: the first call for any hidden widget may build all
    // the hidden screens, and later calls find the field set.
    return built(w_->StringGrid1);
}
