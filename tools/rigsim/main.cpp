// tsfrec-rigsim: the simulated TS-870 on a serial line, for the demo and the end-to-end tests.
// Prints the line's device path first, then every command it receives, one per line.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "line_device.h"
#include "link/simulated_transceiver.h"

namespace {

constexpr const char* kUsage =
    "usage: tsfrec-rigsim [--device PATH | PATH] [--exit-on-eof] [--seed N]\n"
    "\n"
    "Without a device, opens a new pseudo-terminal; the station opens its other end.\n"
    "The first line on standard output is the device path the station should open;\n"
    "after it, each command received, one per line. Runs until SIGTERM or SIGINT, or,\n"
    "with --exit-on-eof, until standard input ends. --seed fixes the S-meter readings.\n";

volatile sig_atomic_t stopRequested = 0;

void requestStop(int) {
    stopRequested = 1;
}

struct Options {
    std::optional<std::string> device;
    bool exitOnEof = false;
    std::uint32_t seed = 870;
};

std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--exit-on-eof") {
            options.exitOnEof = true;
        } else if ((arg == "--device" || arg == "--seed") && i + 1 < argc) {
            const char* value = argv[++i];
            if (arg == "--device") {
                options.device = value;
            } else {
                char* end = nullptr;
                options.seed = static_cast<std::uint32_t>(std::strtoul(value, &end, 10));
                if (end == value || *end != '\0') return std::nullopt;
            }
        } else if (!arg.empty() && arg.front() != '-' && !options.device) {
            options.device = std::string(arg);
        } else {
            return std::nullopt;
        }
    }
    return options;
}

void installSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: poll() returns at once with EINTR
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // A reader of our output that goes away must not end the transceiver.
    signal(SIGPIPE, SIG_IGN);
}

// One command per line; control characters shown as \xNN so that a line is always one command.
void printCommand(const std::string& command) {
    std::string line;
    for (const char c : command) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            line += escaped;
        } else {
            line += c;
        }
    }
    std::fputs((line + '\n').c_str(), stdout);
}

// Answers go out without blocking: when nobody reads the line and its buffer is full, they are
// lost, as they would be on a real line without a listener.
void sendAnswer(int fd, std::string_view answer) {
    while (!answer.empty()) {
        const ssize_t written = write(fd, answer.data(), answer.size());
        if (written > 0) {
            answer.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else {
            std::fprintf(stderr, "tsfrec-rigsim: answer dropped, line not read\n");
            return;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parseOptions(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    installSignalHandlers();

    LineDevice line = options->device ? LineDevice::openDevice(*options->device)
                                      : LineDevice::openPseudoTerminal();
    if (!line.valid()) {
        std::fprintf(stderr, "tsfrec-rigsim: %s\n", line.error().c_str());
        return 1;
    }
    std::printf("%s\n", line.path().c_str());
    std::fflush(stdout);

    catlink::SimulatedTransceiver transceiver(options->seed);
    pollfd watched[2] = {{line.fd(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    const nfds_t watchedCount = options->exitOnEof ? 2 : 1;
    char buffer[512];

    while (!stopRequested) {
        if (poll(watched, watchedCount, 500) < 0) {
            if (errno == EINTR) continue;
            std::perror("tsfrec-rigsim: poll");
            return 1;
        }
        if (options->exitOnEof && (watched[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
            if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) break;
        }
        if (watched[0].revents & POLLIN) {
            const ssize_t got = read(line.fd(), buffer, sizeof buffer);
            if (got > 0) {
                const std::string answers =
                    transceiver.receive(std::string_view(buffer, static_cast<std::size_t>(got)));
                for (const auto& command : transceiver.commands()) printCommand(command);
                std::fflush(stdout);
                transceiver.clearCommands();
                sendAnswer(line.fd(), answers);
                continue;
            }
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        }
        if (watched[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
            // Our own pseudo-terminal keeps its terminal end open and does not hang up; should
            // it report so anyway, wait for the station to come back. A device given by path
            // that hangs up is gone for good.
            if (!options->device) {
                usleep(100'000);
                continue;
            }
            std::fprintf(stderr, "tsfrec-rigsim: line %s hung up\n", line.path().c_str());
            return 1;
        }
    }
    return 0;
}
