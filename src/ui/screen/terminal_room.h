#pragma once
// The terminal face: its login screen with the operating-mode line, the
// host screen, the tables and lists over it (the showcase's lists use them
// too), the picture panel and the settings with the maintenance buttons.
// It owns its widgets and parts: the host screen's layout, the exchange with
// a host program (its runs, answers, tables and lists, pictures) and the
// settings. The other rooms reach the few widgets they share only through
// the operations below, each named as the widget it gives, and work with the
// parts the room hands them.
#include <functional>
#include <memory>
#include <optional>

#include "core/hosts_file.h"
#include "screen/interpreter.h"
#include "ui/app/widget_fwd.h"
#include "ui/screen/host_answers.h"
#include "ui/screen/host_pictures.h"
#include "ui/screen/host_program.h"
#include "ui/screen/host_screen.h"
#include "ui/screen/host_screen_view.h"
#include "ui/screen/host_tables.h"
#include "ui/screen/screen_metrics.h"
#include "ui/screen/settings_screen.h"

struct AppState;
class ShellRoom;
class SftpTransfer;
class SshSession;
struct TerminalWidgets;

class TerminalRoom {
public:
    // `buildHidden` builds the window's screens that start hidden; asked for
    // one of them, the room has them built first. `profile`: the active
    // profile, read once at start-up. The settings screen shows the login's
    // values again with `showLoginParameters`, and ends the program with
    // `endProgram` after a change.
    TerminalRoom(QWidget* window, ShellRoom& shell, AppState& state, SshSession& session, SftpTransfer& sftp,
                 const std::optional<RecordHost>& profile, std::function<void()> buildHidden,
                 std::function<void()> showLoginParameters, std::function<void()> endProgram);
    ~TerminalRoom();
    TerminalRoom(const TerminalRoom&) = delete;
    TerminalRoom& operator=(const TerminalRoom&) = delete;

    QPushButton* BtnAggiornaDbLocale() const;
    QPushButton* BtnAggiornaImgArticoli() const;
    QPushButton* BtnAggiornaImgVetrina() const;
    QPushButton* BtnCambiaModalita() const;
    QPushButton* BtnConferma() const;
    QPushButton* BtnLogout() const;
    QPushButton* ButtonAvantiGrid() const;
    QPushButton* ButtonIndietro() const;
    QPushButton* ButtonSeguenti() const;
    QLineEdit* EditCerca() const;
    QGroupBox* GroupBox1() const;
    PictureBox* ImageControl1() const;
    QWidget* ImageZudezeHost() const;
    ClickableLabel* Label4() const;
    ClickableLabel* Label6() const;
    QLabel* LabelCerca() const;
    QLabel* LabelModalitaOperativa() const;
    QWidget* LabelTitolo() const;
    QListWidget* ListBoxCat1() const;
    QListView* ListView1() const;
    QPlainTextEdit* Memo1() const;
    QWidget* PanelCercaCliente() const;
    QWidget* RectangleImpostazioni() const;
    QTableWidget* StringGrid1() const;

    // The parts the other rooms work with.
    VideoHost& video() { return video_; }
    ScreenState& screen() { return v_; }
    HostProgram& program() { return program_; }
    HostAnswers& answers() { return answers_; }
    HostTables& tables() { return tables_; }
    HostPictures& pictures() { return pictures_; }
    SettingsScreen& settings() { return settings_; }

private:
    // Who builds the window and hands each part its own room's widgets.
    friend class MainWindow;
    friend class Startup;
    friend struct WindowAccess;
    TerminalWidgets& widgets() { return *w_; }

    std::unique_ptr<TerminalWidgets> w_;
    std::function<void()> buildHidden_;
    ScreenState v_;
    VideoHost video_;
    InterpreterState interpreterState_;
    HostAnswers answers_;
    HostProgram program_;
    HostTables tables_;
    HostPictures pictures_;
    // After the tables: the view holds them by their list face, which exists
    // only once they are built.
    HostScreenView view_;
    ScreenInterpreter interpreter_;
    SettingsScreen settings_;
    // The widget `w`, once its screen is built.
    template <typename W>
    W* built(W* const& w) const
    {
        if (!w)
            buildHidden_();
        return w;
    }
};
