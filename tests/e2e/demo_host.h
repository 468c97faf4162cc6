#pragma once
// The demo host's sshd, which the end-to-end tests talk to (demo-host/setup
// starts it). Without it a test is skipped, unless RAZIDE_E2E_REQUIRED is set
// (as the one test command does): then a missing host is a failure.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

inline constexpr int kDemoHostPort = 2222;

// Whether something accepts TCP connections on 127.0.0.1:porta.
inline bool DemoHostListening(int porta = kDemoHostPort)
{
    const int presa = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (presa < 0)
        return false;
    sockaddr_in indirizzo{};
    indirizzo.sin_family = AF_INET;
    indirizzo.sin_port = htons(static_cast<std::uint16_t>(porta));
    indirizzo.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool aperta = ::connect(presa, reinterpret_cast<const sockaddr*>(&indirizzo), sizeof indirizzo) == 0;
    ::close(presa);
    return aperta;
}

// A script's start: the built-in profile's agent (ZUDEZE) logs in for the
// first time today, and the catalogue arrives.
inline constexpr const char* kPrimoLoginZudeze = R"(wait PanelVetrina visible
click BtnLoginVetrina
wait PanelLoginVetrina visible
type EditPwdVetrina zudeze
click BtnEntraVetrina
msg Login eseguito con successo
msg Scarico clienti agente
wait PanelImgVetrina1 visible
)";

// First statement of a test (or of SetUp) that needs the demo host.
#define REQUIRE_DEMO_HOST()                                                                  \
    do {                                                                                      \
        if (!DemoHostListening()) {                                                           \
            if (std::getenv("RAZIDE_E2E_REQUIRED") != nullptr)                                \
                FAIL() << "the demo host does not answer on 127.0.0.1:2222 "                  \
                          "(RAZIDE_E2E_REQUIRED is set; start it with demo-host/setup)";      \
            GTEST_SKIP() << "the demo host does not answer on 127.0.0.1:2222; "               \
                            "start it with demo-host/setup";                                  \
        }                                                                                     \
    } while (false)

// A socket on loopback that accepts connections and never says a word.
struct MuteServer {
    MuteServer()
    {
        presa = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in indirizzo{};
        indirizzo.sin_family = AF_INET;
        indirizzo.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t lunghezza = sizeof indirizzo;
        if (::bind(presa, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo) != 0 ||
            ::listen(presa, 4) != 0 || ::getsockname(presa, reinterpret_cast<sockaddr*>(&indirizzo), &lunghezza) != 0)
            ADD_FAILURE() << "cannot listen on loopback";
        porta = ntohs(indirizzo.sin_port);
    }
    ~MuteServer() { ::close(presa); }
    MuteServer(const MuteServer&) = delete;
    MuteServer& operator=(const MuteServer&) = delete;
    int presa = -1;
    int porta = 0;
};

struct CommandResult {
    int status;
    std::string output;
};

// Runs a command line; its output includes what it wrote to stderr.
inline CommandResult RunCommand(const std::string& riga)
{
    FILE* processo = ::popen((riga + " 2>&1").c_str(), "r");
    if (processo == nullptr)
        return {-1, "cannot run: " + riga};
    std::string output;
    char blocco[4096];
    for (std::size_t letti; (letti = std::fread(blocco, 1, sizeof blocco, processo)) > 0;)
        output.append(blocco, letti);
    return {::pclose(processo), output};
}

// A second instance of the demo host with other options, for one test.
struct ExtraDemoHost {
    ExtraDemoHost(int porta, const std::string& opzioni)
        : porta_(std::to_string(porta)),
          startup(RunCommand(std::string(DEMO_HOST_DIR) + "/setup " + opzioni + " --port " + porta_))
    {
    }
    ~ExtraDemoHost() { RunCommand(std::string(DEMO_HOST_DIR) + "/stop --port " + porta_); }
    ExtraDemoHost(const ExtraDemoHost&) = delete;
    ExtraDemoHost& operator=(const ExtraDemoHost&) = delete;

private:
    std::string porta_;

public:
    const CommandResult startup;
};
