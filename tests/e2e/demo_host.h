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
#include <cstdlib>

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
