// The instrument's device side on a real USB HID gadget, for the tests that
// run in the guest machine (tests/device/README.md): it makes the
// instrument a USB device of the kernel's gadget stack, answers every
// output report on /dev/hidgN with the reply of the instrument protocol (the
// simulator's own answers, so both sides speak one protocol), and takes
// orders from the tests on a TCP port of the loopback interface, one line
// each, answered with one line ("ok", a number, or "error: ..."):
//
//   unplug    unbinds the gadget, waits until the host no longer lists it
//   plug      the instrument powers up (outputs off, clock from 0) and is
//             bound again; waits until the host lists it
//   silent    reads commands and answers none
//   answer    answers again
//   answered  the number of replies sent since the start
//
//   rova-gadget-instrument UDC PORT
//
// Prints "ready" once the gadget is plugged in and the port listens; ends on
// SIGTERM or SIGINT, removing the gadget, and then says "gadget removed".
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "instrument.h"
#include "usb_gadget.h"

namespace {

using Clock = std::chrono::steady_clock;

volatile sig_atomic_t stopping = 0;

void stop(int) { stopping = 1; }

// The instrument itself: its state and the replies not yet taken by the host.
struct Instrument {
    Simulator::DeviceSpec spec;
    Clock::time_point poweredUp = Clock::now();
    std::uint8_t outputs = 0;
    bool silent = false;
    unsigned long answered = 0;
    std::deque<Simulator::Report> replies;

    void powerUp() {
        poweredUp = Clock::now();
        outputs = 0;
        silent = false;
        replies.clear();
    }

    void take(const Simulator::Report& command) {
        if (silent) return;
        const auto since = std::chrono::duration_cast<Simulator::Millis>(Clock::now() - poweredUp);
        replies.push_back(Simulator::respond(command, spec, since, outputs));
    }
};

// Waits up to 5 s for the host's view of the gadget to become `wanted`.
bool awaitHost(const UsbGadget& gadget, bool wanted) {
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (gadget.hostSeesIt() != wanted) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string obey(const std::string& order, UsbGadget& gadget, Instrument& instrument) {
    if (order == "unplug") {
        instrument.replies.clear();
        gadget.unplug();
        return awaitHost(gadget, false) ? "ok" : "error: the host still lists the device 5 s after the unplug";
    }
    if (order == "plug") {
        instrument.powerUp();
        gadget.plugIn();
        return awaitHost(gadget, true) ? "ok" : "error: the host does not list the device 5 s after the plug";
    }
    if (order == "silent" || order == "answer") {
        instrument.silent = order == "silent";
        return "ok";
    }
    if (order == "answered") return std::to_string(instrument.answered);
    return "error: unknown order \"" + order + "\" (expected unplug, plug, silent, answer or answered)";
}

int listenOn(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 4) != 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno));
    }
    return fd;
}

// Reads what a control client sent; answers each complete line. False when
// the client has gone.
bool serveClient(int fd, std::string& pending, UsbGadget& gadget, Instrument& instrument) {
    char bytes[256];
    const ssize_t count = read(fd, bytes, sizeof bytes);
    if (count <= 0) return false;
    pending.append(bytes, static_cast<std::size_t>(count));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
        std::string order = pending.substr(0, end);
        if (!order.empty() && order.back() == '\r') order.pop_back();
        const std::string answer = obey(order, gadget, instrument) + "\n";
        std::fprintf(stderr, "rova-gadget-instrument: %s: %s", order.c_str(), answer.c_str());
        if (write(fd, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) return false;
    }
    return true;
}

// One report in from the host, or the oldest reply out to it.
void exchange(int node, short events, Instrument& instrument) {
    if (events & POLLIN) {
        Simulator::Report command{};
        const ssize_t count = read(node, command.data(), command.size());
        if (count > 0) instrument.take(command);
    }
    if ((events & POLLOUT) && !instrument.replies.empty()) {
        const ssize_t count = write(node, instrument.replies.front().data(), InstrumentReportSize);
        if (count == static_cast<ssize_t>(InstrumentReportSize)) {
            instrument.replies.pop_front();
            ++instrument.answered;
        } else if (count < 0 && errno != EAGAIN) {
            std::fprintf(stderr, "rova-gadget-instrument: reply lost: %s\n", std::strerror(errno));
            instrument.replies.pop_front();
        }
    }
    // A function without a host (unbound) may report errors at once; do
    // not spin on them.
    if (events & (POLLERR | POLLHUP)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Returns the number of replies sent, once the gadget is removed.
unsigned long serve(const std::string& udc, int port) {
    Instrument instrument;
    UsbGadget gadget(instrument.spec, udc);
    gadget.plugIn();
    if (!awaitHost(gadget, true)) throw std::runtime_error("the host does not list the gadget");
    const std::string nodePath = gadget.functionNode();
    const int node = open(nodePath.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (node < 0) throw std::runtime_error("cannot open " + nodePath + ": " + std::strerror(errno));
    const int listener = listenOn(port);
    std::map<int, std::string> clients;
    std::printf("ready\n");
    std::fflush(stdout);

    while (!stopping) {
        std::vector<pollfd> watched = {
            {node, static_cast<short>(POLLIN | (instrument.replies.empty() ? 0 : POLLOUT)), 0},
            {listener, POLLIN, 0}};
        for (const auto& client : clients) watched.push_back({client.first, POLLIN, 0});
        if (poll(watched.data(), watched.size(), 200) < 0) continue;
        if (watched[0].revents != 0) exchange(node, watched[0].revents, instrument);
        if (watched[1].revents & POLLIN) {
            const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) clients[client];
        }
        for (std::size_t i = 2; i < watched.size(); ++i) {
            if (watched[i].revents == 0) continue;
            const int fd = watched[i].fd;
            if (!serveClient(fd, clients[fd], gadget, instrument)) {
                close(fd);
                clients.erase(fd);
            }
        }
    }
    // Closed before the gadget is removed, so that its function has no user
    // left when it goes.
    for (const auto& client : clients) close(client.first);
    close(listener);
    close(node);
    return instrument.answered;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s UDC PORT\n", argv[0]);
        return 2;
    }
    struct sigaction action {};
    action.sa_handler = stop;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    try {
        const unsigned long answered = serve(argv[1], std::atoi(argv[2]));
        std::fprintf(stderr, "rova-gadget-instrument: stopped after %lu replies, gadget removed\n", answered);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "rova-gadget-instrument: %s\n", error.what());
        return 1;
    }
    return 0;
}
